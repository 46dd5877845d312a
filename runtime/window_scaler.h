// window_scaler.h - the desktop window's picture, without SDL: where the
// 320 x 240 screen lies in a window of any size, how a window point maps back
// to a screen point, and the writing of the screen's RGB565 rows, enlarged,
// straight into the window's pixels.
//
// The screen is enlarged by the largest whole factor that fits and centred on
// black; a window smaller than the screen shows the middle of it at factor 1.
// Each screen pixel becomes a factor x factor block. Pixel layouts are packed
// ones of 2 to 4 bytes (every X visual of 15 bits or more), described by their
// channel masks; palettes are not handled.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "runtime/runtime.h"

// The screen inside the window: its top left corner in window pixels (it may
// be negative) and the whole enlargement factor.
struct PicturePlace {
    int X = 0, Y = 0;
    int Scale = 1;
};

inline PicturePlace PlacePicture(int windowW, int windowH) {
    PicturePlace p;
    p.Scale = std::max(1, std::min(windowW / ScreenW, windowH / ScreenH));
    p.X = (windowW - ScreenW * p.Scale) / 2;
    p.Y = (windowH - ScreenH * p.Scale) / 2;
    return p;
}

// A window point to screen coordinates; outside the picture it lies outside
// 0..319 / 0..239.
inline void WindowToScreen(const PicturePlace& p, double wx, double wy, double& sx, double& sy) {
    sx = (wx - p.X) / p.Scale;
    sy = (wy - p.Y) / p.Scale;
}

// One RGB565 channel widened to 8 bits, the way the window showed it when the
// picture went through OpenGL (Mesa's software rasteriser): the 5-bit
// channels as v * 255 / 31 rounded down, the 6-bit one 4 per step with one
// more from 24 and two more from 48 (63 shows as 254).
constexpr uint8_t Widen5(unsigned v) { return static_cast<uint8_t>(v * 255 / 31); }
constexpr uint8_t Widen6(unsigned v) { return static_cast<uint8_t>(v * 4 + v / 24); }

// A window pixel layout: bytes per pixel and, for every value of each RGB565
// channel, its bits in the window's pixel.
struct PixelLayout {
    int BytesPerPixel = 4;
    uint32_t Red[32] = {}, Green[64] = {}, Blue[32] = {};
    uint32_t Alpha = 0;   // always set: opaque
};

// An 8-bit channel value placed under a channel mask, as SDL_MapRGB does.
inline uint32_t PlaceChannel(uint8_t value, uint32_t mask) {
    if (!mask) return 0;
    int shift = 0, bits = 0;
    while (!((mask >> shift) & 1)) ++shift;
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1)) ++bits;
    uint32_t v = bits >= 8 ? uint32_t(value) << (bits - 8) : uint32_t(value) >> (8 - bits);
    return (v << shift) & mask;
}

inline PixelLayout MakePixelLayout(int bytesPerPixel, uint32_t rmask, uint32_t gmask, uint32_t bmask,
                                   uint32_t amask) {
    PixelLayout l;
    l.BytesPerPixel = bytesPerPixel;
    for (unsigned v = 0; v < 32; ++v) {
        l.Red[v] = PlaceChannel(Widen5(v), rmask);
        l.Blue[v] = PlaceChannel(Widen5(v), bmask);
    }
    for (unsigned v = 0; v < 64; ++v) l.Green[v] = PlaceChannel(Widen6(v), gmask);
    l.Alpha = amask;
    return l;
}

inline uint32_t WindowPixel(const PixelLayout& l, uint16_t p) {
    return l.Red[p >> 11] | l.Green[(p >> 5) & 63] | l.Blue[p & 31] | l.Alpha;
}

// A window's pixels: w x h, pitch bytes from one row to the next.
struct WindowPixels {
    uint8_t* Pixels = nullptr;
    int W = 0, H = 0, Pitch = 0;
};

namespace window_scaler_detail {

template <int Bytes>
inline void Store(uint8_t* at, uint32_t value) {
    if constexpr (Bytes == 4) {
        std::memcpy(at, &value, 4);
    } else if constexpr (Bytes == 2) {
        const uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(at, &v, 2);
    } else {   // 3 bytes, lowest first
        for (int k = 0; k < Bytes; ++k) at[k] = static_cast<uint8_t>(value >> (8 * k));
    }
}

template <int Bytes>
void PaintRowsAs(const uint16_t* frame, int firstRow, int endRow, const WindowPixels& out, const PicturePlace& p,
                 const PixelLayout& l) {
    const int s = p.Scale;
    // The window columns that show the picture.
    const int left = std::max(p.X, 0), right = std::min(p.X + ScreenW * s, out.W);
    if (left >= right) return;
    const size_t rowBytes = static_cast<size_t>(right - left) * Bytes;
    for (int sy = std::max(firstRow, 0); sy < std::min(endRow, ScreenH); ++sy) {
        const int y0 = p.Y + sy * s;
        const int y1 = std::max(y0, 0), y2 = std::min(y0 + s, out.H);
        if (y1 >= y2) continue;
        const uint16_t* source = frame + sy * ScreenW;
        uint8_t* first = out.Pixels + static_cast<ptrdiff_t>(y1) * out.Pitch + static_cast<ptrdiff_t>(left) * Bytes;
        uint8_t* at = first;
        // Screen column sx covers window columns blockEnd - s .. blockEnd - 1.
        int sx = (left - p.X) / s, blockEnd = p.X + (sx + 1) * s;
        for (int x = left; x < right; ++sx, blockEnd += s) {
            const int runEnd = std::min(blockEnd, right);
            const uint32_t value = WindowPixel(l, source[sx]);
            for (; x < runEnd; ++x, at += Bytes) Store<Bytes>(at, value);
        }
        for (int y = y1 + 1; y < y2; ++y)
            std::memcpy(out.Pixels + static_cast<ptrdiff_t>(y) * out.Pitch + static_cast<ptrdiff_t>(left) * Bytes, first,
                        rowBytes);
    }
}

template <int Bytes>
void PaintBorderAs(const WindowPixels& out, const PicturePlace& p, const PixelLayout& l) {
    const int top = std::clamp(p.Y, 0, out.H), bottom = std::clamp(p.Y + ScreenH * p.Scale, 0, out.H);
    const int left = std::clamp(p.X, 0, out.W), right = std::clamp(p.X + ScreenW * p.Scale, 0, out.W);
    auto fill = [&](int y, int x1, int x2) {
        uint8_t* row = out.Pixels + static_cast<ptrdiff_t>(y) * out.Pitch;
        for (int x = x1; x < x2; ++x) Store<Bytes>(row + x * Bytes, l.Alpha);
    };
    for (int y = 0; y < out.H; ++y) {
        if (y < top || y >= bottom) {
            fill(y, 0, out.W);
        } else {
            fill(y, 0, left);
            fill(y, right, out.W);
        }
    }
}

}  // namespace window_scaler_detail

// Paints the black around the picture.
inline void PaintBorder(const WindowPixels& out, const PicturePlace& p, const PixelLayout& l) {
    using namespace window_scaler_detail;
    switch (l.BytesPerPixel) {
    case 4: PaintBorderAs<4>(out, p, l); break;
    case 3: PaintBorderAs<3>(out, p, l); break;
    case 2: PaintBorderAs<2>(out, p, l); break;
    default: break;
    }
}

// Writes screen rows firstRow..endRow-1 of the frame, enlarged, into the
// window; what falls outside the window is left out.
inline void PaintRows(const uint16_t* frame, int firstRow, int endRow, const WindowPixels& out,
                      const PicturePlace& p, const PixelLayout& l) {
    using namespace window_scaler_detail;
    switch (l.BytesPerPixel) {
    case 4: PaintRowsAs<4>(frame, firstRow, endRow, out, p, l); break;
    case 3: PaintRowsAs<3>(frame, firstRow, endRow, out, p, l); break;
    case 2: PaintRowsAs<2>(frame, firstRow, endRow, out, p, l); break;
    default: break;
    }
}
