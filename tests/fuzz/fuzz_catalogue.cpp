// Any bytes through what the events dialog and the event syntax page read of
// an event catalogue: the type lists, the entry lists by id and every entry
// by position. A catalogue that does not parse, or lacks what is read, must
// end in CatalogueError and nothing worse. The value rules then take the
// entries' patterns: putting each token back in its own place, or each
// placeholder back for itself, must give the text unchanged.
#include "events/eventcatalogue.h"
#include "events/eventvalues.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The built-in catalogues have 7 types of at most 32 entries; walking more
// only makes each input slower, as every reading goes by position.
constexpr int kMost = 64;

[[noreturn]] void fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(text));
    std::abort();
}

void checkPatterns(const events::CatalogueEntry &entry)
{
    const QStringList kinds = events::parameterKinds(entry.zrc);
    if (events::fillTemplate(entry.zrc, kinds) != entry.zrc)
        fail("tokens put back change the template", entry.zrc);
    const QStringList placeholders = {QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%3"),
                                      QStringLiteral("%4")};
    if (events::fillDisplayPattern(entry.format, placeholders) != entry.format)
        fail("placeholders put back change the pattern", entry.format);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const events::EventCatalogue catalogue(bytes);
        const int types = qMin(catalogue.documentElement().childCount(), kMost);
        for (const events::EntryKind kind : {events::EntryKind::Condition, events::EntryKind::Action}) {
            try {
                catalogue.typeNames(kind);
            } catch (const events::CatalogueError &) {
            }
            for (int type = 0; type <= types; ++type) {
                int entries = 0;
                try {
                    entries = qMin(int(catalogue.entryNames(kind, type).size()), kMost);
                } catch (const events::CatalogueError &) {
                }
                for (int entry = 0; entry <= entries; ++entry) {
                    try {
                        checkPatterns(catalogue.entryAt(kind, type, entry));
                    } catch (const events::CatalogueError &) {
                    }
                }
            }
        }
    } catch (const events::CatalogueError &) {
    }
    return 0;
}
