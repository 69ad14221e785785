#include "catalogue/defaultobjects.h"

#include "catalogue/defaultobjects_data.h"

#include <cassert>
#include <string>
#include <unordered_map>

namespace catalogue {

std::size_t defaultObjectCount()
{
    return detail::defaultObjectRows;
}

const DefaultObject &defaultObject(std::size_t row)
{
    assert(row < detail::defaultObjectRows);
    return detail::defaultObjects[row];
}

int findDefaultObject(std::string_view mod, std::string_view typeId)
{
    // Key "mod<TAB>type id"; a tab stands in no MOD or type id text.
    static const std::unordered_map<std::string, int> index = [] {
        std::unordered_map<std::string, int> map;
        map.reserve(detail::defaultObjectRows);
        for (std::size_t i = 0; i < detail::defaultObjectRows; ++i) {
            const DefaultObject &row = detail::defaultObjects[i];
            std::string key(row.mod);
            key += '\t';
            key += row.typeId;
            map.emplace(std::move(key), int(i)); // keeps the first of equal type ids
        }
        return map;
    }();
    std::string key(mod);
    key += '\t';
    key += typeId;
    const auto found = index.find(key);
    return found == index.end() ? -1 : found->second;
}

} // namespace catalogue
