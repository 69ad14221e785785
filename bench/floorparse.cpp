// The floor of a start-up with a map: a process that only loads the file
// with pugixml and the document's parse flags, then ends.
#include "bench/parseflags.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
        return 2;
    }
    pugi::xml_document doc;
    return doc.load_file(argv[1], bench::kDocumentFlags) ? 0 : 1;
}
