/*
 * Indexes the argument texts of a script once, notes per line which old IDs give way to which new
 * ids, and builds the new text only on request. The constructor strips blanks and records the
 * lines each argument stands in; ID_REPLACE looks an ID up there and hands the pair to choose,
 * which files it under the line. The method lines then works on the script as loaded, so it shows
 * the calls of ID_REPLACE made before it. Their order matters where two items share an ID.
 */
#include "export_zul/zulscript.h"

#include <algorithm>

namespace zul {

namespace {

bool isDelimiter(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char(',') || c == QLatin1Char(')');
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// An ID holding a delimiter is never one argument text of the index; such a
// line is found the slow way.
bool holdsArgumentPattern(const QString &blankFree, const QString &id)
{
    const QString patterns[] = {QLatin1Char('(') + id + QLatin1Char(')'), QLatin1Char('(') + id + QLatin1Char(','),
                                QLatin1Char(',') + id + QLatin1Char(')'), QLatin1Char(',') + id + QLatin1Char(',')};
    for (const QString &p : patterns)
        if (blankFree.contains(p))
            return true;
    return false;
}

} // namespace

ScriptRenumbering::ScriptRenumbering(const QStringList &scriptLines)
    : m_lines(scriptLines), m_replacements(size_t(scriptLines.size()))
{
    m_blankFree.reserve(m_lines.size());
    for (int i = 0; i < m_lines.size(); ++i) {
        QString blankFree = m_lines[i];
        blankFree.remove(QLatin1Char(' '));
        qsizetype previous = -1;
        for (qsizetype k = 0; k < blankFree.size(); ++k) {
            const QChar c = blankFree[k];
            if (!isDelimiter(c))
                continue;
            // An argument text follows "(" or ",", ends at "," or ")" and is not empty. In
            // "f(12,x)" the "f" is skipped because previous is still -1, then "12" and "x" are
            // entered; text after a ")" is no argument.
            if (previous >= 0 && blankFree[previous] != QLatin1Char(')') && c != QLatin1Char('(') && k > previous + 1) {
                QList<int> &lines = m_arguments[blankFree.mid(previous + 1, k - previous - 1)].lines;
                // Lines are visited in rising order, so looking at the last entry is enough to
                // list a line once for "f(7,7)".
                if (lines.isEmpty() || lines.last() != i)
                    lines.append(i);
            }
            previous = k;
        }
        m_blankFree.append(std::move(blankFree));
    }
}

void ScriptRenumbering::ID_REPLACE(int n, const QString &oldId)
{
    if (oldId.isEmpty())
        return;
    // The index cuts an ID such as "a,b" in two, so all lines are searched for it instead, and
    // m_renumbered does the work of the renumbered flag.
    if (std::any_of(oldId.begin(), oldId.end(), isDelimiter)) {
        if (m_renumbered.contains(oldId))
            return;
        m_renumbered.insert(oldId);
        const QString newId = QString::number(qint64(n) + 1);
        for (int i = 0; i < m_blankFree.size(); ++i)
            if (holdsArgumentPattern(m_blankFree[i], oldId))
                choose(i, oldId, newId);
        return;
    }
    // An ID that no line names changes nothing, for this item or a later one.
    const auto found = m_arguments.find(oldId);
    if (found == m_arguments.end() || found->renumbered)
        return;
    // Set before the pairs are stored, so a later item with this ID returns above and the first
    // new id stands.
    found->renumbered = true;
    const QString newId = QString::number(qint64(n) + 1);
    for (const int i : std::as_const(found->lines))
        choose(i, oldId, newId);
}

void ScriptRenumbering::choose(int line, const QString &oldId, const QString &newId)
{
    m_replacements[size_t(line)].append({oldId, newId});
}

QStringList ScriptRenumbering::lines() const
{
    QStringList result = m_lines;
    for (int line = 0; line < m_lines.size(); ++line) {
        const QList<std::pair<QString, QString>> &replacements = m_replacements[size_t(line)];
        if (replacements.isEmpty())
            continue;
        const QString &original = m_lines[line];
        // Whole-number occurrences in the line as loaded: start, length, new text.
        struct Hit {
            qsizetype at;
            qsizetype length;
            QString text;
        };
        QList<Hit> hits;
        for (const auto &[oldId, newId] : replacements) {
            // Looking for "12" in "112,12" finds position 1, refused because a digit stands before
            // it, then position 4, which is taken.
            for (qsizetype at = original.indexOf(oldId); at >= 0; at = original.indexOf(oldId, at + 1)) {
                const qsizetype end = at + oldId.size();
                const bool wholeBefore = at == 0 || !isWordChar(original[at - 1]);
                const bool wholeAfter = end == original.size() || !isWordChar(original[end]);
                if (wholeBefore && wholeAfter)
                    hits.append({at, oldId.size(), newId});
            }
        }
        // At one position the longer ID comes first, so "a,b" wins over "a" and the loop below
        // drops the shorter one.
        std::sort(hits.begin(), hits.end(),
                  [](const Hit &a, const Hit &b) { return a.at != b.at ? a.at < b.at : a.length > b.length; });
        QString rewritten;
        rewritten.reserve(original.size() + 8 * hits.size());
        qsizetype copied = 0;
        for (const Hit &hit : hits) {
            if (hit.at < copied)
                continue; // overlaps a longer ID replaced already
            rewritten += QStringView(original).mid(copied, hit.at - copied);
            rewritten += hit.text;
            copied = hit.at + hit.length;
        }
        rewritten += QStringView(original).mid(copied);
        result[line] = rewritten;
    }
    return result;
}

} // namespace zul
