// make_font.cpp - writes the game's pixel font "PFont.bpa" from glyphs.txt.
//
// Usage: plv_make_font <glyphs.txt> <PFont.bpa>
// The source holds one block per character: a line "glyph <code> <name>"
// followed by 8 rows of 6 pixels ('#' set, '.' clear); lines starting with
// ';' and blank lines between blocks are ignored. The output is 128 glyphs
// of 6 columns of 8 bytes (column-major, top row first), one byte per pixel,
// 1 for a set pixel: 6144 bytes, no header. Every printable code 32..126
// must be defined exactly once; anything malformed stops the build.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int GlyphCount = 128;
constexpr int Columns = 6;
constexpr int Rows = 8;
constexpr int FileSize = GlyphCount * Columns * Rows;

[[noreturn]] void Fail(const std::string& source, int line, const std::string& what) {
    std::cerr << source << ":" << line << ": " << what << "\n";
    std::exit(1);
}

bool Skippable(const std::string& line) {
    return line.empty() || line[0] == ';';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: plv_make_font <glyphs.txt> <PFont.bpa>\n";
        return 2;
    }
    const std::string source = argv[1];
    std::ifstream in(source);
    if (!in) {
        std::cerr << source << ": cannot open\n";
        return 1;
    }

    std::vector<unsigned char> font(FileSize, 0);
    std::vector<bool> defined(GlyphCount, false);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Skippable(line)) continue;

        std::istringstream header(line);
        std::string keyword;
        int code = -1;
        if (!(header >> keyword >> code) || keyword != "glyph")
            Fail(source, lineNo, "expected 'glyph <code> <name>'");
        if (code < 0 || code >= GlyphCount) Fail(source, lineNo, "code outside 0..127");
        if (defined[code]) Fail(source, lineNo, "code " + std::to_string(code) + " defined twice");
        defined[code] = true;

        for (int r = 0; r < Rows; ++r) {
            if (!std::getline(in, line)) Fail(source, lineNo, "glyph ends before its 8th row");
            ++lineNo;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() != Columns) Fail(source, lineNo, "a row has exactly 6 pixels");
            for (int c = 0; c < Columns; ++c) {
                if (line[c] != '#' && line[c] != '.')
                    Fail(source, lineNo, "pixels are '#' or '.'");
                font[48 * code + 8 * c + r] = line[c] == '#' ? 1 : 0;
            }
        }
    }
    for (int code = 32; code <= 126; ++code)
        if (!defined[code]) Fail(source, lineNo, "printable code " + std::to_string(code) + " missing");

    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    const bool ok = std::fwrite(font.data(), 1, font.size(), out) == font.size();
    if (std::fclose(out) != 0 || !ok) {
        std::cerr << argv[2] << ": write failed\n";
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
