#pragma once
// The compiled-in table, generated at build time from default_objects.tsv.
#include "catalogue/defaultobjects.h"

#include <cstddef>

namespace catalogue::detail {
extern const DefaultObject defaultObjects[];
extern const std::size_t defaultObjectRows;
} // namespace catalogue::detail
