// pictures.h - what the tests read off the screen: copies of the back buffer
// and of the presented frame, PNG files, and the comparison with reference
// screenshots.
#pragma once

#include <png.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace plv_test {

// ---------------------------------------------------------------------------
// The screen
// ---------------------------------------------------------------------------

// A copy of the whole 320 x 240 screen, RGB565, row by row.
using ScreenCopy = std::vector<uint16_t>;

ScreenCopy CopyBack();        // the back buffer as drawn so far
ScreenCopy CopyPresented();   // the last presented frame

inline uint16_t BackPixel(int x, int y) { return BackBuffer()[y * ScreenW + x]; }
// True when the pixel shows this colour (compared as RGB565).
inline bool BackIs(int x, int y, double colour) { return BackPixel(x, y) == ColourToRgb565(colour); }
inline bool CopyIs(const ScreenCopy& s, int x, int y, double colour) {
    return s[y * ScreenW + x] == ColourToRgb565(colour);
}
// A colour as the screen shows it: through RGB565 and back.
inline double Shown(double colour) { return Rgb565ToColour(ColourToRgb565(colour)); }

inline void FillScreen(double colour) { FillBox(0, 0, ScreenW, ScreenH, colour); }

// Share of the opaque pixels of a slot that the presented frame shows at (x0, y0).
double SpriteShownAt(double slot, double x0, double y0);

// Draws the expected picture into the back buffer (which the runtime clears
// after the frame hook anyway) and compares the box (x1..x2, y1..y2) with the
// presented frame.
bool RegionShows(int x1, int y1, int x2, int y2, const std::function<void()>& draw);

// ---------------------------------------------------------------------------
// PNG files
// ---------------------------------------------------------------------------

// A picture of 8-bit RGBA pixels, row by row.
struct PngImage {
    int W = 0, H = 0;
    std::vector<uint8_t> Rgba;
};

bool ReadPng(const std::string& path, PngImage& out);
bool WritePng(const std::string& path, const PngImage& image);   // as RGB, alpha left out

// A PNG file in any of libpng's layouts, for the picture loader's tests.
struct PngFile {
    int W, H;
    int ColourType;              // PNG_COLOR_TYPE_*
    int Depth;                   // bits per sample
    std::vector<uint8_t> Data;   // packed rows, as libpng takes them
    std::vector<png_color> Palette;
    std::vector<uint8_t> Trns;   // palette alphas
    bool Interlaced = false;
    std::vector<png_color_16> Key = {};   // grey or RGB colour key (tRNS)
};

// Writes the file with libpng; false on failure.
bool WritePngFile(const std::string& path, const PngFile& file);

// The screen in the colours the runtime shows (Rgb565ToColour), opaque.
PngImage ImageOf(const ScreenCopy& screen);
// Every pixel as a factor x factor block (nearest neighbour).
PngImage Enlarged(const PngImage& image, int factor);
// One pixel per factor x factor block; false when a block is not one colour,
// that is when the picture is not an enlargement by whole pixels.
bool Shrunk(const PngImage& image, int factor, PngImage& out);

// ---------------------------------------------------------------------------
// Reference screenshots
// ---------------------------------------------------------------------------

// True when PLV_UPDATE_REFERENCES=1: the references are written anew from
// what is drawn now instead of compared.
bool UpdatingReferences();

// Compares the screen, pixel for pixel, with the PNG at `path`, which holds it
// enlarged `factor` times. On a difference the screen is written as
// <name>.actual.png, in the folder the test program started in, for a look.
// When updating, the PNG is written instead.
void ExpectMatchesReference(const ScreenCopy& screen, const std::string& path, int factor = 1);

}  // namespace plv_test
