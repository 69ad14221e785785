// Any bytes as a ZIP archive from outside (a sound pack): its member names,
// the file names taken from them, the look-up by file name and reading the
// first members. A file name taken from a member never leads out of a folder.
#include "core/platform/ziparchive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QString &name)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, name.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ZipArchive archive;
    if (!archive.openBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))))
        return 0;
    const QStringList names = archive.memberNames();
    int read = 0;
    for (const QString &name : names) {
        const QString file = ZipArchive::safeFileName(name);
        if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) || file == QLatin1String(".")
            || file == QLatin1String(".."))
            fail("a file name that is a path", name);
        if (!name.endsWith(file))
            fail("a file name that is not the member's last part", name);
        if (!file.isEmpty()) {
            const QString found = archive.findMember(file);
            if (found.isEmpty() || ZipArchive::safeFileName(found).compare(file, Qt::CaseInsensitive) != 0)
                fail("a member not found by its own file name", name);
        }
        if (read++ < 4) {
            QByteArray bytes;
            archive.read(name, bytes);
        }
    }
    return 0;
}
