// Any bytes through the RTF reader. Whatever it reads must write and read
// back to itself once the writer has had it (characters outside Windows-1252
// and runs that then look alike settle in the first round).
#include "core/platform/rtf.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const rtf::CharFormat defaults{0xC0C0C0, false, 16, QStringLiteral("MS Sans Serif")};
    const rtf::RichText first = rtf::read(QByteArrayView(data, static_cast<qsizetype>(size)), defaults);
    const QByteArray written = rtf::write(first);
    const rtf::RichText second = rtf::read(written, defaults);
    const QByteArray again = rtf::write(second);
    if (rtf::read(again, defaults) != second || rtf::write(rtf::read(again, defaults)) != again) {
        std::fprintf(stderr, "written text does not read back\n--- written ---\n%.*s\n--- again ---\n%.*s\n",
                     int(written.size()), written.constData(), int(again.size()), again.constData());
        std::abort();
    }
    return 0;
}
