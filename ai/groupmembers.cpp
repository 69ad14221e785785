#include "ai/groupmembers.h"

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

QString withoutMember(const QString &members, const QString &id)
{
    if (id.isEmpty())
        return members;
    // Cutting at every blank keeps each entry with the blank after it as the
    // separator to the next part; the last part has no blank after it.
    QStringList parts = members.split(QLatin1Char(' '));
    for (int i = parts.size() - 1; i >= 0; --i) {
        if (parts[i] != id)
            continue;
        if (i + 1 < parts.size())
            parts.removeAt(i);
        else
            parts[i].clear();
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace groups
