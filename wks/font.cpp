// font.cpp - the 6 x 8 pixel font: loading "PFont.bpa" and drawing text.
//
// Glyphs are plotted pixel by pixel, scaled by whole multiples of the cell
// size. The font holds codes 0 to 127 only; Latin-1 letters are folded onto
// their unaccented glyph before the font array is indexed, and every other
// code from 128 up draws an empty cell of the usual width.
#include <cmath>

#include "on_screen.h"
#include "wks/wks.h"

namespace {

// Glyph for each code 192..255 (0: no glyph, the cell stays empty). The
// multiplication and division signs and the thorns are not folded.
constexpr char Latin1Letters[64] = {
    'A', 'A', 'A', 'A', 'A', 'A', 'A', 'C',  // 192..199  A grave .. C cedilla
    'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',  // 200..207
    'D', 'N', 'O', 'O', 'O', 'O', 'O', 0,    // 208..215  Eth, N tilde, O.., times
    'O', 'U', 'U', 'U', 'U', 'Y', 0,   's',  // 216..223  O slash .. Thorn, sharp s
    'a', 'a', 'a', 'a', 'a', 'a', 'a', 'c',  // 224..231
    'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',  // 232..239
    'd', 'n', 'o', 'o', 'o', 'o', 'o', 0,    // 240..247  eth, n tilde, o.., divide
    'o', 'u', 'u', 'u', 'u', 'y', 0,   'y',  // 248..255  o slash .. thorn, y diaeresis
};

// FoldLatin1 on a whole code 0..255.
int FoldCode(int code) {
    if (code < FontGlyphs) return code;
    if (code >= 192) {
        const char folded = Latin1Letters[code - 192];
        return folded ? folded : -1;
    }
    return -1;
}

using wks_detail::PixelSteps;
using wks_detail::PixelSpan;

}  // namespace

double FoldLatin1(double code) {
    return code > -1.0 && code < 256 ? FoldCode(static_cast<int>(code)) : -1;
}

double LoadPixelFont() {
    OpenChannel(1, "PFont.bpa", 1);
    for (double g = 0; g < FontGlyphs; g += 1)
        for (double c = 0; c < GlyphColumns; c += 1)
            for (double r = 0; r < GlyphRows; r += 1) {
                double v = 0;
                ReadChannelByte(1, v);
                ElementAt(PixelFont, g, c, r) = v;
            }
    CloseChannel(1);
    return 0;
}

double DrawGlyph(const RtString& ch, double x, double y, double w, double h,
                 double italic, double underline, double colour) {
    const double sx = std::trunc(w / 6);
    const double sy = std::trunc(h / 8);
    const double glyph = FoldCode(static_cast<int>(CodeOfFirstChar(ch)));
    const bool slanted = italic == 1;
    const bool underlined = underline == 1 && sy >= 1;
    for (double col = 0; col < GlyphColumns; col += 1) {
        const double cellX = x + col * sx;
        if (glyph >= 0) {
            for (double row = 0; row < GlyphRows; row += 1) {
                if (ElementAt(PixelFont, glyph, col, row) != 1) continue;
                // Not truncated here: PlotPixel truncates the final coordinate.
                const double left = slanted ? cellX + sx * (4 - row / 2) : cellX;
                const double top = y + row * sy;
                // Of the block's sx x sy pixels, the columns i and rows j on
                // the screen: a huge scale costs no more than the screen.
                const PixelSpan across = PixelSteps(left, sx - 1, ScreenW);
                const PixelSpan down = PixelSteps(top, sy - 1, ScreenH);
                for (int a = 0; a < across.Steps.Count; ++a)
                    for (int b = 0; b < down.Steps.Count; ++b) PlotPixel(across.At(a), down.At(b), colour);
            }
        }
        if (underlined) {
            // One pixel high whatever sy is, two rows below row 7's first
            // line; a cell too low for the glyph gets no underline either.
            const PixelSpan across = PixelSteps(cellX, sx - 1, ScreenW);
            for (int a = 0; a < across.Steps.Count; ++a) PlotPixel(across.At(a), y + 7 * sy + 2, colour);
        }
    }
    return 0;
}

double DrawText(const RtString& s, double x, double y, double w, double h,
                double shadow, double italic, double underline, double colour) {
    const double sx = std::trunc(w / 6);
    const double n = StringLength(s);
    for (double i = 0; i < n; i += 1) {
        const RtString ch = Substring(s, i, 1);
        const double cx = x + i * 6 * sx;
        if (shadow != 0) DrawGlyph(ch, cx + 1, y + 1, w, h, italic, underline, Colour::Black);
        DrawGlyph(ch, cx, y, w, h, italic, underline, colour);
    }
    return 0;
}
