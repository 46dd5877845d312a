// sprites.cpp - the 65536 sprite slots: capture from the back buffer, blit.
//
// A slot holds RGB565 pixels with a mask for the transparent ones. A slot
// without any transparent pixel (a captured screen) is blitted row by row
// with memcpy; the others test the mask per pixel.
#include <algorithm>
#include <cstring>

#include "runtime/runtime.h"
#include "runtime_internal.h"

namespace {

SpriteImage Slots[SpriteSlotCount];

// Captures larger than this in either direction are cut to it.
constexpr int64_t MaxCaptureSide = 4096;

// Corners and sizes are clamped to +-2^30 (NaN to the far left and top),
// where no sum of them can overflow and nothing reaches the screen.
constexpr int64_t CoordLimit = int64_t(1) << 30;

int64_t Coord(double v) { return WholeClamped(v, -CoordLimit, CoordLimit, -CoordLimit); }

}  // namespace

SpriteImage* SpriteSlotAt(SpriteSlot slot) {
    const int64_t k = WholeIndex(slot, SpriteSlotCount);
    return k < 0 ? nullptr : &Slots[k];
}

void StoreSprite(SpriteImage& image, int w, int h, std::vector<uint16_t>&& pixels,
                 std::vector<uint8_t>&& opaque) {
    image.W = w;
    image.H = h;
    image.Pixels = std::move(pixels);
    image.Opaque = std::move(opaque);
    image.AllOpaque = std::all_of(image.Opaque.begin(), image.Opaque.end(),
                                  [](uint8_t o) { return o != 0; });
}

void ClearSprite(SpriteSlot slot) {
    SpriteImage* s = SpriteSlotAt(slot);
    if (!s) return;
    *s = SpriteImage();
}

bool SpriteIsEmpty(SpriteSlot slot) {
    SpriteImage* s = SpriteSlotAt(slot);
    return !s || s->W == 0 || s->H == 0;
}

void SpriteSize(SpriteSlot slot, double& w, double& h) {
    SpriteImage* s = SpriteSlotAt(slot);
    w = s ? s->W : 0;
    h = s ? s->H : 0;
}

double SpritePixel(SpriteSlot slot, double x, double y) {
    SpriteImage* s = SpriteSlotAt(slot);
    if (!s) return -1;
    const int64_t px = WholeIndex(x, s->W), py = WholeIndex(y, s->H);
    if (px < 0 || py < 0) return -1;
    size_t at = static_cast<size_t>(py * s->W + px);
    return s->Opaque[at] ? Rgb565ToColour(s->Pixels[at]) : -1;
}

void BlitSprite(SpriteSlot slot, double x, double y) {
    SpriteImage* s = SpriteSlotAt(slot);
    if (!s || s->W == 0 || s->H == 0) return;
    int64_t x0 = Coord(x), y0 = Coord(y);
    // Part of the sprite that lands on the screen, in sprite coordinates.
    int64_t sx0 = std::max<int64_t>(0, -x0), sy0 = std::max<int64_t>(0, -y0);
    int64_t sx1 = std::min<int64_t>(s->W, ScreenW - x0), sy1 = std::min<int64_t>(s->H, ScreenH - y0);
    if (sx0 >= sx1 || sy0 >= sy1) return;
    uint16_t* frame = BackBuffer();
    const size_t run = static_cast<size_t>(sx1 - sx0);
    for (int64_t sy = sy0; sy < sy1; ++sy) {
        const size_t from = static_cast<size_t>(sy * s->W + sx0);
        uint16_t* to = frame + (y0 + sy) * ScreenW + (x0 + sx0);
        const uint16_t* src = s->Pixels.data() + from;
        if (s->AllOpaque) {
            std::memcpy(to, src, run * sizeof(uint16_t));
            continue;
        }
        const uint8_t* mask = s->Opaque.data() + from;
        for (size_t k = 0; k < run; ++k)
            if (mask[k]) to[k] = src[k];
    }
}

void CaptureScreenToSprite(SpriteSlot slot, double x, double y, double w, double h) {
    SpriteImage* s = SpriteSlotAt(slot);
    if (!s) return;
    int64_t x0 = Coord(x), y0 = Coord(y);
    int64_t cw = std::min(Coord(w), MaxCaptureSide), ch = std::min(Coord(h), MaxCaptureSide);
    if (cw <= 0 || ch <= 0) {
        *s = SpriteImage();
        return;
    }
    // Pixels of the rectangle that lie off the screen stay transparent, so
    // blitting the capture back at (x, y) gives the screen as it was. The
    // slot's storage is reused: the screen is saved this way every frame.
    const size_t count = static_cast<size_t>(cw * ch);
    int64_t cx0 = std::max<int64_t>(0, -x0), cy0 = std::max<int64_t>(0, -y0);
    int64_t cx1 = std::min<int64_t>(cw, ScreenW - x0), cy1 = std::min<int64_t>(ch, ScreenH - y0);
    const bool onScreen = cx0 == 0 && cy0 == 0 && cx1 == cw && cy1 == ch;
    s->W = static_cast<int>(cw);
    s->H = static_cast<int>(ch);
    s->AllOpaque = onScreen;
    s->Pixels.resize(count);
    s->Opaque.resize(count);
    if (!onScreen) {
        std::fill(s->Pixels.begin(), s->Pixels.end(), 0);
        std::fill(s->Opaque.begin(), s->Opaque.end(), 0);
    }
    const uint16_t* frame = BackBuffer();
    for (int64_t cy = cy0; cy < cy1 && cx0 < cx1; ++cy) {
        size_t at = static_cast<size_t>(cy * cw + cx0);
        std::memcpy(s->Pixels.data() + at, frame + (y0 + cy) * ScreenW + (x0 + cx0),
                    static_cast<size_t>(cx1 - cx0) * sizeof(uint16_t));
        std::memset(s->Opaque.data() + at, 1, static_cast<size_t>(cx1 - cx0));
    }
}
