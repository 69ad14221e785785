// What the document's reader and writer share: the code-page tables and the
// cheap look at a pugixml handle. Internal to core/document.
#pragma once

#include "core/platform/cp1252.h"

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <unordered_map>

namespace xmldoc {

// Windows-1252 <-> UTF-8 for the bytes above 0x7F, taken from the platform
// codec once so the hot loops need no QString.
struct Cp1252Tables {
    std::array<std::array<char, 4>, 128> utf8{}; // [0] = length
    std::unordered_map<char32_t, char> fromUnicode;

    Cp1252Tables()
    {
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char byte = static_cast<char>(b);
            const QString s = cp1252::decode(QByteArrayView(&byte, 1));
            const QByteArray u = s.toUtf8();
            auto &e = utf8[b - 0x80];
            e[0] = static_cast<char>(u.size());
            for (int i = 0; i < u.size() && i < 3; ++i)
                e[i + 1] = u[i];
            fromUnicode.emplace(s.at(0).unicode(), byte);
        }
    }
};

inline const Cp1252Tables &tables()
{
    static const Cp1252Tables t;
    return t;
}

// pugixml's handles hold one pointer each, but testing or comparing them goes
// through a call into the library; the writer and the look-ups do that for
// every node they pass.
template <typename Handle> const void *handleOf(const Handle &h)
{
    static_assert(sizeof(Handle) == sizeof(void *) && std::is_trivially_copyable_v<Handle>);
    const void *p;
    std::memcpy(&p, &h, sizeof p);
    return p;
}

// Length of the well-formed UTF-8 sequence at s (0 when it is not one).
inline int utf8SequenceLength(const unsigned char *s, const unsigned char *end)
{
    const unsigned char c = s[0];
    if (c < 0x80)
        return 1;
    int len;
    char32_t min;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (end - s < len)
        return 0;
    char32_t cp = c & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace xmldoc
