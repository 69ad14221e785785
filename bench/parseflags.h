#pragma once
// The flags the project document parses with, for the benchmarks' bare
// pugixml sides: they keep the file's layout as the document does.

#include <pugixml.hpp>

namespace bench {

constexpr unsigned kDocumentFlags = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration
                                    | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

} // namespace bench
