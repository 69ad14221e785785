#include "core/helpers/items.h"

#include <QSet>

namespace items {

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
bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}
} // namespace

QStringList words(const QString &text)
{
    QStringList result;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        while (i < n && isBlank(text[i]))
            ++i;
        const int start = i;
        while (i < n && !isBlank(text[i]))
            ++i;
        if (i > start)
            result << text.mid(start, i - start);
    }
    return result;
}

bool hasWord(const QString &text, const QString &word)
{
    return words(text).contains(word);
}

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

GroupNames::GroupNames(const QStringList &groupList)
{
    // The members are split first so the table is sized once: growing it
    // step by step rehashes every entry again on large maps.
    QList<std::pair<QString, QStringList>> groups;
    groups.reserve(groupList.size());
    qsizetype members = 0;
    for (const QString &line : groupList) {
        const int mark = line.indexOf(QLatin1Char('?'));
        if (mark < 0)
            continue;
        groups.append({line.left(mark) + QLatin1Char(' '), words(line.mid(mark + 1))});
        members += groups.last().second.size();
    }
    m_names.reserve(members);
    QSet<QString> seen;
    for (const auto &[name, words] : groups) {
        seen.clear();
        for (const QString &member : words) {
            if (seen.contains(member))
                continue;
            seen.insert(member);
            m_names[member] += name;
        }
    }
    if (m_names.isEmpty())
        return;
    // Eight bits for each member: about one item in nine that is in no
    // group still looks into the table.
    size_t bits = 64;
    while (bits < size_t(m_names.size()) * 8)
        bits *= 2;
    m_memberBits.assign(bits / 64, 0);
    m_bitMask = bits - 1;
    for (auto it = m_names.cbegin(); it != m_names.cend(); ++it) {
        const size_t bit = qHash(it.key()) & m_bitMask;
        m_memberBits[bit / 64] |= quint64(1) << (bit % 64);
    }
}

QString GroupNames::of(const QString &id) const
{
    if (m_memberBits.empty())
        return {};
    const size_t bit = qHash(id) & m_bitMask;
    if (!(m_memberBits[bit / 64] >> (bit % 64) & 1))
        return {};
    return m_names.value(id);
}

std::shared_ptr<const GroupNames> sharedGroupNames(const QStringList &groupList)
{
    // The list kept beside the table shares the caller's data, so an
    // unchanged list compares at once.
    thread_local QStringList madeOf;
    thread_local std::shared_ptr<const GroupNames> table;
    if (!table || groupList != madeOf) {
        table = std::make_shared<const GroupNames>(groupList);
        madeOf = groupList;
    }
    return table;
}

} // namespace items
