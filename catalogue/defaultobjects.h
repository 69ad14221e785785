#pragma once
// The default-object catalogue: the game's default objects in their fixed
// order, three blocks by MOD ("TSR", "VRH", "RQ4"), each opened by its "null"
// row. Rows are kept exactly as the game lists them, duplicates included.

#include <cstddef>
#include <string_view>

namespace catalogue {

struct DefaultObject {
    std::string_view description;
    std::string_view mod;
    std::string_view typeId;   // decimal text
    std::string_view category; // project element name: "STATIC", "DYNAMIC", ...
};

// Number of rows (3758).
std::size_t defaultObjectCount();

// Row by its place in the table, counted from 0; row < defaultObjectCount().
const DefaultObject &defaultObject(std::size_t row);

// The first row of the mod's block whose type id is typeId (exact texts), or
// -1. The index behind it is built on first use.
int findDefaultObject(std::string_view mod, std::string_view typeId);

} // namespace catalogue
