// Any bytes as a ZRC file that the chase page reads and Execute All rewrites.
// The first line names the rows ("|" between IDs; "*" before an ID marks the
// row, "!" says its AI is gone from the map), the second is the chase-stop
// text, the rest is the file ("~" as the first byte: no file). The indexed
// reading and rewrite must give what the rules give when they are followed
// row by row over the whole file.
#include "scripts/generators/chase.h"
#include "scripts/generators/textrules.h"

#include <QSet>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace generators;

namespace {

// Aborting is what makes the fuzzer report the input. The print stops at a zero byte, so it can
// show less than the input holds.
[[noreturn]] void fail(const char *what, const QByteArray &bytes)
{
    std::fprintf(stderr, "%s\n--- bytes ---\n%.*s\n", what, int(bytes.size()), bytes.constData());
    std::abort();
}

// Expects lower-case text, as the callers compare with lower-case prefixes. "if never() and
// never() then" becomes "ifneverandneverthen"; tabs stay, so a line indented with one opens or
// closes no block in the reading.
QString strip(const QString &lower)
{
    QString s;
    for (const QChar c : lower)
        if (c != u' ' && c != u'(' && c != u')')
            s += c;
    return s;
}

// Only the line is lowered, so call must be given in lower case. The comma ends the ID:
// "SSNmin(12,300)" names 12 but not 1.
bool names(const QString &line, const char *call, const QString &id)
{
    return asciiLower(line).contains(QLatin1String(call) + id + QLatin1Char(','));
}

// Takes what lies between the line's first comma and first closing bracket, wherever the matched
// call stands: "SSNmax(12, 300)" gives "300". Without a comma, or with the bracket before it, the
// result is empty.
QString value(const QString &line)
{
    const qsizetype comma = line.indexOf(u',');
    const qsizetype close = line.indexOf(u')');
    return close > comma && comma >= 0 ? trimmed(line.mid(comma + 1, close - comma - 1)) : QString();
}

QString distance(qint64 d)
{
    return d >= 1 ? QString::number(d) : QString();
}

// Follows the rules with two walks over the file for each row, because the SSNmin walk needs the
// final detection and shooting distances of the first.
void referenceReading(QList<ChaseRow> &rows, const QStringList &lines)
{
    for (ChaseRow &row : rows) {
        bool in = false;
        for (const QString &line : lines) {
            const QString s = strip(asciiLower(line));
            // Another "if" leaves the state alone and no depth is counted, so the endif of a
            // nested block also ends the outer one.
            if (s.startsWith("if")) {
                if (s.startsWith("ifneverthen") || s.startsWith("ifneverandneverthen")
                    || s.startsWith("ifneverandontick"))
                    in = true;
            } else if (s.startsWith("endif")) {
                in = false;
            }
            // There is no break here, so the last matching line wins; without a match the row
            // keeps the value it came with.
            if (in && names(line, "ssnmax(", row.id))
                row.detection = value(line);
            if (in && names(line, "ssnatt(", row.id))
                row.shootAt = value(line);
        }
        const int d = wholeNumberOr(row.detection, 0);
        const int a = wholeNumberOr(row.shootAt, 0);
        row.chaseDistance = distance(qint64(d) - a);
        in = false;
        for (const QString &line : lines) {
            const QString s = strip(asciiLower(line));
            if (s.startsWith("if")) {
                // This walk opens on fewer headers than the first: "if never and never then" does
                // not count here.
                if (s.startsWith("ifneverthen") || s.startsWith("ifneverandontick"))
                    in = true;
            } else if (s.startsWith("endif")) {
                in = false;
            }
            if (!in || !names(line, "ssnmin(", row.id))
                continue;
            const int m = wholeNumberOr(value(line), 0);
            // With detection 300 and shooting at 100, a minimum of 200 gives a chase distance of
            // 100 and no shoot, while a minimum of 50 leaves the distance at 200 and sets shoot.
            if (m < d && a < d) {
                row.active = true;
                if (a < m)
                    row.chaseDistance = distance(qint64(d) - m);
            } else {
                row.chaseDistance.clear();
                row.active = row.change = false;
            }
            row.shoot = m < a && a < d;
            // Only the first SSNmin line for the row inside such a block counts.
            break;
        }
    }
}

// A "//" is looked for first and ";" only when there is none, so "endif // x" gives "endif" but
// "endif ; a // b" gives "endif;a".
QString key(const QString &line)
{
    QString k = line;
    k.remove(u' ');
    qsizetype cut = k.indexOf("//");
    if (cut < 0)
        cut = k.indexOf(u';');
    return cut < 0 ? k : k.left(cut);
}

// Writes the SSNmin lines first and then removes the SSNmax and SSNatt lines of the marked rows.
// Rows whose AI is gone are skipped in the first step only, so their old lines are still removed.
QStringList referenceRewrite(const std::optional<QStringList> &file, const QList<ChaseRow> &rows, const QString &stop,
                             const QSet<QString> &gone)
{
    const QString t = trimmed(stop);
    QStringList w = file ? *file : QStringList{"", "if never then"};
    QStringList added;
    for (const ChaseRow &row : rows) {
        if (!row.change || gone.contains(row.id))
            continue;
        const QString line = "\tSSNmin(" + row.id + "," + t + ")";
        if (!file) {
            w << line;
            continue;
        }
        qsizetype i = 0;
        // Searches the whole file, inside a never block or not. New lines wait in added, so a
        // repeated ID does not find the line just made for it and adds another.
        while (i < w.size() && !names(w[i], "ssnmin(", row.id))
            ++i;
        if (i == w.size()) {
            added << line;
            continue;
        }
        const qsizetype comma = w[i].indexOf(u',');
        const qsizetype close = w[i].indexOf(u')');
        // With the stop text 150, "SSNmin(12, 300)" becomes "SSNmin(12,150)". A closing bracket
        // before the first comma leaves the line as it is.
        if (close > comma) {
            const QString old = trimmed(w[i].mid(comma, close - comma + 1));
            const qsizetype at = w[i].indexOf(old, 0, Qt::CaseInsensitive);
            w[i].replace(at, old.size(), "," + t + ")");
        }
    }
    if (!file)
        w << "endif";
    else if (!added.isEmpty())
        w << ""
          << "if never then" << added << "endif";
    for (const ChaseRow &row : rows) {
        if (!row.change)
            continue;
        bool in = false;
        // The index moves on only when a line stays, since a removal brings the next line to the
        // same place.
        for (qsizetype i = 0; i < w.size();) {
            const QString k = key(w[i]);
            if (k.compare("ifneverthen", Qt::CaseInsensitive) == 0
                || k.compare("ifnever()andnever()then", Qt::CaseInsensitive) == 0
                || k.compare("ifnever()then", Qt::CaseInsensitive) == 0) {
                in = true;
            } else if (k.compare("endif", Qt::CaseInsensitive) == 0) {
                in = false;
            } else if (in && (names(w[i], "ssnmax(", row.id) || names(w[i], "ssnatt(", row.id))) {
                w.removeAt(i);
                continue;
            }
            ++i;
        }
    }
    return w;
}

bool same(const ChaseRow &a, const ChaseRow &b)
{
    return a.detection == b.detection && a.shootAt == b.shootAt && a.chaseDistance == b.chaseDistance
           && a.active == b.active && a.shoot == b.shoot && a.change == b.change;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool noFile = bytes.startsWith('~');
    QStringList lines = QString::fromLatin1(bytes.mid(noFile ? 1 : 0)).split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // The cap on rows bounds the cost, as the reference walks the whole file again for each one.
    const QStringList ids = lines.value(0).split(u'|').mid(0, 24);
    const QString stop = lines.value(1);
    // A file of fewer than three lines is an empty list here, which is not the same case as no
    // file.
    const std::optional<QStringList> file = noFile ? std::nullopt : std::optional<QStringList>(lines.mid(2));

    QList<ChaseRow> rows;
    QSet<QString> gone;
    for (int k = 0; k < ids.size(); ++k) {
        ChaseRow row;
        QString id = ids[k];
        // For "*!7" the star sets change, then the "!" puts 7 into gone, and the row's ID ends as
        // 7.
        while (id.startsWith(u'*') || id.startsWith(u'!')) {
            if (id.startsWith(u'*'))
                row.change = true;
            else
                gone.insert(id.mid(1));
            id.remove(0, 1);
        }
        row.id = id;
        // Start values differ by row so that values kept from before show up. Row 6 has detection
        // 62 and shooting at 78, which gives an empty chase distance.
        row.detection = QString::number(40 + (37 * k) % 200);
        row.shootAt = QString::number((13 * k) % 150);
        row.chaseDistance = k % 3 ? QStringLiteral("5") : QString();
        row.active = k % 2;
        row.shoot = k % 5 == 1;
        rows.append(row);
    }

    QList<ChaseRow> read = rows;
    QList<ChaseRow> expected = rows;
    readChaseDistances(read, file);
    if (file)
        referenceReading(expected, *file);
    else
        for (ChaseRow &row : expected) {
            // Without a file, detection and shooting distance must stay as they were.
            row.chaseDistance.clear();
            row.active = row.shoot = row.change = false;
        }
    for (qsizetype k = 0; k < rows.size(); ++k)
        if (!same(read[k], expected[k]))
            fail("the reading differs from the rules", bytes);

    const auto exists = [&](const QString &id) { return !gone.contains(id); };
    // Uses the untouched rows, since the reading can clear the change marks that the rewrite
    // depends on.
    if (chaseRewrite(file, rows, stop, exists) != referenceRewrite(file, rows, stop, gone))
        fail("the rewrite differs from the rules", bytes);
    return 0;
}
