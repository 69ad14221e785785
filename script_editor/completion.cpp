/*
 * Supplies the word lists and text rules behind the editor's code completion, parameter hints and
 * automatic corrections. For completion, wordBefore() finds the word at the caret,
 * completionEntries() picks the list that suits the line and matchingEntries() narrows it to a
 * typed beginning. Entries may carry a category in front of their text, separated by the first
 * blank, and entryText() and entryCategory() take the two apart. The functions keep no state and
 * touch no widget, so they work purely on the strings handed to them.
 */
#include "script_editor/completion.h"

#include "script_editor/linecommands.h"

#include <algorithm>

namespace quillet {

// Commands with their brackets and the commas between arguments already in place, the arguments
// left empty; entries without brackets are plain words. The array size is a constant declared
// elsewhere, so it has to change together with the list: too many entries do not compile, too few
// leave null pointers at the end.
const char *const CommandTemplates[CommandTemplateCount] = {
    "accuracyspread()",
    "add(,)",
    "before()",
    "breathtime",
    "chain()",
    "closedoors()",
    "consol#(,v)",
    "consol()",
    "CurTOD",
    "dec(,)",
    "disablessn()",
    "elapse()",
    "enablessn()",
    "endif",
    "enter",
    "eq(,)",
    "fall",
    "fallmps",
    "false()",
    "farflash",
    "flash",
    "fogdist()",
    "fogtype()",
    "forceanim(,)",
    "fxrain(,)",
    "GameOver",
    "ge(,)",
    "gkill()",
    "GLOOP",
    "gremove()",
    "groupalive()",
    "groupdead()",
    "gt(,)",
    "hidessn()",
    "holdssn()",
    "humans",
    "inc(,)",
    "item",
    "kill()",
    "killssn()",
    "le(,)",
    "leave",
    "load()",
    "lose()",
    "LoseVar",
    "lt(,)",
    "ne(,)",
    "never",
    "night",
    "ontick(second)",
    "opendoors()",
    "overcast(,)",
    "past()",
    "player",
    "PLOOP",
    "previous",
    "quake()",
    "rain(,)",
    "random()",
    "remove()",
    "removessn()",
    "reset()",
    "result",
    "RND",
    "seatbelt()",
    "set(,)",
    "setaccuracy(,,)",
    "skyhight()",
    "skyspeed()",
    "snow(,)",
    "SS2ssn(,)",
    "ssn2ssn(,)",
    "ssnaddhp(,)",
    "ssnalive()",
    "ssnanim(,)",
    "ssnatt(,)",
    "ssncspd(,)",
    "ssndead()",
    "ssnexist()",
    "ssnface(,)",
    "ssnguard(,)",
    "ssnhp(,)",
    "ssnleadssn2ssn(,,,)",
    "ssnlosssn(,,)",
    "ssnmax(,)",
    "ssnmin(,)",
    "ssnname(,)",
    "ssnnearssn(,)",
    "ssnonssn(,)",
    "ssnpspd(,)",
    "ssnradio(,)",
    "ssnrelease()",
    "ssnride()",
    "ssnseesssn(,,)",
    "ssnspawn(,)",
    "ssntowp(,)",
    "ssnturn(,)",
    "ssnuse()",
    "ssnwave(,,)",
    "ssnwounded()",
    "store()",
    "sub(,)",
    "teleport(,)",
    "text#(,v)",
    "text()",
    "ticks",
    "TOD()",
    "true()",
    "unhidessn()",
    "unholdssn()",
    "help",
    "wave()",
    "weaponfired(,)",
    "win()",
    "wind()",
    "WinVar",
    "ammo2tgt(,)",
    "ammorain()",
    "autogain(,,)",
    "blockfire(,)",
    "ceiling(,,)",
    "cloud(,,)",
    "colorfade(,,)",
    "crash(,,)",
    "floor(,,)",
    "fog(,,)",
    "fogcolor(,,)",
    "fx2tgt(,)",
    "gain(,,)",
    "ground(,,)",
    "health",
    "lightning(,,)",
    "meattached()",
    "medrive()",
    "meongun()",
    "meride()",
    "outside",
    "sky(,,)",
    "skyfog(,,)",
    "skyfogcolor(,,)",
    "sound()",
    "sun(,,)",
    "sunfade(,,)",
    "targetfx(,)",
    "tele()",
    "waveready",
    "ammoarea(,)",
    "area3d()",
    "bluekills",
    "critical()",
    "dooropen()",
    "event()",
    "fov()",
    "greenkills",
    "groupatt(,)",
    "grouphp(,)",
    "groupmax(,)",
    "groupmin(,)",
    "groupspawn(,)",
    "gsetaccuracy(,,)",
    "gtowp(,)",
    "location",
    "mana",
    "sound2tgt(,)",
    "squadclear",
    "squadevent()",
    "SquadSSN",
    "SquadWho",
    "ssnarea(,)",
    "ssnarea3d(,,)",
    "ssnloc(,)",
    "telessn()",
    "movefog(,)",
    "music()",
};

// The part before the first bracket is the key parameterHint() searches by, ignoring case, and the
// whole string is what it returns. The search runs from the top, so of two entries with the same
// name the upper one is used. As with the templates, the size constant must follow the number of
// entries.
const char *const ParameterHints[ParameterHintCount] = {
    "eq(<var>,<value/var>)",
    "ne(<var>,<value/var>)",
    "lt(<var>,value/var>)",
    "gt(<var>,<value/var>)",
    "le(<var>,<value/var>)",
    "ge(<var>,<value/var>)",
    "true(<var>)",
    "false(<var>)",
    "elapse(<seconds>)",
    "never(<No Bracket needed>)",
    "previous(<No Bracket needed>)",
    "chain(<seconds>)",
    "past(<seconds>)",
    "before(<seconds>)",
    "ontick(<seconds>)",
    "groupdead(<group number>)",
    "groupalive(<group number>)",
    "dooropen(<group number>)",
    "SSNcritical(<ssn>)",
    "SSNexists(<ssn>)",
    "SSNdead(<ssn>)",
    "SSNalive(<ssn>)",
    "SSNwounded(<ssn>)",
    "SSNride(<ssn>)",
    "SSNonSSN(<ssn>,<ssn>)",
    "SSNnearSSN(<ssn>,<ssn>,<distance>)",
    "SSNlosSSN(<ssn>,<ssn>,<distance>)",
    "SSNseesSSN(<ssn>,<ssn>,<distance>)",
    "SSNarea(<ssn>,<area>)",
    "SSNarea3D(<ssn>,<area>)",
    "SSNloc(<ssn>,<number>)",
    "SSNLeadSSN2SSN(<ssn>,<ssn>,<ssn>,<distance>)",
    "reset(<ifname>)",
    "Gkill(<group>)",
    "Gremove(<group>)",
    "Gsetaccuracy(<group_number>,<acc1>,<acc2>)",
    "GtoWP(<group_number>,<wplist>)",
    "kill(<group_number>)",
    "remove(<group_number>)",
    "teleport(<group_number>,<target>)",
    "GroupMin(<group_number>,<distance>)",
    "GroupMax(<group_number>,<distance>)",
    "GroupAtt(<group_number>,<distance>)",
    "GroupSpawn(<group_number>,<spawn_count>)",
    "GroupHP(<group_number>,<number>)",
    "opendoorsgroup_(<group_number>)",
    "closedoors(<group_number>)",
    "text(<\"text\">)",
    "wave(<\"filename.wav\">)",
    "hideSSN(<ssn>)",
    "unhideSSN(<ssn>)",
    "disableSSN(<ssn>)",
    "enableSSN(<ssn>)",
    "holdSSN(<ssn>)",
    "unholdSSN(<ssn>)",
    "set(<var>,<value>)",
    "setaccuracy(<ssn>,<acc1>,<acc2>)",
    "SSNtoWP(<ssn>,<wplist>)",
    "killSSN(<ssn>)",
    "removeSSN(<ssn>)",
    "teleSSN(<ssn>,<target>)",
    "SSNwave(<ssn>,<\"filename.wav\">,<distance>)",
    "SSNradio(<ssn>,<\"filename.wav\">)",
    "SS2SSN(<soundset>,<ssn>)",
    "SSNanim(<ssn>,<anim>)",
    "SSNMin(<ssn>,<distance>)",
    "SSNMax(<ssn>,<distance>)",
    "SSNAtt(<ssn>,<distance>)",
    "SSNSpawn(<ssn>,<spawn_count>)",
    "SSNHP(<ssn>,<number>)",
    "SSNADDHP(<ssn>,<nummer>)",
    "ssn2ssn(<ssn>,<ssn>)",
    "ssnrelease(<ssn>)",
    "ssnface(<ssn>,<face>)",
    "ssnturn(<ssn>,<heading>)",
    "ssnguard(<ssn>,<0/1>)",
    "ssnname(<ssn>,<texttoken>)",
    "ssnpspd(<ssn>,<speed>)",
    "ssncspd(<ssn>,<speed>)",
    "ssnuse(<ssn>)",
    "add(<var>,<value>)",
    "sub(<var>,<value>)",
    "inc(<var>)",
    "dec(<var>)",
    "store(<var>)",
    "load(<value>)",
    "TOD(<hour>)",
    "targetfx(<target>)",
    "ammo2tgt(<ammo>,<target>)",
    "fx2tgt(<fx>,<target>)",
    "ammoarea(<ammo>,<area>)",
    "sound2tgt(<soundset>,<target>)",
    "flash(<No Bracket needed>)",
    "farflash(<No Bracket needed>)",
    "quake(<second>)",
    "win(<team_number>)",
    "lose(<team_number>)",
    "music(<number>)",
    "skyspeed(<number>)",
    "skyheight(<number>)",
    "fogtype(<number>)",
    "fogdist(<distance>)",
    "movefog(<distance>,<seconds>)",
    "rain(<strength>,<seconds>)",
    "snow(<strength>,<seconds>)",
    "overcast(<strength>,<seconds>)",
    "Help(<No Bracket needed>)",
    "text#(<\"text\">,<var>)",
    "consol(<\"text\">)",
    "consol#(<\"text\">,<var>)",
    "sound(<soundset>,<distance>,<heading>)",
    "forceanim(<anim>)",
    "tele(<ssn>)",
    "fall(<No Bracket needed>)",
    "fallmps(<number> 0-32)",
    "fov(<number>)",
    "squadevent(<number>)",
    "random(<number>)",
    "outside(<No Bracket needed>)",
    "location(<number>)",
    "area(<area>)",
    "area3D(<area>)",
    "waveready(<No Bracket needed>)",
    "weaponfired(<weapon>)",
    "event(<number>)",
    "meride(<ssn>)",
    "meattached(<ssn>)",
    "medrive(<ssn>)",
    "meongun(<ssn>)",
    "ammorain(<ammo>)",
    "fxrain(<fx>)",
    "lightning(<red>,<green>,<blue>)",
    "face(<face>)",
    "anim(<anim>)",
    "sunfade(<number>,<seconds>)",
    "gain(<red>,<green>,<blue>)",
    "squadclear(<No Bracket needed>)",
    "blockfire(<weapon 1-3>,<0/1>)",
    "colorfade(<number>)",
    "sun(<red>,<green>,<blue>)",
    "sky(<red>,<green>,<blue>)",
    "ground(<red>,<green>,<blue>)",
    "floor(<red>,<green>,<blue>)",
    "ceiling(<red>,<green>,<blue>)",
    "cloud(<red>,<green>,<blue>)",
    "fogcolor(<red>,<green>,<blue>)",
    "fog(<red>,<green>,<blue>)",
    "skyfogcolor(<red>,<green>,<blue>)",
    "skyfog(<red>,<green>,<blue>)",
    "crash(<red>,<green>,<blue>,<green>)",
    "ssncritical(<ssn>)",
};

// Words that take no argument, typed with an empty pair of brackets, and the form without them.
// autoCorrection() tries the pairs in this order and compares with case, so Never() is left alone.
const AutoCorrection ScriptCorrections[ScriptCorrectionCount] = {
    {"never()", "never"},     {"previous()", "previous"}, {"waveready()", "waveready"}, {"squadclear()", "squadclear"},
    {"outside()", "outside"}, {"fall()", "fall"},         {"help()", "help"},           {"flash()", "flash"},
};

// A list of one pair, so the count passed to autoCorrection() along with it must be 1.
const AutoCorrection SnippetCorrections[1] = {{"never()", "never"}};

// Seven characters are enough for the longest beginning tested, "else if", and lower-casing them
// makes the test ignore case. Just the beginning counts, not a whole word, so a line starting with
// "iffy" is taken for a condition as well.
bool isConditionLine(const QString &line)
{
    const QString start = leftTrimmed(line).left(7).toLower();
    return start.startsWith(QLatin1String("if")) || start.startsWith(QLatin1String("elseif"))
           || start.startsWith(QLatin1String("else if"));
}

QStringList completionEntries(const QString &line, const QStringList &commandWords, const QStringList &conditionWords,
                              const QStringList &groupNames)
{
    // Tested first, so a condition line gets the condition words even when it also mentions gloop.
    if (isConditionLine(line))
        return conditionWords;
    QStringList entries = commandWords;
    if (line.contains(QLatin1String("gloop"), Qt::CaseInsensitive)) {
        QStringList groups;
        groups.reserve(groupNames.size());
        // Walks the names backwards, so the last group comes first: the groups A and B give "GROUP
        // B", "GROUP A" and then the commands. The word GROUP before the blank is what
        // entryCategory() later returns.
        for (auto it = groupNames.crbegin(); it != groupNames.crend(); ++it)
            groups << QStringLiteral("GROUP ") + *it;
        entries = groups + entries;
    }
    return entries;
}

// Cuts at the first blank only, so a group name may contain blanks itself: "GROUP red team" gives
// "red team". An entry without a blank, such as "ticks", is all text and comes back whole.
QString entryText(const QString &entry)
{
    const qsizetype blank = entry.indexOf(QLatin1Char(' '));
    return blank < 0 ? entry : entry.mid(blank + 1);
}

// The counterpart of entryText(): "GROUP" for a group entry, an empty string for an entry without
// a blank. A command word containing a blank would be split here by mistake, so such words don't
// suit these lists.
QString entryCategory(const QString &entry)
{
    const qsizetype blank = entry.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : entry.left(blank);
}

// Compares with the text behind the category, so typing "al" finds "GROUP Alpha" but typing "gr"
// does not find it by its category. Case is ignored, the order is kept, and an empty token filters
// nothing out.
QStringList matchingEntries(const QStringList &entries, const QString &token)
{
    QStringList kept;
    for (const QString &entry : entries)
        if (entryText(entry).startsWith(token, Qt::CaseInsensitive))
            kept << entry;
    return kept;
}

// Counts two point sizes per row and one more as a margin: 8 rows at size 10 give 8 * 20 + 10 =
// 170. A limit of 100 would cut that to 100, while a negative limit means no limit; 0 is a real
// limit and gives no height.
int completionListHeight(int n, int pointSize, int limit)
{
    const int height = n * 2 * pointSize + pointSize;
    return limit < 0 ? height : std::min(height, limit);
}

// The # belongs to a word because commands such as text# and consol# end in it; without it they
// could not be told from text and consol.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

QString wordBefore(const QString &line, int column)
{
    // A column outside the line is pulled back to its nearest end, which keeps the at() calls
    // below within the string.
    int start = std::clamp(column, 0, int(line.size()));
    const int end = start;
    // Walks left from the caret and ignores what stands to its right. In "if text#(" column 8
    // gives "text#", while column 9 lies behind the bracket and gives an empty word.
    while (start > 0 && isWordCharacter(line.at(start - 1)))
        --start;
    return line.mid(start, end - start);
}

int firstLineContaining(const QStringList &lines, const QString &text)
{
    // Every string contains the empty one, so without this test an empty search would report the
    // first line as a hit.
    if (text.isEmpty())
        return -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).contains(text))
            return int(i);
    // Line numbers count from 0 here, so -1 is the value for no hit.
    return -1;
}

// Expects the bare command without its bracket and returns an empty string when there is no hint
// for it.
QString parameterHint(const QString &command)
{
    if (command.isEmpty())
        return QString();
    for (const char *hint : ParameterHints) {
        const QString text = QString::fromLatin1(hint);
        const qsizetype bracket = text.indexOf(QLatin1Char('('));
        // The whole name up to the bracket must be equal, not just its beginning: "text" finds the
        // hint of text and not that of text#, and "TEXT#" finds the latter in spite of its case.
        if (bracket > 0 && text.left(bracket).compare(command, Qt::CaseInsensitive) == 0)
            return text;
    }
    return QString();
}

// Looks at the end of the text before the caret and returns the length of what was typed with its
// replacement: "then never()" gives 7 and "never". The caller has to do the replacing. The first
// pair that fits wins, and pairs must hold at least count entries.
Correction autoCorrection(const QString &beforeCaret, const AutoCorrection *pairs, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString typed = QString::fromLatin1(pairs[i].typed);
        if (!beforeCaret.endsWith(typed))
            continue;
        const qsizetype start = beforeCaret.size() - typed.size();
        // The typed form must not be the tail of a longer word: "farflash()" ends in "flash()",
        // but the r before it blocks the correction. The loop then goes on, as a later pair may
        // still fit.
        if (start > 0 && isWordCharacter(beforeCaret.at(start - 1)))
            continue;
        return {int(typed.size()), QString::fromLatin1(pairs[i].replacement)};
    }
    return {};
}

} // namespace quillet
