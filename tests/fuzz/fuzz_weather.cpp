// Any bytes as a ZRC file whose weather block Create Script replaces. The
// lines before the new block must be the file's with at most its first old
// block taken out (from the header line above its first start marker, or the
// marker, through the first end marker below it); the new block and one empty
// line must end the file.
#include "scripts/generators/weather.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace generators;

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &bytes)
{
    std::fprintf(stderr, "%s\n--- bytes ---\n%.*s\n", what, int(bytes.size()), bytes.constData());
    std::abort();
}

int first(const QStringList &lines, const QString &marker)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].compare(marker, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QStringList &block()
{
    static const QStringList lines = [] {
        WeatherSettings settings;
        settings.applicationTitle = QStringLiteral("B.R.A.S.K Quorvantelisk 6.6.5");
        settings.now = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
        settings.locale = QLocale::c();
        return weatherBlock(settings);
    }();
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList lines = QString::fromLatin1(bytes).split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);

    const QStringList out = replaceWeatherBlock(lines, block());
    const qsizetype kept = out.size() - block().size() - 1;
    if (kept < 0 || out.mid(kept, block().size()) != block() || !out.last().isEmpty())
        fail("the new block and an empty line do not end the file", bytes);

    QStringList expected = lines;
    const int marker = first(lines, kWeatherStartMarker);
    const int end = first(lines, kWeatherEndMarker);
    if (marker >= 0 && end > marker) {
        const bool header = marker > 0 && lines[marker - 1].startsWith(QLatin1String("//-------  Weather"));
        const int from = header ? marker - 1 : marker;
        expected.remove(from, end - from + 1);
    }
    if (out.mid(0, kept) != expected)
        fail("the lines kept are not the file's without its first old block", bytes);

    // Creating the block again replaces the new one when the file held no
    // start marker ahead of it.
    if (first(out.mid(0, kept), kWeatherStartMarker) < 0
        && replaceWeatherBlock(out, block()).mid(0, kept) != out.mid(0, kept))
        fail("a second Create Script changed the lines before the block", bytes);
    return 0;
}
