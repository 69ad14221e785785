#include "ai/groupmembers.h"

#include <QSet>

namespace groups {

QStringList memberEntries(const QString &members)
{
    const QString trimmed = members.trimmed();
    if (trimmed.isEmpty())
        return {};
    return trimmed.split(QLatin1Char(' '));
}

QString withMembersAdded(const QString &members, const QStringList &ids)
{
    QString text = members;
    if (!text.isEmpty() && !text.endsWith(QLatin1Char(' ')))
        text += QLatin1Char(' ');
    for (const QString &id : ids)
        text += id + QLatin1Char(' ');
    return text;
}

QString withoutMembers(const QString &members, const QStringList &ids)
{
    QSet<QString> doomed(ids.cbegin(), ids.cend());
    doomed.remove(QString());
    if (doomed.isEmpty())
        return members;
    // Cutting at every blank keeps each entry with the blank after it as the
    // separator to the next part; the last part has no blank after it, so a
    // doomed last part is emptied instead.
    const QStringList parts = members.split(QLatin1Char(' '));
    QStringList kept;
    kept.reserve(parts.size());
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!doomed.contains(parts[i]))
            kept << parts[i];
        else if (i + 1 == parts.size())
            kept << QString();
    }
    return kept.join(QLatin1Char(' '));
}

} // namespace groups
