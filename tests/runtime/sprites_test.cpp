// sprites_test.cpp - capture, blit, clipping and transparency of sprite slots.
#include <gtest/gtest.h>

#include "runtime/headless.h"
#include "runtime/runtime.h"
#include "support/pictures.h"

namespace {

using plv_test::BackPixel;

// Colours hold red in the lowest byte, then green, then blue: 65535 is 0x00FFFF and reads back
// from the 16-bit buffer as 0xFFE0, 16711680 is 0xFF0000 and reads back as 0x001F.
constexpr double Yellow = 65535;
constexpr double Blue = 16711680;

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        ClearBackBuffer();
        // Empties the slots used below, so that no test depends on an earlier capture;
        // EmptyAndInvalidSlotsDrawNothing needs 0 and 65535 empty.
        for (double slot : {0.0, 1.0, 7.0, 100.0, 65535.0}) ClearSprite(slot);
    }
};

TEST_F(SpriteTest, CaptureThenBlitReproducesTheScreen) {
    // Multiplying by 257 copies a value below 256 into the two lowest bytes: pixel (5, 5) gets (35
    // + 65) * 257 = 25700 = 0x6464.
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x) PlotPixel(x, y, (x * 7 + y * 13) * 257);
    std::vector<uint16_t> before(BackBuffer(), BackBuffer() + ScreenW * ScreenH);
    CaptureScreenToSprite(100, 0, 0, 320, 240);
    double w = 0, h = 0;
    SpriteSize(100, w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    // Without this clear the comparison would pass even if the blit drew nothing.
    ClearBackBuffer();
    BlitSprite(100, 0, 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), BackBuffer()));
    // The capture is a copy: drawing afterwards does not change the slot.
    FillBox(0, 0, 320, 240, Blue);
    EXPECT_EQ(ColourToRgb565(SpritePixel(100, 5, 5)), before[5 * ScreenW + 5]);
}

TEST_F(SpriteTest, BlitIsClippedAtEveryEdge) {
    FillBox(0, 0, 10, 6, Yellow);
    CaptureScreenToSprite(1, 0, 0, 10, 6);
    struct Case {
        double x, y;
        int left, top, right, bottom;   // inclusive; left > right: nothing
    };
    // The 10 by 6 picture at (-4, -2) spans columns -4 to 5 and rows -2 to 3, which leaves 0 to 5
    // and 0 to 3 on the screen.
    const Case cases[] = {
        {100, 100, 100, 100, 109, 105},
        {-4, -2, 0, 0, 5, 3},
        {315, 236, 315, 236, 319, 239},
        {-10, 0, 1, 0, 0, 0},         // just off the left
        {320, 0, 1, 0, 0, 0},
        {0, 240, 1, 0, 0, 0},
        {0, -6, 1, 0, 0, 0},
        {100.8, 100.8, 100, 100, 109, 105},   // truncated
        {-1e12, 1e12, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ClearBackBuffer();
        BlitSprite(1, c.x, c.y);
        int lit = 0;
        for (int y = 0; y < ScreenH; ++y)
            for (int x = 0; x < ScreenW; ++x) {
                // With left 1 and right 0 this is false for every pixel, so the whole buffer must
                // stay black.
                bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                EXPECT_EQ(BackPixel(x, y), inside ? 0xFFE0 : 0) << x << "," << y << " blit at " << c.x << "," << c.y;
                lit += BackPixel(x, y) != 0;
            }
        if (c.left > c.right) {
            EXPECT_EQ(lit, 0);
        }
    }
}

TEST_F(SpriteTest, TransparentPixelsAreSkipped) {
    // A capture that reaches off the screen holds transparent pixels there.
    FillBox(0, 0, 3, 3, Yellow);
    CaptureScreenToSprite(7, -2, -2, 5, 5);
    // Sprite pixel (x, y) comes from screen pixel (x - 2, y - 2): (1, 4) lies at column -1 and
    // reads as -1, while (2, 2) is the box's corner at (0, 0).
    EXPECT_EQ(SpritePixel(7, 0, 0), -1);
    EXPECT_EQ(SpritePixel(7, 1, 4), -1);
    EXPECT_EQ(SpritePixel(7, 2, 2), Yellow);
    EXPECT_EQ(SpritePixel(7, 4, 4), Yellow);

    // On a blue ground a skipped pixel can be told from one painted black.
    FillBox(0, 0, 320, 240, Blue);
    BlitSprite(7, 50, 60);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            uint16_t want = (x >= 2 && y >= 2) ? 0xFFE0 : 0x001F;   // background shows through
            EXPECT_EQ(BackPixel(50 + x, 60 + y), want) << x << "," << y;
        }
}

TEST_F(SpriteTest, EmptyAndInvalidSlotsDrawNothing) {
    FillBox(0, 0, 320, 240, Blue);
    struct Case {
        double slot;
    };
    const Case cases[] = {{0}, {65535}, {-1}, {65536}, {1e12}};
    for (const Case& c : cases) {
        BlitSprite(c.slot, 0, 0);
        EXPECT_TRUE(SpriteIsEmpty(c.slot)) << c.slot;
        // Starting at 1 shows that SpriteSize writes the zeros itself.
        double w = 1, h = 1;
        SpriteSize(c.slot, w, h);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        EXPECT_EQ(SpritePixel(c.slot, 0, 0), -1);
    }
    for (int k = 0; k < ScreenW * ScreenH; ++k) ASSERT_EQ(BackBuffer()[k], 0x001F);
    // Capturing into a slot out of range stores nothing anywhere.
    CaptureScreenToSprite(65536, 0, 0, 10, 10);
    EXPECT_TRUE(SpriteIsEmpty(65536));
    // 65536 cut to 16 bits is 0, so a wrapped slot number would have filled slot 0.
    EXPECT_TRUE(SpriteIsEmpty(0));
}

TEST_F(SpriteTest, CaptureReplacesAndClearEmpties) {
    FillBox(0, 0, 8, 8, Yellow);
    CaptureScreenToSprite(65535, 0, 0, 8, 8);
    EXPECT_FALSE(SpriteIsEmpty(65535));
    FillBox(0, 0, 8, 8, Blue);
    // The new picture is smaller than the old 8 by 8 one, so the size must be replaced too; its
    // pixel (1, 0) is screen pixel (3, 3).
    CaptureScreenToSprite(65535, 2, 3, 2, 1);
    double w = 0, h = 0;
    SpriteSize(65535, w, h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(SpritePixel(65535, 1, 0), Blue);
    EXPECT_EQ(SpritePixel(65535, 2, 0), -1);   // outside the picture
    // A size of zero or less leaves the slot empty.
    CaptureScreenToSprite(65535, 0, 0, 0, 5);
    EXPECT_TRUE(SpriteIsEmpty(65535));
    CaptureScreenToSprite(65535, 0, 0, 4, 4);
    ClearSprite(65535);
    EXPECT_TRUE(SpriteIsEmpty(65535));
}

}  // namespace
