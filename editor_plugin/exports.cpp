// The library's outer surface: the three functions a level editor looks up.
// Nothing else leaves the library (see brennik.map).

#include "editor_plugin/extension.h"
#include "editor_plugin/morlextension.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string_view>

#define BRENNIK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The names of the classes the library offers, each followed by a bar.
constexpr std::u16string_view kClassText = u"MORL_EXTENSION_CLASS|";

} // namespace

BRENNIK_EXPORT std::int32_t QUENX_GetClasses(char16_t **classes, std::int32_t *length)
{
    if (!classes || !length)
        return 0;
    *length = 0;
    *classes = nullptr;
    const std::size_t n = kClassText.size();
    auto *block = static_cast<char16_t *>(std::calloc(n + 1, sizeof(char16_t)));
    if (!block)
        return 0;
    std::copy(kClassText.begin(), kClassText.end(), block);
    std::replace(block, block + n, u'|', u'\0');
    *classes = block;
    *length = static_cast<std::int32_t>(n);
    return static_cast<std::int32_t>(n);
}

BRENNIK_EXPORT std::uint32_t QUENX_GetVersion()
{
    return 0x01000000u;
}

BRENNIK_EXPORT std::uint32_t QUENX_QueryInterface(const char16_t *id, void **place)
{
    if (!id || std::u16string_view(id) != std::u16string_view(MORL_EXTENSION_INTF)) {
        if (place)
            *place = nullptr;
        return morl::E_NOINTERFACE;
    }
    if (!place)
        return morl::E_NOINTERFACE;
    auto *extension = new (std::nothrow) brennik::PopulationExtension;
    if (!extension)
        return morl::E_OUTOFMEMORY;
    return static_cast<MorlExtension *>(extension)->QueryInterface(id, place);
}
