// Frames, bevels and ellipses: the corner rules and the ellipse cases.
#include <cmath>

#include "wks_test_support.h"

using namespace wks_test;

namespace {

// The five colours all differ, so the colour of a pixel tells which part of a shape was painted
// there last.
constexpr double Back = 8421504;   // grey background
constexpr double Light = 16777215;
constexpr double Dark = 10066329;
constexpr double Fill = 255;
constexpr double Ink = 65280;

class ShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWks();
        FillScreen(Back);
        // Changed() compares with this copy, so a test that draws several shapes in turn has to
        // fill the screen with Back again before each one it measures.
        blank_ = CopyBack();
    }
    // The set of pixels that changed, as (x, y) pairs.
    std::vector<std::pair<int, int>> Changed() const {
        // Pixels come out row by row, sorted by y and then x. One painted twice counts once, and
        // one painted in the background colour does not count at all.
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < ScreenH; ++y)
            for (int x = 0; x < ScreenW; ++x)
                if (BackPixel(x, y) != blank_[y * ScreenW + x]) out.push_back({x, y});
        return out;
    }
    ScreenCopy blank_;
};

}  // namespace

TEST_F(ShapesTest, FrameRectDrawsTheEdgeOnly) {
    DrawFrameRect(10, 20, 30, 25, Ink);
    for (auto [x, y] : Changed()) {
        EXPECT_TRUE(x == 10 || x == 30 || y == 20 || y == 25) << x << "," << y;
        EXPECT_TRUE(BackIs(x, y, Ink));
    }
    // Columns 10 to 30 make 21 pixels for each horizontal edge. The vertical edges add only rows
    // 21 to 24, as the corners are already counted, so the total is 50.
    EXPECT_EQ(Changed().size(), 2u * 21 + 2u * 4);
}

TEST_F(ShapesTest, BevelBoxCornersFollowTheDrawingOrder) {
    struct Case {
        double x1, y1, x2, y2;
    };
    // An ordinary box, a box of 2 x 2 pixels that is all corners, so the edge and fill loops below
    // do not run, and a box 3 pixels wide whose inside is the single column 101.
    const Case cases[] = {{10, 20, 40, 30}, {10, 20, 11, 21}, {100, 100, 102, 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        FillScreen(Back);
        DrawBevelBox(c.x1, c.y1, c.x2, c.y2, Light, Dark, Fill);
        const int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_TRUE(BackIs(x1, y1, Light));
        // Two corners show the order of the lines: Light here means the left line is painted after
        // the bottom one, and Dark at the top right means the right line is painted after the top
        // one.
        EXPECT_TRUE(BackIs(x1, y2, Light));
        EXPECT_TRUE(BackIs(x2, y1, Dark));
        EXPECT_TRUE(BackIs(x2, y2, Dark));
        for (int x = x1 + 1; x < x2; ++x) {
            EXPECT_TRUE(BackIs(x, y1, Light));
            EXPECT_TRUE(BackIs(x, y2, Dark));
        }
        for (int y = y1 + 1; y < y2; ++y) {
            EXPECT_TRUE(BackIs(x1, y, Light));
            EXPECT_TRUE(BackIs(x2, y, Dark));
        }
        for (int y = y1 + 1; y < y2; ++y)
            for (int x = x1 + 1; x < x2; ++x) ASSERT_TRUE(BackIs(x, y, Fill)) << x << "," << y;
        EXPECT_TRUE(BackIs(x1 - 1, y1, Back));
        EXPECT_TRUE(BackIs(x2 + 1, y2, Back));
        EXPECT_TRUE(BackIs(x1, y2 + 1, Back));
    }
}

TEST_F(ShapesTest, BevelBoxOfOnePixelEndsInTheTopLeftColour) {
    // The fill and all four lines fall on the same pixel, so its final colour is that of whichever
    // is painted last, the left line.
    DrawBevelBox(50, 60, 50, 60, Light, Dark, Fill);
    const auto changed = Changed();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_TRUE(BackIs(50, 60, Light));
}

TEST_F(ShapesTest, BevelBoxWithSwappedCornersFillsLikeANegativeBox) {
    DrawBevelBox(40, 20, 10, 30, Light, Dark, Fill);
    // Negative width: the fill covers the columns 11 to 40, rows 20 to 29,
    // then the lines run between the same corner points as ever.
    EXPECT_TRUE(BackIs(25, 25, Fill));
    EXPECT_TRUE(BackIs(11, 25, Fill));
    EXPECT_TRUE(BackIs(10, 25, Dark));    // "right" line, at x2 = 10
    // The fill covers column 40 as well, so Light here also shows that the lines are painted after
    // the fill.
    EXPECT_TRUE(BackIs(40, 25, Light));   // "left" line, at x1 = 40
    EXPECT_TRUE(BackIs(25, 20, Light));
    // Row 30 lies just below the filled rows, so this pixel comes from the bottom line alone.
    EXPECT_TRUE(BackIs(25, 30, Dark));
    EXPECT_TRUE(BackIs(9, 25, Back));
    EXPECT_TRUE(BackIs(41, 25, Back));
}

TEST_F(ShapesTest, RoundedFrameCutsEachCornerWithOneDiagonalPixel) {
    const int x1 = 10, y1 = 20, x2 = 40, y2 = 38;
    DrawRoundedFrame(x1, y1, x2, y2, Light, Dark);
    struct Case {
        int x, y;
        double colour;
    };
    // The diagonal pixels take the colour of their side, not of the top or bottom edge: both left
    // ones are Light, even the lower one, and both right ones are Dark.
    const Case cases[] = {
        // corners and their edge neighbours stay as they were
        {x1, y1, Back}, {x1 + 1, y1, Back}, {x1, y1 + 1, Back},
        {x2, y1, Back}, {x2 - 1, y1, Back}, {x2, y1 + 1, Back},
        {x1, y2, Back}, {x1 + 1, y2, Back}, {x1, y2 - 1, Back},
        {x2, y2, Back}, {x2 - 1, y2, Back}, {x2, y2 - 1, Back},
        // the diagonal bridges
        {x1 + 1, y1 + 1, Light}, {x1 + 1, y2 - 1, Light},
        {x2 - 1, y1 + 1, Dark}, {x2 - 1, y2 - 1, Dark},
        // the edges
        {x1 + 2, y1, Light}, {x2 - 2, y1, Light}, {x1, y1 + 2, Light}, {x1, y2 - 2, Light},
        {x2, y1 + 2, Dark}, {x2, y2 - 2, Dark}, {x1 + 2, y2, Dark}, {x2 - 2, y2, Dark},
        // inside untouched
        {x1 + 2, y1 + 2, Back}, {25, 30, Back},
    };
    for (const Case& c : cases) EXPECT_TRUE(BackIs(c.x, c.y, c.colour)) << c.x << "," << c.y;
    // The horizontal edges run from 12 to 38, 27 pixels each, and the vertical ones from 22 to 36,
    // 15 each. With the four diagonal pixels that makes 88, so a stray pixel missed by the table
    // still fails here.
    EXPECT_EQ(Changed().size(), 2u * 27 + 2u * 15 + 4u);
}

TEST_F(ShapesTest, NarrowRoundedFrameLinesReachPastTheBox) {
    // x2 - x1 = 1: the top line runs from x1 + 2 back to x2 - 2 = x1 - 1.
    DrawRoundedFrame(50, 60, 51, 80, Light, Dark);
    // The line runs from 52 back to 49: four pixels, one more on each side than the box, which has
    // only columns 50 and 51.
    for (int x = 49; x <= 52; ++x) {
        EXPECT_TRUE(BackIs(x, 60, Light)) << x;
        EXPECT_TRUE(BackIs(x, 80, Dark)) << x;
    }
    EXPECT_TRUE(BackIs(48, 60, Back));
    EXPECT_TRUE(BackIs(53, 60, Back));
}

TEST_F(ShapesTest, EllipseDegenerateCases) {
    struct Case {
        const char* what;
        double rx, ry;
        std::vector<std::pair<int, int>> pixels;
    };
    std::vector<std::pair<int, int>> vertical;
    for (int y = 95; y <= 105; ++y) vertical.push_back({100, y});
    const Case cases[] = {
        {"ry 0: the centre only", 7, 0, {{100, 100}}},
        {"rx 0: a vertical line", 0, 5, vertical},
        {"negative ry: the two ends", 6, -4, {{100, 96}, {100, 104}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillScreen(Back);
        DrawEllipse(100, 100, c.rx, c.ry, Ink);
        auto changed = Changed();
        // Changed() lists pixels by row while pairs sort by x first, so both lists are sorted
        // before the comparison. Equal lists also rule out extra pixels.
        std::sort(changed.begin(), changed.end());
        auto expected = c.pixels;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(changed, expected);
    }
}

TEST_F(ShapesTest, EllipseNegativeRxDrawsLikeItsAbsoluteValue) {
    DrawEllipse(100, 100, 9, 4, Ink);
    const ScreenCopy positive = CopyBack();
    // Without this the first ellipse would still be on the screen and would hide any pixel the
    // second one fails to draw.
    FillScreen(Back);
    DrawEllipse(100, 100, -9, 4, Ink);
    EXPECT_EQ(Compare(CopyBack(), positive).Count, 0);
}

TEST_F(ShapesTest, CircleIsAClosedSymmetricCurveThroughItsFourExtremes) {
    struct Case {
        double rx, ry;
    };
    const Case cases[] = {{5, 5}, {20, 7}, {6, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rx << " x " << c.ry);
        FillScreen(Back);
        DrawEllipse(100, 100, c.rx, c.ry, Ink);
        const int rx = c.rx, ry = c.ry;
        EXPECT_TRUE(BackIs(100 - rx, 100, Ink));
        EXPECT_TRUE(BackIs(100 + rx, 100, Ink));
        EXPECT_TRUE(BackIs(100, 100 - ry, Ink));
        EXPECT_TRUE(BackIs(100, 100 + ry, Ink));
        for (auto [x, y] : Changed()) {
            // Dividing by the double radii keeps the fractions, and puts each point of the ideal
            // curve at distance 1. The tolerance of 0.25 leaves room for rounding to whole pixels:
            // at radius 5 one pixel is already 0.2.
            const double dx = (x - 100) / c.rx, dy = (y - 100) / c.ry;
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1.0, 0.25) << x << "," << y;
            // Mirrors the pixel about the centre at 100 in each direction, so that 103 must have
            // its partner at 97.
            EXPECT_TRUE(BackIs(200 - x, y, Ink) && BackIs(x, 200 - y, Ink)) << x << "," << y;
            // Closed: every pixel touches at least two others of the curve.
            int neighbours = 0;
            // Looks at the eight surrounding pixels and leaves out the pixel itself. A loose end
            // of the curve would find only one neighbour.
            for (int ny = -1; ny <= 1; ++ny)
                for (int nx = -1; nx <= 1; ++nx)
                    if ((nx || ny) && BackIs(x + nx, y + ny, Ink)) ++neighbours;
            EXPECT_GE(neighbours, 2) << x << "," << y;
        }
    }
}

TEST_F(ShapesTest, FillEllipseRowsAndEnds) {
    // Both ends of the box are included, so width 10 gives the 11 columns 50 to 60 and height 6
    // gives the 7 rows 60 to 66, with the middle at (55, 63).
    FillEllipse(50, 60, 10, 6, Ink);
    // h + 1 rows, y to y + h; the first and the last are the single pixel at x + w / 2.
    for (int y = 60; y <= 66; ++y) EXPECT_TRUE(BackIs(55, y, Ink)) << y;
    EXPECT_TRUE(BackIs(55, 59, Back));
    EXPECT_TRUE(BackIs(55, 67, Back));
    EXPECT_TRUE(BackIs(54, 60, Back));
    EXPECT_TRUE(BackIs(56, 60, Back));
    EXPECT_TRUE(BackIs(54, 66, Back));
    EXPECT_TRUE(BackIs(56, 66, Back));
    // The middle row spans the full width.
    for (int x = 50; x <= 60; ++x) EXPECT_TRUE(BackIs(x, 63, Ink)) << x;
    EXPECT_TRUE(BackIs(49, 63, Back));
    EXPECT_TRUE(BackIs(61, 63, Back));
}

TEST_F(ShapesTest, FillEllipseOddHeightStillCoversYToYPlusH) {
    FillEllipse(50, 60, 8, 5, Ink);
    // The start values lie outside the screen on the opposite sides, so if nothing is drawn they
    // stay as they are and both checks fail.
    int minY = ScreenH, maxY = -1;
    for (auto [x, y] : Changed()) {
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    EXPECT_EQ(minY, 60);
    EXPECT_EQ(maxY, 65);
}

TEST_F(ShapesTest, FillEllipseSizes) {
    struct Case {
        const char* what;
        double x, y, w, h;
        double sameAsX, sameAsW;   // the positive-size ellipse it must equal (w 0: nothing)
    };
    const Case cases[] = {
        {"negative width: the box from x + w to x", 60, 60, -10, 6, 50, 10},
        {"negative height: nothing", 50, 60, 10, -6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillScreen(Back);
        // Starts as the plain background, which is what a case with sameAsW 0 must leave. For the
        // others it is replaced by a picture of the positive ellipse: x 60 with width -10 must
        // match x 50 with width 10.
        ScreenCopy expected = CopyBack();
        if (c.sameAsW != 0) {
            FillEllipse(c.sameAsX, c.y, c.sameAsW, std::fabs(c.h), Ink);
            expected = CopyBack();
            FillScreen(Back);
        }
        FillEllipse(c.x, c.y, c.w, c.h, Ink);
        EXPECT_EQ(Compare(CopyBack(), expected).Count, 0);
    }
}

TEST_F(ShapesTest, FillEllipseOfHeightZeroIsItsHorizontalAxis) {
    FillEllipse(50, 60, 10, 0, Ink);
    auto changed = Changed();
    ASSERT_EQ(changed.size(), 11u);
    for (auto [x, y] : changed) {
        EXPECT_EQ(y, 60);
        EXPECT_TRUE(x >= 50 && x <= 60);
    }
    FillScreen(Back);
    // With both sizes 0 the axis shrinks to one pixel. The refill before it is needed, or the 11
    // pixels of the first ellipse would be counted too.
    FillEllipse(50, 60, 0, 0, Ink);
    EXPECT_EQ(Changed().size(), 1u);
}

TEST_F(ShapesTest, InfiniteEllipsesDrawNothingAndReturn) {
    // Returning at all is part of the test, since a loop that runs up to an infinite size would
    // hang instead of failing. One count at the end is enough, as none of the six calls may leave
    // a pixel.
    const double inf = INFINITY;
    DrawEllipse(100, 100, 5, inf, Ink);
    DrawEllipse(100, 100, inf, 5, Ink);
    DrawEllipse(100, 100, -inf, -inf, Ink);
    FillEllipse(50, 60, 10, inf, Ink);
    FillEllipse(50, 60, inf, 10, Ink);
    FillEllipse(50, 60, -inf, 10, Ink);
    EXPECT_EQ(Changed().size(), 0u);
}

TEST(SplitColourTest, ComponentsOfAColourNumber) {
    struct Case {
        double colour, r, g, b;
    };
    // The red part is the lowest byte: 2636880 is 80 + 60 * 256 + 40 * 65536. A fraction is
    // dropped, so 51967.9 splits like 51967, which is 255 + 202 * 256.
    const Case cases[] = {
        {16711680, 0, 0, 255}, {65535, 255, 255, 0}, {0, 0, 0, 0},   {16777215, 255, 255, 255},
        {2636880, 80, 60, 40}, {51967.9, 255, 202, 0}, {255, 255, 0, 0},
    };
    for (const Case& c : cases) {
        // No component can be -1, so one that the call fails to set shows up in the checks.
        double r = -1, g = -1, b = -1;
        EXPECT_EQ(SplitColour(c.colour, r, g, b), 0);
        EXPECT_EQ(r, c.r) << c.colour;
        EXPECT_EQ(g, c.g) << c.colour;
        EXPECT_EQ(b, c.b) << c.colour;
    }
}
