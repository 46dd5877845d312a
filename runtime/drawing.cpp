// drawing.cpp - the 320 x 240 RGB565 back buffer and its drawing primitives.
//
// Every text pixel of the game goes through PlotPixel, so it only truncates,
// tests the bounds and stores one value. Lines and boxes convert the colour
// once and clip against the screen before they touch a pixel.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "runtime/runtime.h"
#include "runtime_internal.h"

namespace {

uint16_t Frame[ScreenW * ScreenH];

inline uint16_t PackColour(double colour) {
    // Colours are whole numbers r + 256 g + 65536 b; anything else is taken
    // by its low 24 bits after truncation (two's complement for negatives).
    const uint64_t c = WholeLowBits(colour);
    const uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Coordinates are truncated toward zero and kept within +-2^60, so that every
// sum of the line and box code fits in 64 bits (the line's one product is
// taken in 128). Only ends beyond that are moved, and with them the pixels.
// (Lines and boxes with a NaN coordinate draw nothing and never get here.)
constexpr int64_t CoordLimit = int64_t(1) << 60;

inline int64_t Coord(double v) { return WholeClamped(v, -CoordLimit, CoordLimit, 0); }

// Fills n pixels from dst with one value, four at a time: std::fill on
// 16-bit values is not vectorised at -O2, and boxes and the window fill are
// most of what a game frame writes.
inline void FillRun(uint16_t* dst, int64_t n, uint16_t p) {
    uint64_t four = p * 0x0001000100010001ULL;
    while (n > 0 && (reinterpret_cast<uintptr_t>(dst) & 7) != 0) {
        *dst++ = p;
        --n;
    }
    for (; n >= 4; n -= 4, dst += 4) std::memcpy(dst, &four, sizeof four);
    while (n-- > 0) *dst++ = p;
}

inline void Put(int64_t x, int64_t y, uint16_t p) {
    if (x >= 0 && x < ScreenW && y >= 0 && y < ScreenH) Frame[y * ScreenW + x] = p;
}

}  // namespace

uint16_t* BackBuffer() { return Frame; }

uint16_t ColourToRgb565(double colour) { return PackColour(colour); }

double Rgb565ToColour(uint16_t pixel) {
    uint32_t r5 = pixel >> 11, g6 = (pixel >> 5) & 0x3F, b5 = pixel & 0x1F;
    uint32_t r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
    return r + 256.0 * g + 65536.0 * b;
}

void PlotPixel(double x, double y, double colour) {
    // Truncation toward zero keeps -0.5 on column 0.
    const int64_t px = WholeIndex(x, ScreenW), py = WholeIndex(y, ScreenH);
    if (px < 0 || py < 0) return;
    Frame[py * ScreenW + px] = PackColour(colour);
}

void DrawLineSegment(double x1, double y1, double x2, double y2, double colour) {
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
    const uint16_t p = PackColour(colour);
    int64_t ax = Coord(x1), ay = Coord(y1), bx = Coord(x2), by = Coord(y2);

    // Walk the major axis; the minor coordinate of step i is the ideal line
    // rounded, kept as quotient and remainder of (2 i minor + major) / 2 major
    // so that steps off the screen can be skipped without changing a pixel.
    bool xMajor = std::llabs(bx - ax) >= std::llabs(by - ay);
    int64_t m0 = xMajor ? ax : ay, m1 = xMajor ? bx : by;   // major axis
    int64_t n0 = xMajor ? ay : ax, n1 = xMajor ? by : bx;   // minor axis
    int64_t major = std::llabs(m1 - m0), minor = std::llabs(n1 - n0);
    int64_t ms = m1 >= m0 ? 1 : -1, ns = n1 >= n0 ? 1 : -1;
    int64_t majorLimit = xMajor ? ScreenW : ScreenH;

    if (major == 0) {
        Put(ax, ay, p);
        return;
    }
    // Horizontal and vertical lines (every frame and bevel edge) as clipped runs.
    if (ay == by) {
        if (ay < 0 || ay >= ScreenH) return;
        int64_t left = std::max<int64_t>(std::min(ax, bx), 0);
        int64_t right = std::min<int64_t>(std::max(ax, bx), ScreenW - 1);
        if (left <= right) FillRun(Frame + ay * ScreenW + left, right - left + 1, p);
        return;
    }
    if (ax == bx) {
        if (ax < 0 || ax >= ScreenW) return;
        int64_t top = std::max<int64_t>(std::min(ay, by), 0);
        int64_t bottom = std::min<int64_t>(std::max(ay, by), ScreenH - 1);
        for (int64_t y = top; y <= bottom; ++y) Frame[y * ScreenW + ax] = p;
        return;
    }
    // Steps whose major coordinate lies on the screen.
    int64_t first, last;
    if (ms > 0) {
        first = std::max<int64_t>(0, -m0);
        last = std::min<int64_t>(major, majorLimit - 1 - m0);
    } else {
        first = std::max<int64_t>(0, m0 - (majorLimit - 1));
        last = std::min<int64_t>(major, m0);
    }
    if (first > last) return;

    const int64_t den = 2 * major;
    const __int128 num = __int128(2 * first) * minor + major;
    int64_t q = static_cast<int64_t>(num / den), r = static_cast<int64_t>(num % den);
    for (int64_t i = first; i <= last; ++i) {
        int64_t m = m0 + ms * i, n = n0 + ns * q;
        if (xMajor) Put(m, n, p);
        else Put(n, m, p);
        r += 2 * minor;
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
}

void FillBox(double x, double y, double w, double h, double colour) {
    if (std::isnan(x) || std::isnan(y) || std::isnan(w) || std::isnan(h)) return;
    int64_t x0 = Coord(x), y0 = Coord(y), wi = Coord(w), hi = Coord(h);
    if (wi == 0 || hi == 0) return;
    // A negative size reaches back from the corner: x + w + 1 .. x.
    int64_t left = wi > 0 ? x0 : x0 + wi + 1, right = wi > 0 ? x0 + wi - 1 : x0;
    int64_t top = hi > 0 ? y0 : y0 + hi + 1, bottom = hi > 0 ? y0 + hi - 1 : y0;
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, ScreenW - 1);
    bottom = std::min<int64_t>(bottom, ScreenH - 1);
    if (left > right || top > bottom) return;
    const uint16_t p = PackColour(colour);
    for (int64_t row = top; row <= bottom; ++row)
        FillRun(Frame + row * ScreenW + left, right - left + 1, p);
}

void ClearBackBuffer() { std::memset(Frame, 0, sizeof Frame); }
