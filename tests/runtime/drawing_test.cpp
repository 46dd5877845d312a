// drawing_test.cpp - colours, pixels, lines and boxes on the back buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "runtime/headless.h"
#include "runtime/runtime.h"
#include "support/pictures.h"

namespace {

using plv_test::BackPixel;

// Colours are doubles with red in the lowest byte, so 255 is pure red and packs to 0xF800, while
// 16711680 is pure blue and packs to 0x001F.
constexpr double White = 16777215;
constexpr double Red = 255;

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Lit compares the whole screen, so a pixel left by an earlier test would count as drawn
        // by this one. The buffer therefore starts black.
        HeadlessReset();
        ClearBackBuffer();
    }
    // Every lit pixel of the back buffer.
    static std::set<std::pair<int, int>> Lit() {
        // A pixel is lit when its packed value is not zero, so what is drawn must pack to
        // something other than black to be seen. The set drops drawing order and repeats: a pixel
        // plotted twice counts once.
        std::set<std::pair<int, int>> lit;
        for (int y = 0; y < ScreenH; ++y)
            for (int x = 0; x < ScreenW; ++x)
                if (BackPixel(x, y)) lit.insert({x, y});
        return lit;
    }
};

TEST_F(DrawingTest, ColourPacksToRgb565AndBack) {
    struct Case {
        double colour;
        uint16_t rgb565;
        double back;   // expanded again
    };
    // Packing keeps the top 5, 6 and 5 bits of red, green and blue, and expanding copies the top
    // bits into the gap below. For 0x404040, red 64 becomes 8 and comes back as 64 + 2 = 66, while
    // green 64 becomes 16 and comes back as 64 + 1 = 65, hence 0x424142. Full and zero channels
    // survive unchanged.
    const Case cases[] = {
        {0, 0x0000, 0},
        {255, 0xF800, 255},
        {65280, 0x07E0, 65280},
        {16711680, 0x001F, 16711680},
        {16777215, 0xFFFF, 16777215},
        {65535, 0xFFE0, 65535},
        {8388863, 0xF810, 255 + 65536.0 * 132},   // b 128 -> 16 -> 132
        {0x404040, 0x4208, 0x424142},
        {255.9, 0xF800, 255},   // truncated
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColourToRgb565(c.colour), c.rgb565) << c.colour;
        EXPECT_EQ(Rgb565ToColour(c.rgb565), c.back) << c.colour;
    }
}

TEST_F(DrawingTest, PlotPixelTruncatesAndClips) {
    struct Case {
        double x, y;
        int px, py;   // -1: nothing drawn
    };
    // Truncation goes toward zero, so -0.5 lands on column 0, where rounding down would give -1
    // and draw nothing. The 1e12 rows lie far outside the range of int and must be clipped, not
    // wrapped back onto the screen.
    const Case cases[] = {
        {0, 0, 0, 0},
        {319, 239, 319, 239},
        {319.99, 239.99, 319, 239},
        {-0.5, -0.9, 0, 0},   // toward zero, so still on the screen
        {10.7, 20.2, 10, 20},
        {-1, 5, -1, -1},
        {320, 5, -1, -1},
        {5, 240, -1, -1},
        {5, -1, -1, -1},
        {1e12, 5, -1, -1},
        {-1e12, -1e12, -1, -1},
    };
    for (const Case& c : cases) {
        ClearBackBuffer();
        PlotPixel(c.x, c.y, White);
        auto lit = Lit();
        if (c.px < 0) {
            EXPECT_TRUE(lit.empty()) << c.x << "," << c.y;
        } else {
            // ASSERT stops here on an empty set, because the next check dereferences begin().
            ASSERT_EQ(lit.size(), 1u) << c.x << "," << c.y;
            EXPECT_EQ(*lit.begin(), std::make_pair(c.px, c.py)) << c.x << "," << c.y;
            EXPECT_EQ(BackPixel(c.px, c.py), 0xFFFF);
        }
    }
}

TEST_F(DrawingTest, LineDrawsBothEndsAndOnePixelPerMajorStep) {
    struct Case {
        double x1, y1, x2, y2;
    };
    const Case cases[] = {
        {10, 10, 20, 10}, {20, 10, 10, 10}, {10, 10, 10, 30}, {10, 30, 10, 10},
        {0, 0, 7, 3},     {7, 3, 0, 0},     {5, 5, 9, 100},   {100, 50, 40, 70},
        {3, 3, 3, 3},     {0, 239, 319, 0}, {50, 50, 60, 60}, {60, 50, 50, 60},
    };
    for (const Case& c : cases) {
        ClearBackBuffer();
        DrawLineSegment(c.x1, c.y1, c.x2, c.y2, White);
        auto lit = Lit();
        int x1 = int(c.x1), y1 = int(c.y1), x2 = int(c.x2), y2 = int(c.y2);
        EXPECT_TRUE(lit.count({x1, y1})) << "start of " << x1 << "," << y1 << " " << x2 << "," << y2;
        EXPECT_TRUE(lit.count({x2, y2})) << "end of " << x1 << "," << y1 << " " << x2 << "," << y2;
        // The longer of the two distances sets the pixel count, both ends included: from 5,5 to
        // 9,100 it is 95 steps and 96 pixels, and the single point 3,3 gives 0 steps and 1 pixel.
        int major = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        EXPECT_EQ(lit.size(), size_t(major + 1)) << x1 << "," << y1 << " " << x2 << "," << y2;
        // Each pixel is the ideal line rounded: never more than half a pixel off.
        for (auto [x, y] : lit) {
            double dx = x2 - x1, dy = y2 - y1;
            double off = std::abs(dx) >= std::abs(dy)
                             ? std::abs(y - (y1 + (dx ? dy * (x - x1) / dx : 0)))
                             : std::abs(x - (x1 + dx * (y - y1) / dy));
            EXPECT_LE(off, 0.5) << x << "," << y << " on " << x1 << "," << y1 << " " << x2 << "," << y2;
        }
    }
}

TEST_F(DrawingTest, LineIsClippedPixelByPixel) {
    // A line that leaves the screen keeps exactly the pixels it would have
    // drawn there: compare with the same line drawn wholly inside, shifted.
    struct Case {
        double x1, y1, x2, y2;
        int shiftX, shiftY;
    };
    // Each shift is a whole number of pixels and brings both ends onto the screen. The first line,
    // for example, becomes 50,110 to 160,140.
    const Case cases[] = {
        {-50, 10, 60, 40, 100, 100},
        {300, 200, 340, 230, -100, -100},
        {10, -30, 40, 50, 100, 100},
        {250, 100, 330, 260, -100, -50},
    };
    for (const Case& c : cases) {
        ClearBackBuffer();
        DrawLineSegment(c.x1 + c.shiftX, c.y1 + c.shiftY, c.x2 + c.shiftX, c.y2 + c.shiftY, White);
        std::set<std::pair<int, int>> want;
        for (auto [x, y] : Lit()) {
            // Undo the shift and keep what falls on the screen: in the first case the pixel at x
            // 50 goes back to -50 and is dropped, and x 100 goes back to column 0 and stays.
            int ox = x - c.shiftX, oy = y - c.shiftY;
            if (ox >= 0 && ox < ScreenW && oy >= 0 && oy < ScreenH) want.insert({ox, oy});
        }
        ClearBackBuffer();
        DrawLineSegment(c.x1, c.y1, c.x2, c.y2, White);
        EXPECT_EQ(Lit(), want) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
    // One end far away: the part on the screen is still the ideal line
    // rounded, one pixel per major step.
    struct Far {
        double x1, y1, x2, y2;
        size_t pixels;   // major steps that land on the screen
    };
    // The counts follow from the slope. The first line falls 0.3 rows per column, so its last 101
    // columns start at y = 100 - 30 = 70. The second moves 0.4 columns per row, and rows 50 to 239
    // make 190 pixels.
    const Far far[] = {
        {-1e12, -3e11, 100, 100, 101},          // x 0..100, y 70..100
        {200, 50, 200 + 4e11, 50 + 1e12, 190},   // y 50..239, x 200..276
        {319, 0, -1e13, 1e12, 320},              // x 319..0, y 0..32
    };
    for (const Far& f : far) {
        ClearBackBuffer();
        DrawLineSegment(f.x1, f.y1, f.x2, f.y2, White);
        auto lit = Lit();
        EXPECT_EQ(lit.size(), f.pixels) << f.x1 << "," << f.y1 << " " << f.x2 << "," << f.y2;
        // Near -3e11 neighbouring doubles are about 0.00006 apart, an error that could tip a pixel
        // lying almost exactly half way over the 0.5 limit. Where long double is wider it leaves
        // more room.
        const long double dx = (long double)f.x2 - f.x1, dy = (long double)f.y2 - f.y1;
        for (auto [x, y] : lit) {
            long double off = std::fabs(dx) >= std::fabs(dy) ? std::fabs(y - (f.y1 + dy * (x - f.x1) / dx))
                                                             : std::fabs(x - (f.x1 + dx * (y - f.y1) / dy));
            EXPECT_LE(off, 0.5L) << x << "," << y << " on " << f.x1 << "," << f.y1 << " " << f.x2 << "," << f.y2;
        }
    }
    // Far off and huge: nothing drawn, no hang.
    ClearBackBuffer();
    DrawLineSegment(-1e12, -5, 1e12, -5, White);
    DrawLineSegment(400, 0, 1e15, 1e9, White);
    EXPECT_TRUE(Lit().empty());
    // Huge but crossing the screen: one row of 320.
    DrawLineSegment(-1e12, 7, 1e12, 7, White);
    // The buffer was not cleared before this line, so the count of 320 also relies on the two
    // lines before it having drawn nothing.
    auto lit = Lit();
    EXPECT_EQ(lit.size(), 320u);
    EXPECT_TRUE(lit.count({0, 7}) && lit.count({319, 7}));
}

TEST_F(DrawingTest, FillBoxSizesAndClipping) {
    struct Case {
        double x, y, w, h;
        int left, top, right, bottom;   // inclusive; left > right: nothing
    };
    // A positive size covers x to x + w - 1, and a negative one ends at x itself, so 10 with width
    // -5 covers 6 to 10. Position and size are truncated separately: 10.9 and 5.9 give 10 and 5,
    // ending at 14, where truncating their sum would end at 15. Rows that draw nothing use left 1
    // and right 0.
    const Case cases[] = {
        {10, 20, 5, 3, 10, 20, 14, 22},
        {10, 20, 1, 1, 10, 20, 10, 20},
        {10, 20, -5, 3, 6, 20, 10, 22},    // x + w + 1 .. x
        {10, 20, 5, -3, 10, 18, 14, 20},
        {10, 20, -5, -3, 6, 18, 10, 20},
        {10, 20, 0, 3, 1, 0, 0, 0},
        {10, 20, 5, 0, 1, 0, 0, 0},
        {-5, -5, 10, 10, 0, 0, 4, 4},
        {315, 235, 100, 100, 315, 235, 319, 239},
        {-100, -100, 1000, 1000, 0, 0, 319, 239},
        {320, 0, 5, 5, 1, 0, 0, 0},
        {0, 240, 5, 5, 1, 0, 0, 0},
        {2, 2, -10, -10, 0, 0, 2, 2},
        {10.9, 20.9, 5.9, 3.9, 10, 20, 14, 22},   // all truncated
        {0, 0, 1e15, 1e15, 0, 0, 319, 239},
        // far corners: the box is still exactly where it reaches
        {-1e12, -1e12, 2e12, 2e12, 0, 0, 319, 239},
        {1e12, 1e12, -2e12, -2e12, 0, 0, 319, 239},
        {-1e12, 5, 1e12 + 10, 1, 0, 5, 9, 5},
        {1e12, 7, -1e12 + 29, -2, 30, 6, 319, 7},
    };
    for (const Case& c : cases) {
        ClearBackBuffer();
        FillBox(c.x, c.y, c.w, c.h, Red);
        std::set<std::pair<int, int>> want;
        // For a row that draws nothing the inner loop runs from 1 to 0, that is not at all, and
        // the wanted set stays empty.
        for (int y = c.top; y <= c.bottom; ++y)
            for (int x = c.left; x <= c.right; ++x) want.insert({x, y});
        EXPECT_EQ(Lit(), want) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        if (!want.empty()) {
            EXPECT_EQ(BackPixel(c.left, c.top), 0xF800);
        }
    }
}

TEST_F(DrawingTest, ClearBackBufferBlacksOut) {
    // Light the whole screen first, so that the check covers every pixel ClearBackBuffer has to
    // blacken.
    FillBox(0, 0, 320, 240, White);
    ClearBackBuffer();
    EXPECT_TRUE(Lit().empty());
}

}  // namespace
