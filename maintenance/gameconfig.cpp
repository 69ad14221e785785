/*
 * Carries settings between the text of game.cfg and named control values, driven by a table that
 * ties each key to a control and a way of reading and writing it. Loading splits the bytes into
 * lines, decodes them and lets the rule matching a line's key fill the controls. Saving reads the
 * file afresh, replaces the value in matching lines whose control has something to write, and puts
 * the other lines back byte for byte. Both directions share the rules, the attribute lists and the
 * key test, so changing a rule affects reading and writing alike.
 */
#include "maintenance/gameconfig.h"

#include "core/platform/cp1252.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"

#include <optional>

namespace gamecfg {

namespace {

bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

// Trims blanks and control characters (everything up to the space) at both ends.
QStringView trimmed(QStringView text)
{
    // The result is a view into the caller's text and must not outlive it. A text of blanks alone
    // gives an empty view, as the first loop stops at the end.
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

// The whole text has to be a decimal number that fits an int. "12x", an empty text and
// "99999999999" all give nothing, and the caller then applies its own fallback.
std::optional<int> integerOf(const QString &value)
{
    bool ok = false;
    const int n = value.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

QString quoted(QString text)
{
    // Reading drops every quote and a line break would split the line: the
    // text goes in without them, so it reads back as written.
    text.remove(QLatin1Char('"'));
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Only line breaks go, because one inside a value would split the line in two at the next reading.
QString plain(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

int numberOr(const ConfigControls &controls, const QString &control, int missing)
{
    return controls.numbers.value(control, missing);
}

// The selected index when it names one of the items, else nothing.
std::optional<int> selection(const ConfigControls &controls, const QString &control, const QStringList &items)
{
    // A control that was not filled counts as -1, the same as one without a selection.
    const int index = numberOr(controls, control, -1);
    if (index < 0 || index >= items.size())
        return std::nullopt;
    return index;
}

// An index outside the list is stored as -1. selection then gives nothing and the writer leaves
// the line alone, so a value the list does not know survives a save as long as the control gets no
// valid index.
void setSelection(ConfigControls &controls, const QString &control, const QStringList &items, int index)
{
    controls.numbers[control] = index >= 0 && index < items.size() ? index : -1;
}

// Takes one number apart into the attribute lists, largest bit first. 1545 is below 32768, so
// ComboBox_Claymore shows ENEMY; taking off 1024 and 512 sets two lists to OFF and leaves 9;
// taking off 8 sets the warning to NO and leaves 1; 1 is below 4, so ComboBox_ChooseTeam shows NO;
// the last 1 gives NO. Text that is no number counts as 0.
void readAttributes(const QString &value, ConfigControls &controls)
{
    int v = integerOf(value).value_or(0);
    for (const AttributeList &list : attributeLists()) {
        // The item shown for a clear bit is whichever of the two does not stand for the set bit,
        // so each list must have exactly two items.
        const QString &other = list.items.at(list.items.at(0) == list.item ? 1 : 0);
        bool set;
        // The last list compares for equality: only a remainder of exactly 1 counts as set.
        if (list.bit == 1) {
            set = v == 1;
        } else {
            set = v >= list.bit;
            if (set)
                v -= list.bit;
        }
        setSelection(controls, list.control, list.items, list.items.indexOf(set ? list.item : other));
    }
}

// The reverse of readAttributes: adds the bit of each list showing its set item, starting from 0.
// One list without a selection gives nothing, so the line keeps its old number instead of getting
// a partial sum.
std::optional<QString> attributesValue(const ConfigControls &controls)
{
    int v = 0;
    for (const AttributeList &list : attributeLists()) {
        const auto index = selection(controls, list.control, list.items);
        if (!index)
            return std::nullopt;
        if (list.items.at(*index) == list.item)
            v += list.bit;
    }
    return QString::number(v);
}

// Stores one line's value in the controls in the form its rule's kind asks for. writtenValue is
// its counterpart, so a change to a kind has to be made in both.
void readRule(const ConfigRule &rule, const QString &value, ConfigControls &controls)
{
    switch (rule.kind) {
    case RuleKind::Index:
    case RuleKind::QuotedIndex:
        // The fallback is a number as the file would hold it, so the offset comes off it too. With
        // offset 1 the value "3" selects index 2; text that is no number, with fallback 1, selects
        // index 0.
        setSelection(controls, rule.control, rule.items, integerOf(value).value_or(rule.fallback) - rule.offset);
        break;
    case RuleKind::Text:
    case RuleKind::QuotedText:
    case RuleKind::ListText: controls.texts[rule.control] = value; break;
    case RuleKind::Volume: {
        // "300" is cut to 255, but a number too large for an int fails to parse and gives the
        // fallback instead.
        const int position = qBound(0, integerOf(value).value_or(rule.fallback), 255);
        controls.numbers[rule.control] = position;
        controls.texts[rule.label] = QString::number(position);
        break;
    }
    case RuleKind::Gamma: {
        // Only values of three characters such as "1.0" are read. With "1.25" the slider and its
        // label keep what they had.
        if (value.size() != 3)
            break;
        QString digits = value;
        digits.remove(QLatin1Char('.'));
        // The slider counts tenths: "0.8" becomes "08" and then 8, and "9.9" becomes 99 and is cut
        // to 20.
        const int position = qBound(5, integerOf(digits).value_or(rule.fallback), 20);
        // Compared before the new position is stored in the next line, otherwise it would always
        // look unmoved. A slider without a position counts as -1 and so as moved.
        const bool moved = numberOr(controls, rule.control, -1) != position;
        controls.numbers[rule.control] = position;
        // The label shows the text as read; the slider's change handler
        // renders it anew only when the position actually moved.
        controls.texts[rule.label] = moved ? gammaText(position) : value;
        break;
    }
    case RuleKind::Attributes: readAttributes(value, controls); break;
    case RuleKind::Spectators:
        // Only "-1" selects the second item, so the rule's list must have ENABLE there. Any other
        // value selects the first.
        setSelection(controls, rule.control, rule.items, value == QLatin1String("-1") ? 1 : 0);
        break;
    case RuleKind::Caption: controls.texts[rule.control] = QStringLiteral("  ") + value + QStringLiteral("  "); break;
    }
}

// The text a rule writes after the line's head; nothing leaves the line.
std::optional<QString> writtenValue(const ConfigRule &rule, const ConfigControls &controls)
{
    switch (rule.kind) {
    case RuleKind::Index:
    case RuleKind::QuotedIndex: {
        const auto index = selection(controls, rule.control, rule.items);
        if (!index)
            return std::nullopt;
        // Adds back the offset that reading took off: index 2 with offset 1 writes 3.
        const QString number = QString::number(*index + rule.offset);
        return rule.kind == RuleKind::QuotedIndex ? quoted(number) : number;
    }
    case RuleKind::Text:
    case RuleKind::QuotedText: {
        // A text the controls do not hold leaves the line alone, while an empty text they do hold
        // is written as an empty value.
        if (!controls.texts.contains(rule.control))
            return std::nullopt;
        const QString text = controls.texts.value(rule.control);
        return rule.kind == RuleKind::QuotedText ? quoted(text) : plain(text);
    }
    // Unlike the edit texts, an empty choice is not written, so the line keeps its value.
    case RuleKind::ListText: {
        const QString text = plain(controls.texts.value(rule.control));
        if (text.isEmpty())
            return std::nullopt;
        return text;
    }
    case RuleKind::Volume:
    case RuleKind::Gamma: {
        // The position goes out without a range check; the limits are applied when reading.
        if (!controls.numbers.contains(rule.control))
            return std::nullopt;
        const int position = controls.numbers.value(rule.control);
        return rule.kind == RuleKind::Gamma ? gammaText(position) : QString::number(position);
    }
    case RuleKind::Attributes: return attributesValue(controls);
    case RuleKind::Spectators: {
        const auto index = selection(controls, rule.control, rule.items);
        if (!index)
            return std::nullopt;
        // Goes by the item's text, whereas reading goes by index; both agree while ENABLE is the
        // second item.
        return rule.items.at(*index) == QLatin1String("ENABLE") ? QStringLiteral("-1") : QStringLiteral("0");
    }
    // Captions are only shown, so saving keeps their line.
    case RuleKind::Caption: return std::nullopt;
    }
    // Each kind above returns by itself; this serves a value outside the enumeration.
    return std::nullopt;
}

// Builds a rule for a choice list. The fallback is given in the file's numbering, before the
// offset is taken off. For ListText both are without effect, since the text itself is stored.
ConfigRule list(int row, const char *key, const char *control, Page page, QStringList items, int fallback,
                int offset = 0, RuleKind kind = RuleKind::Index)
{
    ConfigRule rule{row, QString::fromLatin1(key), kind, QString::fromLatin1(control), {}, page, std::move(items)};
    rule.offset = offset;
    rule.fallback = fallback;
    return rule;
}

// Builds a rule without items, for edit fields and also for the attribute number and the caption.
// digitsOnly and masked are only stored here; reading and writing do not look at them.
ConfigRule edit(int row, const char *key, const char *control, Page page, RuleKind kind, bool digitsOnly,
                bool masked = false)
{
    ConfigRule rule{row, QString::fromLatin1(key), kind, QString::fromLatin1(control), {}, page, {}};
    rule.digitsOnly = digitsOnly;
    rule.masked = masked;
    return rule;
}

// A slider rule names two controls: the slider holding the number and the label showing it as
// text.
ConfigRule slider(int row, const char *key, const char *control, const char *label, Page page, RuleKind kind,
                  int fallback)
{
    ConfigRule rule{row, QString::fromLatin1(key), kind, QString::fromLatin1(control), QString::fromLatin1(label), page,
                    {}};
    rule.fallback = fallback;
    return rule;
}

} // namespace

// Splits at CR LF, lone CR and lone LF, and keeps each line's own end beside its text, so files
// with mixed ends come back unchanged. "a=1\r\nb=2" gives "a=1" with "\r\n" and "b=2" with an
// empty end.
QList<ConfigLine> splitConfig(const QByteArray &bytes)
{
    QList<ConfigLine> lines;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        const qsizetype endLength = (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
        lines.append({bytes.mid(start, i - start), bytes.mid(i, endLength)});
        // Steps over the LF of a CR LF pair, which would otherwise count as another, empty line.
        i += endLength - 1;
        start = i + 1;
    }
    // A last line without an end is kept. A file that ends with a line end gets no extra empty
    // line.
    if (start < n)
        lines.append({bytes.mid(start), {}});
    return lines;
}

// The exact reverse of splitConfig: no end is added or made uniform.
QByteArray joinConfig(const QList<ConfigLine> &lines)
{
    QByteArray bytes;
    for (const ConfigLine &line : lines) {
        bytes += line.text;
        bytes += line.end;
    }
    return bytes;
}

// Only the first "=" separates, so "a = b=c" gives "b=c". Quotes go before the trimming, so blanks
// just inside them are lost too: name = " x " gives "x". A line without "=" gives an empty text.
QString ConfigValueOf(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {};
    QString value = line.mid(eq + 1);
    value.remove(QLatin1Char('"'));
    return trimmed(value).toString();
}

// Returns the part of a line that saving keeps, up to the "=" and one blank after it if there is
// one. "gamma = 1.0" gives "gamma = " and "gamma=1.0" gives "gamma=", so the line keeps its
// spacing there. writeConfig calls this only after keyMatches has found an "=".
QString ConfigLineHead(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return line;
    const qsizetype keep = eq + 1 < line.size() && line[eq + 1] == QLatin1Char(' ') ? eq + 2 : eq + 1;
    return line.left(keep);
}

// Compares the whole text before the first "=", with letter case. Both sides are trimmed, so
// indented lines match, as does the table key "xhair_spread " with its blank at the end.
bool keyMatches(const QString &line, const QString &key)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    return trimmed(QStringView(line).left(eq)) == trimmed(key);
}

// The table that reading and writing both walk through. A list's item order is part of the file
// format, because index plus offset is the number stored: moving an item changes what existing
// files mean. Lines are matched by key; the row number is only stored here. The table is built at
// the first call and then shared.
const std::vector<ConfigRule> &configRules()
{
    using enum Page;
    static const QStringList offOn{QStringLiteral("OFF"), QStringLiteral("ON")};
    static const QStringList noYes{QStringLiteral("NO"), QStringLiteral("YES")};
    static const QStringList disableEnable{QStringLiteral("DISABLE"), QStringLiteral("ENABLE")};
    static const QStringList detail{QStringLiteral("LOW"), QStringLiteral("NORMAL"), QStringLiteral("HIGH"),
                                    QStringLiteral("HIGHEST")};
    static const QStringList lowToHigh{QStringLiteral("LOW"), QStringLiteral("NORMAL"), QStringLiteral("HIGH")};
    static const QStringList offToHigh{QStringLiteral("OFF"), QStringLiteral("LOW"), QStringLiteral("NORMAL"),
                                       QStringLiteral("HIGH")};
    static const std::vector<ConfigRule> rules = [] {
        std::vector<ConfigRule> r;
        // The file counts from 1, so 1 stands for the first item and the fallback 1 selects it as
        // well.
        r.push_back(list(1, "game_res", "ComboBox_Game_Res", Display,
                         {QStringLiteral("640x480"), QStringLiteral("800x600"), QStringLiteral("1024x786"),
                          QStringLiteral("1280x720"), QStringLiteral("1280x768"), QStringLiteral("1280x960"),
                          QStringLiteral("1280x1024"), QStringLiteral("1600x1200"), QStringLiteral("1920x1080"),
                          QStringLiteral("1920x1440"), QStringLiteral("2048x1536")},
                         1, 1));
        r.push_back(slider(2, "gamma", "TrackBar_brightnees", "Label_hell", Display, RuleKind::Gamma, 10));
        // No control is named here because readAttributes and attributesValue take theirs from
        // attributeLists.
        r.push_back(edit(3, "mpattrib", "", Multiplayer, RuleKind::Attributes, false));
        r.push_back(list(4, "antialias_mode", "ComboBox_AntiAlias", Display,
                         {QStringLiteral("OFF"), QStringLiteral("2X"), QStringLiteral("4X"), QStringLiteral("6X")}, 0));
        r.push_back(list(5, "reduce_mouselag", "ComboBox_M_Lag", Display, noYes, 0));
        r.push_back(list(6, "lock_framerate", "ComboBox_Lock_frame", Display, noYes, 1));
        r.push_back(list(7, "enable_keyboardtips", "ComboBox_K_Tips", Display, offOn, 0));
        r.push_back(list(8, "enable_gameplaytips", "ComboBox_G_Tips", Display, offOn, 0));
        r.push_back(
            list(9, "audio_channels", "ComboBox_A_Channel", Audio,
                 {QStringLiteral("DISABLE"), QStringLiteral("1 Channel (Mono)"), QStringLiteral("2 Channals (Stereo)"),
                  QStringLiteral("4 Channels "), QStringLiteral("6 Channels (5.1)")},
                 2));
        // The file holds the item's text, such as 44100, and not its index.
        r.push_back(list(10, "audio_rate", "ComboBox_Rate", Audio,
                         {QStringLiteral("11025"), QStringLiteral("16000"), QStringLiteral("22050"),
                          QStringLiteral("32000"), QStringLiteral("44100"), QStringLiteral("48000")},
                         0, 0, RuleKind::ListText));
        r.push_back(slider(11, "windows_volume", "TrackBar_Global_Vol", "Label12", Audio, RuleKind::Volume, 200));
        r.push_back(slider(12, "music_volume", "TrackBar_music_Vol", "Label13", Audio, RuleKind::Volume, 200));
        r.push_back(slider(13, "SFXLevel", "TrackBar_sfx_Vol", "Label14", Audio, RuleKind::Volume, 200));
        r.push_back(slider(14, "DialogueLevel", "TrackBar_dialog_Vol", "Label15", Audio, RuleKind::Volume, 200));
        r.push_back(slider(15, "rotor_volume", "TrackBar_rotor_Vol", "Label20", Audio, RuleKind::Volume, 200));
        r.push_back(list(16, "terrain_polydetail", "ComboBox_TPD", Display, detail, 0));
        r.push_back(list(17, "terrain_texdetail", "ComboBox_TTD", Display, detail, 0));
        r.push_back(list(18, "object_polydetail", "ComboBox_OPD", Display, detail, 0));
        r.push_back(list(19, "object_texdetail", "ComboBox_OTD", Display, detail, 0));
        r.push_back(list(20, "water_quality", "ComboBox_W_Quality", Display, lowToHigh, 0, 1));
        r.push_back(list(21, "shadow_quality", "ComboBox_S_Quality", Display, offToHigh, 0));
        r.push_back(list(22, "particle_density", "ComboBox_P_Density", Display, lowToHigh, 0));
        r.push_back(list(23, "texfilter_level", "ComboBox_T_Filtering", Display,
                         {QStringLiteral("Bilinear"), QStringLiteral("Trilinear"), QStringLiteral("Anisotropic"),
                          QStringLiteral("Anisotropic High")},
                         0));
        r.push_back(list(
            24, "fbeffects_level", "ComboBox_F_Effects", Display,
            {QStringLiteral("OFF"), QStringLiteral("MINIMAL"), QStringLiteral("NORMAL"), QStringLiteral("HIGH")}, 0));
        r.push_back(list(25, "shader_usage_level", "ComboBox_PixelShader", Display,
                         {QStringLiteral("OFF"), QStringLiteral("NORMAL"), QStringLiteral("HIGH")}, 0));
        r.push_back(list(26, "texcompression_level", "ComboBox_T_Compression", Display,
                         {QStringLiteral("Maximum"), QStringLiteral("Standard"), QStringLiteral("Minimal")}, 0));
        r.push_back(edit(27, "game_name", "Edit_Server_Name", Multiplayer, RuleKind::QuotedText, false));
        r.push_back(edit(28, "servermsg", "Edit_Server_Message", Multiplayer, RuleKind::QuotedText, false));
        r.push_back(edit(29, "mphostgamepassword", "Edit_G_Pass", Multiplayer, RuleKind::QuotedText, false, true));
        r.push_back(edit(30, "mphostsidepassworda", "Edit_G_SA_Pass", Multiplayer, RuleKind::QuotedText, false, true));
        r.push_back(edit(31, "mphostsidepasswordb", "Edit_G_SB_Pass", Multiplayer, RuleKind::QuotedText, false, true));
        r.push_back(
            edit(32, "mphostspectatorpassword", "Edit_Spec_Pass", Multiplayer, RuleKind::QuotedText, false, true));
        r.push_back(edit(33, "mpmaxplayers", "Edit_PlayerMax", Multiplayer, RuleKind::QuotedText, true));
        r.push_back(list(34, "mptodcontinuity", "ComboBox_TOD_conti", Multiplayer, noYes, 0, 0, RuleKind::QuotedIndex));
        r.push_back(edit(35, "startdelay", "Edit_StartDelay", Multiplayer, RuleKind::Text, true));
        r.push_back(edit(36, "time_limit", "Edit_TimeLimit", Multiplayer, RuleKind::Text, true));
        r.push_back(edit(37, "koth_limit", "Edit_KOTHLimit", Multiplayer, RuleKind::Text, true));
        r.push_back(edit(38, "timeout", "Edit_Respawn", Multiplayer, RuleKind::Text, true));
        r.push_back(edit(39, "teamchange_time", "Edit_Team_C_Time", Multiplayer, RuleKind::Text, true));
        r.push_back(list(40, "mp_lfp_takeoverspeed", "ComboBox_LFP_Takeover", Multiplayer,
                         {QStringLiteral("FAST"), QStringLiteral("MEDIUM"), QStringLiteral("SLOW")}, 0));
        // Offset 2 makes the stored number the team count itself: 2 is index 0 and 4 is index 2.
        r.push_back(list(41, "mp_numteams", "ComboBox_Team_count", Controls,
                         {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, 2, 2));
        r.push_back(list(42, "unlimited_vehicles", "ComboBox_unlimitVehicle", Controls, offOn, 0));
        r.push_back(list(43, "mp_permanent_death", "ComboBox_permanentDeath", Controls, offOn, 0));
        r.push_back(edit(44, "armory_reuse_time", "Edit_Armory_RT", Controls, RuleKind::Text, true));
        r.push_back(edit(45, "farp_reuse_time", "Edit_Farb_RT", Controls, RuleKind::Text, true));
        r.push_back(edit(46, "max_kills", "Edit_KillLimit", Multiplayer, RuleKind::Text, true));
        r.push_back(edit(47, "max_score", "Edit_ScoreLimit", Multiplayer, RuleKind::Text, true));
        r.push_back(list(48, "xhair_spread ", "ComboBox_CrossHairSpread", Controls, disableEnable, 0));
        // The order is the reverse of disableEnable, so here 0 means ENABLE.
        r.push_back(list(49, "mp_NoScopeDrift", "ComboBox_ScopeDrift", Controls,
                         {QStringLiteral("ENABLE"), QStringLiteral("DISABLE")}, 0));
        r.push_back(list(50, "rememberlogin", "ComboBox_Login_Rem", Multiplayer, noYes, 0));
        r.push_back(list(51, "mp_allowsniperscopezoom", "ComboBox_SniperZoom", Controls, disableEnable, 0));
        // The file holds "-1" or "0" instead of an index, hence a kind of its own.
        r.push_back(list(52, "mpnumspectatorsmax", "ComboBox_Spec_Max", Multiplayer, disableEnable, 0, 0,
                         RuleKind::Spectators));
        r.push_back(edit(0, "hw3d_name", "GroupBox2", Display, RuleKind::Caption, false));
        return r;
    }();
    return rules;
}

// The last field of each entry is the item that sets the bit, which can be the first or the
// second: NO adds 8 for ComboBox_FF_Warning, YES adds 4 for ComboBox_ChooseTeam. It must match one
// of the two items letter for letter, as reading and writing compare the texts.
const std::vector<AttributeList> &attributeLists()
{
    // In the order reading takes the bits off, largest first.
    static const std::vector<AttributeList> lists{
        {QStringLiteral("ComboBox_Claymore"),
         {QStringLiteral("ANYONE"), QStringLiteral("ENEMY")},
         32768,
         QStringLiteral("ANYONE")},
        {QStringLiteral("ComboBox_F_Tags"), {QStringLiteral("OFF"), QStringLiteral("ON")}, 1024, QStringLiteral("OFF")},
        {QStringLiteral("ComboBox_FF"), {QStringLiteral("OFF"), QStringLiteral("ON")}, 512, QStringLiteral("OFF")},
        {QStringLiteral("ComboBox_FF_Warning"), {QStringLiteral("NO"), QStringLiteral("YES")}, 8, QStringLiteral("NO")},
        {QStringLiteral("ComboBox_ChooseTeam"),
         {QStringLiteral("NO"), QStringLiteral("YES")},
         4,
         QStringLiteral("YES")},
        {QStringLiteral("ComboBox_Show_trac"), {QStringLiteral("NO"), QStringLiteral("YES")}, 1, QStringLiteral("NO")},
    };
    return lists;
}

// Renders tenths with one decimal: 5 gives "0.5", 10 gives "1.0", 20 gives "2.0". It is meant for
// one or two digits, since only the first and last digit are used.
QString gammaText(int position)
{
    const QString digits = QString::number(position);
    if (digits.size() == 1)
        return QStringLiteral("0.") + digits;
    return digits.left(1) + QLatin1Char('.') + digits.right(1);
}

// Controls whose key is not in the file keep their earlier values. Where a key stands on several
// lines, a later line overwrites what an earlier one set.
void readConfig(const QList<ConfigLine> &lines, ConfigControls &controls)
{
    for (const ConfigLine &line : lines) {
        const QString text = cp1252::decode(line.text);
        for (const ConfigRule &rule : configRules()) {
            if (keyMatches(text, rule.key))
                readRule(rule, ConfigValueOf(text), controls);
        }
    }
}

// Changes only lines already there: a key the file lacks is not added, and a key found on several
// lines gets the same value on each.
void writeConfig(QList<ConfigLine> &lines, const ConfigControls &controls)
{
    for (ConfigLine &line : lines) {
        QString text = cp1252::decode(line.text);
        bool changed = false;
        for (const ConfigRule &rule : configRules()) {
            if (!keyMatches(text, rule.key))
                continue;
            // Only the part after the head is exchanged: "gamma = 1.0" with the slider at 12
            // becomes "gamma = 1.2".
            if (const auto value = writtenValue(rule, controls)) {
                text = ConfigLineHead(text) + *value;
                changed = true;
            }
        }
        // Lines without a new value are not encoded again, so their bytes stay exactly as read.
        if (changed)
            line.text = cp1252::encode(text);
    }
}

// Finds game.cfg in whatever letter case the disk has it.
QString gameConfigPath(const QString &gameDir)
{
    return paths::findCaseInsensitive(gameDir, QStringLiteral("game.cfg"));
}

// When the file cannot be read the controls are left untouched.
bool loadGameConfig(const QString &path, ConfigControls &controls, QString *error)
{
    QByteArray bytes;
    if (!textfile::readBytes(path, bytes, error))
        return false;
    readConfig(splitConfig(bytes), controls);
    return true;
}

// Reads the file again instead of keeping the lines from loading, so lines without a rule are
// carried over as they stand on disk now. If that read fails, nothing is written.
bool saveGameConfig(const QString &path, const ConfigControls &controls, QString *error)
{
    QByteArray bytes;
    if (!textfile::readBytes(path, bytes, error))
        return false;
    QList<ConfigLine> lines = splitConfig(bytes);
    writeConfig(lines, controls);
    return textfile::writeBytesAtomic(path, joinConfig(lines), error);
}

} // namespace gamecfg
