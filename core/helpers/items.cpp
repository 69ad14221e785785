/*
 * Parses whole numbers, splits and merges blank-separated words, and finds the groups that hold an
 * ID, all on plain texts. The word functions share one idea of a blank, isBlank. GroupNames
 * indexes the member words once in a hash table whose entries point into its own copy of the group
 * list; a look-up tests a bit first and probes the table only when that bit is set.
 * sharedGroupNames keeps the latest table of the calling thread.
 */
#include "core/helpers/items.h"

#include <QSet>

namespace items {

// On failure value stays untouched. The digits are checked by hand because toInt would accept
// surrounding blanks; toInt then rejects what does not fit an int. "+12" gives 12, while "", "-",
// " 5" and "2147483648" fail.
bool readInteger(const QString &text, int &value)
{
    int i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    if (i == text.size())
        return false;
    for (int j = i; j < text.size(); ++j)
        if (text[j] < QLatin1Char('0') || text[j] > QLatin1Char('9'))
            return false;
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    if (!ok)
        return false;
    value = number;
    return true;
}

int integerOr(const QString &text, int fallback)
{
    int value = 0;
    return readInteger(text, value) ? value : fallback;
}

namespace {
// Tabs, line breaks and other control characters count as blanks; a no-break space (160) does not.
bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

// Calls f(start, length) for each word of text from `from` on: the runs
// between blanks.
template <typename F> void forEachWord(const QString &text, qsizetype from, F &&f)
{
    const qsizetype n = text.size();
    qsizetype i = from;
    while (i < n) {
        while (i < n && isBlank(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < n && !isBlank(text[i]))
            ++i;
        if (i > start)
            f(start, i - start);
    }
}
} // namespace

QStringList words(const QString &text)
{
    QStringList result;
    forEachWord(text, 0, [&](qsizetype start, qsizetype length) { result << text.mid(start, length); });
    return result;
}

bool hasWord(const QString &text, const QString &word)
{
    return words(text).contains(word);
}

// Unticked boxes enter the shown set too, which is how unticking drops a word. With A ticked, B
// unticked and the old text "B C A" the result is "A C ".
QString mergeAttributes(const QList<std::pair<QString, bool>> &shownBoxes, const QString &oldText)
{
    QString result;
    QSet<QString> shown;
    for (const auto &[word, ticked] : shownBoxes) {
        shown.insert(word);
        if (ticked)
            result += word + QLatin1Char(' ');
    }
    for (const QString &word : words(oldText))
        if (!shown.contains(word))
            result += word + QLatin1Char(' ');
    return result;
}

bool isGroupMember(const QString &members, const QString &id)
{
    return hasWord(members, id);
}

// Each word is looked up once in its old form, so a map that swaps 1 and 2 turns "1  2" into "2
// 1" without chaining.
QString renameMembers(const QString &members, const QHash<QString, QString> &newIds)
{
    QString result;
    int i = 0;
    const int n = members.size();
    while (i < n) {
        const int blanks = i;
        while (i < n && isBlank(members[i]))
            ++i;
        result += members.mid(blanks, i - blanks);
        const int start = i;
        while (i < n && !isBlank(members[i]))
            ++i;
        if (i > start) {
            const QString word = members.mid(start, i - start);
            const auto found = newIds.constFind(word);
            result += found != newIds.constEnd() ? *found : word;
        }
    }
    return result;
}

GroupNames::GroupNames(const QStringList &groupList) : m_lines(groupList), m_seed(QHashSeed::globalSeed())
{
    // The words are counted first so the table is sized once.
    size_t count = 0;
    for (const QString &line : std::as_const(m_lines)) {
        const qsizetype mark = line.indexOf(QLatin1Char('?'));
        if (mark < 0)
            continue;
        forEachWord(line, mark + 1, [&count](qsizetype, qsizetype) { ++count; });
    }
    if (count == 0)
        return;
    // A power of two lets the mask stand in for a modulo, and at least half the slots stay free,
    // so a probe always ends. Ten words need 20 slots and get 32, mask 31.
    size_t table = 16;
    while (table < count * 2)
        table *= 2;
    m_members.resize(table);
    m_memberMask = table - 1;
    // Eight bits for each member: about one item in nine that is in no
    // group still looks into the table.
    size_t bits = 64;
    while (bits < count * 8)
        bits *= 2;
    m_memberBits.assign(bits / 64, 0);
    m_bitMask = bits - 1;

    for (qsizetype l = 0; l < m_lines.size(); ++l) {
        const QString &line = std::as_const(m_lines)[l];
        const qsizetype mark = line.indexOf(QLatin1Char('?'));
        if (mark < 0)
            continue;
        // Lines without "?" get no group number, so this index can be lower than the line number.
        const auto group = int32_t(m_groupNames.size());
        m_groupNames.push_back(line.left(mark) + QLatin1Char(' '));
        forEachWord(line, mark + 1, [&](qsizetype start, qsizetype length) {
            const QStringView word = QStringView(line).mid(start, length);
            const auto hash = uint32_t(qHash(word, m_seed));
            size_t slot = hash & m_memberMask;
            // Linear probing: stops at a free slot or at the same word. Comparing hashes first
            // spares most text comparisons.
            while (m_members[slot].length != 0 && !(m_members[slot].hash == hash && wordOf(m_members[slot]) == word))
                slot = (slot + 1) & m_memberMask;
            Member &m = m_members[slot];
            if (m.length == 0) {
                m = {hash, uint32_t(l), uint32_t(start), uint32_t(length), group, uint32_t(l)};
                m_memberBits[(hash & m_bitMask) / 64] |= quint64(1) << ((hash & m_bitMask) % 64);
                return;
            }
            // A word twice in one group's members gives its name once.
            if (m.lastLine == uint32_t(l))
                return;
            m.lastLine = uint32_t(l);
            // The second group moves the member to a joined text, stored as ~index so that it is
            // negative even for index 0 (~0 is -1). Later groups only append.
            if (m.names >= 0) {
                m_joinedNames.push_back(m_groupNames[size_t(m.names)]);
                m.names = ~int32_t(m_joinedNames.size() - 1);
            }
            m_joinedNames[size_t(~m.names)] += m_groupNames[size_t(group)];
        });
    }
}

QStringView GroupNames::wordOf(const Member &m) const
{
    return QStringView(std::as_const(m_lines)[m.line]).mid(m.start, m.length);
}

QString GroupNames::of(const QString &id) const
{
    if (m_members.empty())
        return {};
    // Seed and cut to 32 bits must match the constructor's, or members would not be found.
    const auto hash = uint32_t(qHash(QStringView(id), m_seed));
    // A clear bit proves the ID is no member; a set bit may come from another word, so the table
    // decides.
    if (!(m_memberBits[(hash & m_bitMask) / 64] >> ((hash & m_bitMask) % 64) & 1))
        return {};
    for (size_t slot = hash & m_memberMask; m_members[slot].length != 0; slot = (slot + 1) & m_memberMask) {
        const Member &m = m_members[slot];
        if (m.hash == hash && wordOf(m) == QStringView(id))
            return m.names >= 0 ? m_groupNames[size_t(m.names)] : m_joinedNames[size_t(~m.names)];
    }
    return {};
}

std::shared_ptr<const GroupNames> sharedGroupNames(const QStringList &groupList)
{
    // The list kept beside the table shares the caller's data, so an
    // unchanged list compares at once.
    thread_local QStringList madeOf;
    // Replacing the table leaves earlier callers' copies valid, since they share ownership.
    thread_local std::shared_ptr<const GroupNames> table;
    if (!table || groupList != madeOf) {
        table = std::make_shared<const GroupNames>(groupList);
        madeOf = groupList;
    }
    return table;
}

} // namespace items
