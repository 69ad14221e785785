// Build-time tool: turns default_objects.tsv into a C++ source holding the
// table as one constant array, so the program carries it without a file.
// Usage: gen_default_objects <in.tsv> <out.cpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A string view of text with its length spelled out, so the table is a
// constant the compiler lays down without running code; every byte outside
// printable ASCII, and the quote and backslash, is written as an octal escape.
std::string literal(const std::string &text)
{
    std::string out = "std::string_view{\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
            out += char(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        }
    }
    return out + "\", " + std::to_string(text.size()) + "}";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: gen_default_objects <in.tsv> <out.cpp>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::ostringstream body;
    std::string line;
    std::size_t lineNo = 0, rows = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (lineNo == 1)
            continue; // column names
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        if (fields.size() != 4) {
            std::cerr << argv[1] << ":" << lineNo << ": expected 4 tab-separated fields, found " << fields.size()
                      << "\n";
            return 1;
        }
        body << "    {" << literal(fields[0]) << ", " << literal(fields[1]) << ", " << literal(fields[2]) << ", "
             << literal(fields[3]) << "},\n";
        ++rows;
    }
    if (rows == 0) {
        std::cerr << argv[1] << ": no rows\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "// Generated from default_objects.tsv by gen_default_objects; do not edit.\n"
        << "#include \"catalogue/defaultobjects_data.h\"\n\n"
        << "namespace catalogue::detail {\n\n"
        << "extern constexpr DefaultObject defaultObjects[] = {\n"
        << body.str() << "};\n\n"
        << "extern constexpr std::size_t defaultObjectRows = " << rows << ";\n\n"
        << "} // namespace catalogue::detail\n";
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
