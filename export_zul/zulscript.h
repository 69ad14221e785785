#pragma once
// Renumbering of a map's script for the ZUL export: every item gets a new id,
// and the script lines that pass the item's old ID as an argument of a call
// ("(ID)", "(ID,", ",ID)", ",ID," once blanks are ignored) name the new id
// instead. Only whole numbers are replaced (not "12" inside "112"), and every
// replacement of a line is decided from the line as loaded, so a new id is
// never renumbered again by a later item. Of two items with one ID the first
// renumbered wins.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace zul {

class ScriptRenumbering {
public:
    ScriptRenumbering() = default;
    explicit ScriptRenumbering(const QStringList &scriptLines);

    // The item numbered n (new id n + 1) had the ID oldId.
    void ID_REPLACE(int n, const QString &oldId);

    // The script with every recorded replacement made; blanks kept.
    QStringList lines() const;

private:
    void choose(int line, const QString &oldId, const QString &newId);

    // The lines an argument text stands in, and whether an item of that ID
    // has renumbered them.
    struct Argument {
        QList<int> lines;
        bool renumbered = false;
    };

    QStringList m_lines;
    QStringList m_blankFree;
    // Each text that stands between "(" or "," and ")" or "," in a blank-free
    // line, with the lines it stands in: an item touches only its own lines.
    QHash<QString, Argument> m_arguments;
    // Each line's (old ID, new id) pairs in the order they were chosen.
    std::vector<QList<std::pair<QString, QString>>> m_replacements;
    // The IDs holding a delimiter, which no argument text is, renumbered.
    QSet<QString> m_renumbered;
};

} // namespace zul
