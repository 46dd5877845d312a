// window_scaler_test.cpp - the desktop window's picture: where the screen
// lies in windows of several sizes, the mouse's way back to screen pixels,
// the colours the window shows, and the painted pixels against a plain
// nearest-pixel enlargement.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "window_scaler.h"

namespace {

struct Size {
    int W, H;
    PicturePlace Place;   // where the picture must lie
};

// The whole factor that fits, centred; a window below the screen's size
// (smaller than a window manager lets it become) shows the middle at 1.
const Size Sizes[] = {
    {960, 720, {0, 0, 3}},     {1000, 750, {20, 15, 3}}, {641, 481, {0, 0, 2}},
    {639, 480, {159, 120, 1}}, {320, 240, {0, 0, 1}},    {700, 300, {190, 30, 1}},
    {333, 999, {6, 379, 1}},   {1920, 1080, {320, 60, 4}}, {200, 150, {-60, -45, 1}},
};

TEST(WindowScalerTest, PicturePlaceAtEverySize) {
    for (const Size& s : Sizes) {
        const PicturePlace p = PlacePicture(s.W, s.H);
        EXPECT_EQ(p.X, s.Place.X) << s.W << " x " << s.H;
        EXPECT_EQ(p.Y, s.Place.Y) << s.W << " x " << s.H;
        EXPECT_EQ(p.Scale, s.Place.Scale) << s.W << " x " << s.H;
    }
}

// Every window pixel of a screen pixel's block maps back to that screen
// pixel; the pixels just outside the picture map outside the screen.
TEST(WindowScalerTest, MouseMapsBackToTheScreenPixelUnderIt) {
    const int points[][2] = {{0, 0}, {319, 239}, {100, 50}, {5, 200}};
    for (const Size& s : Sizes) {
        const PicturePlace p = PlacePicture(s.W, s.H);
        for (const auto& pt : points)
            for (int d = 0; d < p.Scale; ++d) {
                double sx = -1, sy = -1;
                WindowToScreen(p, p.X + pt[0] * p.Scale + d, p.Y + pt[1] * p.Scale + d, sx, sy);
                EXPECT_EQ(static_cast<int>(sx), pt[0]) << s.W << " x " << s.H;
                EXPECT_EQ(static_cast<int>(sy), pt[1]) << s.W << " x " << s.H;
            }
        double sx = 0, sy = 0;
        WindowToScreen(p, p.X - 1, p.Y - 1, sx, sy);
        EXPECT_LT(sx, 0);
        EXPECT_LT(sy, 0);
        WindowToScreen(p, p.X + ScreenW * p.Scale, p.Y + ScreenH * p.Scale, sx, sy);
        EXPECT_GE(sx, ScreenW);
        EXPECT_GE(sy, ScreenH);
    }
}

// The 8-bit channel values that a 24-bit window showed for each RGB565
// channel value when the frame went through the OpenGL renderer, read back
// from the window.
const uint8_t ShownRed[32] = {0,   8,   16,  24,  32,  41,  49,  57,  65,  74,  82,
                              90,  98,  106, 115, 123, 131, 139, 148, 156, 164, 172,
                              180, 189, 197, 205, 213, 222, 230, 238, 246, 255};
const uint8_t ShownGreen[64] = {0,   4,   8,   12,  16,  20,  24,  28,  32,  36,  40,  44,  48,
                                52,  56,  60,  64,  68,  72,  76,  80,  84,  88,  92,  97,  101,
                                105, 109, 113, 117, 121, 125, 129, 133, 137, 141, 145, 149, 153,
                                157, 161, 165, 169, 173, 177, 181, 185, 189, 194, 198, 202, 206,
                                210, 214, 218, 222, 226, 230, 234, 238, 242, 246, 250, 254};

TEST(WindowScalerTest, ColoursAsTheRendererShowedThem) {
    const PixelLayout xrgb = MakePixelLayout(4, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    for (unsigned v = 0; v < 32; ++v) {
        EXPECT_EQ(WindowPixel(xrgb, static_cast<uint16_t>(v << 11)), uint32_t(ShownRed[v]) << 16) << v;
        EXPECT_EQ(WindowPixel(xrgb, static_cast<uint16_t>(v)), uint32_t(ShownRed[v])) << v;   // blue alike
    }
    for (unsigned v = 0; v < 64; ++v)
        EXPECT_EQ(WindowPixel(xrgb, static_cast<uint16_t>(v << 5)), uint32_t(ShownGreen[v]) << 8) << v;

    // Other channel orders and an alpha channel, which is always opaque.
    const PixelLayout abgr = MakePixelLayout(4, 0x0000FF, 0x00FF00, 0xFF0000, 0xFF000000);
    EXPECT_EQ(WindowPixel(abgr, 0xF800), 0xFF0000FFu);
    EXPECT_EQ(WindowPixel(abgr, 0x0000), 0xFF000000u);

    // A 16-bit window shows the frame's own values.
    const PixelLayout rgb565 = MakePixelLayout(2, 0xF800, 0x07E0, 0x001F, 0);
    for (unsigned p = 0; p < 65536; p += 7) EXPECT_EQ(WindowPixel(rgb565, static_cast<uint16_t>(p)), p);
}

// A frame whose every pixel differs from its neighbours.
std::vector<uint16_t> TestFrame() {
    std::vector<uint16_t> frame(ScreenW * ScreenH);
    for (int i = 0; i < ScreenW * ScreenH; ++i) frame[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
    return frame;
}

uint32_t ReadPixel(const std::vector<uint8_t>& buffer, int pitch, int bytes, int x, int y) {
    uint32_t v = 0;
    for (int k = 0; k < bytes; ++k) v |= uint32_t(buffer[y * pitch + x * bytes + k]) << (8 * k);
    return v;
}

// The window as a plain nearest-pixel enlargement paints it.
uint32_t ExpectedPixel(const std::vector<uint16_t>& frame, const PicturePlace& p, const PixelLayout& l, int x, int y) {
    const int sx = (x - p.X) >= 0 ? (x - p.X) / p.Scale : -1;
    const int sy = (y - p.Y) >= 0 ? (y - p.Y) / p.Scale : -1;
    if (sx < 0 || sy < 0 || sx >= ScreenW || sy >= ScreenH) return l.Alpha;   // black
    return WindowPixel(l, frame[sy * ScreenW + sx]);
}

TEST(WindowScalerTest, PaintsTheNearestPixelEnlargementOnBlack) {
    const std::vector<uint16_t> frame = TestFrame();
    const PixelLayout layouts[] = {MakePixelLayout(4, 0xFF0000, 0x00FF00, 0x0000FF, 0),
                                   MakePixelLayout(3, 0xFF0000, 0x00FF00, 0x0000FF, 0),
                                   MakePixelLayout(2, 0xF800, 0x07E0, 0x001F, 0)};
    for (const PixelLayout& l : layouts)
        for (const Size& s : Sizes) {
            const int pitch = s.W * l.BytesPerPixel + 12;   // rows padded, as surfaces may be
            std::vector<uint8_t> buffer(static_cast<size_t>(pitch) * s.H, 0xAB);
            const WindowPixels out{buffer.data(), s.W, s.H, pitch};
            const PicturePlace p = PlacePicture(s.W, s.H);
            PaintBorder(out, p, l);
            PaintRows(frame.data(), 0, ScreenH, out, p, l);
            int wrong = 0;
            for (int y = 0; y < s.H; ++y)
                for (int x = 0; x < s.W; ++x)
                    if (ReadPixel(buffer, pitch, l.BytesPerPixel, x, y) != ExpectedPixel(frame, p, l, x, y)) ++wrong;
            EXPECT_EQ(wrong, 0) << s.W << " x " << s.H << ", " << l.BytesPerPixel << " bytes a pixel";
            // The padding at the end of each row stays untouched.
            for (int y = 0; y < s.H; ++y) EXPECT_EQ(buffer[y * pitch + pitch - 1], 0xAB);
        }
}

// Only the window rows of the screen rows asked for change.
TEST(WindowScalerTest, PaintsOnlyTheRowsAskedFor) {
    const std::vector<uint16_t> frame = TestFrame();
    const PixelLayout l = MakePixelLayout(4, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    const int w = 1000, h = 750, pitch = w * 4;
    std::vector<uint8_t> buffer(static_cast<size_t>(pitch) * h, 0xAB);
    const PicturePlace p = PlacePicture(w, h);
    PaintRows(frame.data(), 100, 103, WindowPixels{buffer.data(), w, h, pitch}, p, l);
    for (int y = 0; y < h; ++y) {
        const bool inBand = y >= p.Y + 100 * p.Scale && y < p.Y + 103 * p.Scale;
        for (int x = 0; x < w; ++x) {
            const bool inPicture = x >= p.X && x < p.X + ScreenW * p.Scale;
            const uint32_t got = ReadPixel(buffer, pitch, 4, x, y);
            if (inBand && inPicture)
                ASSERT_EQ(got, ExpectedPixel(frame, p, l, x, y)) << x << ", " << y;
            else
                ASSERT_EQ(got, 0xABABABABu) << x << ", " << y;
        }
    }
}

}  // namespace
