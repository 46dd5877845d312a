// Huge sizes: DrawText, DrawEllipse and FillEllipse visit only what reaches
// the screen. For every size that the full loops can draw they draw the very
// same pixels as the loops written out in full (the references below), and
// sizes of 2^53 and more, up to 1e300, finish with the part that is on screen.
#include <cmath>
#include <functional>

#include "wks_test_support.h"

using namespace wks_test;

namespace {

constexpr double Ink = 65280;
constexpr double Other = 16711680;

// ----- the loops in full, as the library draws them without clipping -----

void FullGlyph(const RtString& ch, double x, double y, double w, double h, double italic, double underline,
               double colour) {
    const double sx = std::trunc(w / 6), sy = std::trunc(h / 8);
    const int g = static_cast<int>(CodeOfFirstChar(ch));
    for (double col = 0; col < 6; col += 1) {
        if (g < 128)
            for (double row = 0; row < 8; row += 1) {
                if (ElementAt(PixelFont, g, col, row) != 1) continue;
                const double offset = italic == 1 ? sx * (4 - row / 2) : 0;
                for (double i = 0; i < sx; i += 1)
                    for (double j = 0; j < sy; j += 1)
                        PlotPixel(x + col * sx + offset + i, y + row * sy + j, colour);
            }
        if (underline == 1 && sy >= 1)
            for (double i = 0; i < sx; i += 1) PlotPixel(x + col * sx + i, y + 7 * sy + 2, colour);
    }
}

void FullText(const RtString& s, double x, double y, double w, double h, double shadow, double italic,
              double underline, double colour) {
    const double sx = std::trunc(w / 6);
    for (double i = 0; i < StringLength(s); i += 1) {
        const RtString ch = Substring(s, i, 1);
        if (shadow != 0) FullGlyph(ch, x + i * 6 * sx + 1, y + 1, w, h, italic, underline, 0);
        FullGlyph(ch, x + i * 6 * sx, y, w, h, italic, underline, colour);
    }
}

void FullPlotFour(double cx, double cy, double x, double y, double colour) {
    PlotPixel(std::trunc(cx + x), std::trunc(cy + y), colour);
    PlotPixel(std::trunc(cx + x), std::trunc(cy - y), colour);
    PlotPixel(std::trunc(cx - x), std::trunc(cy - y), colour);
    PlotPixel(std::trunc(cx - x), std::trunc(cy + y), colour);
}

void FullEllipse(double cx, double cy, double rx, double ry, double colour) {
    const double a = rx * rx, b = ry * ry, twoA = 2 * a, twoB = 2 * b;
    double x = 0, y = ry, px = 0, py = twoA * ry;
    double p1 = b - a * ry + a / 4 + 0.5;
    FullPlotFour(cx, cy, 0, ry, colour);
    while (py > px) {
        x += 1;
        px += twoB;
        if (p1 < 0) {
            p1 += b + px;
        } else {
            y -= 1;
            py -= twoA;
            p1 += b + px - py;
        }
        FullPlotFour(cx, cy, x, y, colour);
    }
    double p2 = b * (x + 0.5) * (x + 0.5) + a * (y - 1) * (y - 1) - a * b + 0.5;
    while (y > 0) {
        y -= 1;
        py -= twoA;
        if (p2 >= 0) {
            p2 += a - py;
        } else {
            x += 1;
            px += twoB;
            p2 += a + px - py;
        }
        FullPlotFour(cx, cy, x, y, colour);
    }
}

void FullFillEllipse(double x, double y, double w, double h, double colour) {
    const double rx = w / 2, ry = h / 2, cx = x + rx;
    if (ry < -ry || ry == 0) return;
    const double ratio = rx / ry;
    for (double dy = -ry; dy <= ry; dy += 1) {
        double square = ry * ry - dy * dy;
        if (square < 0) square = 0;
        const double half = SquareRoot(square) * ratio;
        const double row = std::trunc(y + dy + ry);
        DrawLineSegment(std::trunc(cx - half), row, std::trunc(cx + half), row, colour);
    }
}

// The frame a drawing leaves on a cleared screen.
ScreenCopy Drawn(const std::function<void()>& draw) {
    ClearBackBuffer();
    draw();
    return CopyBack();
}

class HugeSizesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWks();
        UseGeneratedFont();
    }
};

TEST_F(HugeSizesTest, TextDrawsWhatTheFullLoopsDraw) {
    struct Case {
        double x, y, w, h, shadow, italic, underline;
    };
    const Case cases[] = {
        {10, 20, 6, 8, 0, 0, 0},        {10, 20, 12, 16, 1, 0, 0},     {-7, -5, 12, 16, 1, 1, 1},
        {300, 230, 18, 24, 0, 1, 1},    {-100.5, 100.25, 60, 80, 1, 1, 0}, {290.75, -40.5, 66, 90, 0, 0, 1},
        {-1000, -800, 600, 800, 1, 1, 1}, {0.5, 0.5, 11, 15, 0, 1, 0},   {-0.75, 239.5, 7, 9, 1, 0, 1},
        {150, 100, 1800, 2400, 0, 0, 0},
    };
    const RtString text("Pim, ecco! 09 gy");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " cell " << c.w << "x" << c.h << " shadow "
                                        << c.shadow << " italic " << c.italic << " underline " << c.underline);
        const ScreenCopy full = Drawn([&] { FullText(text, c.x, c.y, c.w, c.h, c.shadow, c.italic, c.underline, Ink); });
        const ScreenCopy clipped = Drawn([&] { DrawText(text, c.x, c.y, c.w, c.h, c.shadow, c.italic, c.underline, Ink); });
        EXPECT_EQ(Compare(clipped, full).Count, 0);
    }
}

TEST_F(HugeSizesTest, EllipsesDrawWhatTheFullLoopsDraw) {
    const double centres[][2] = {{160, 120}, {-50, 120}, {370, -30}, {100.5, 60.25}, {-400, 300}, {160, 500}};
    const double radii[] = {0, 1, 2.5, 7, 40, 150.5, 400, 1500, 6000};
    for (auto [cx, cy] : centres)
        for (double rx : radii)
            for (double ry : radii) {
                SCOPED_TRACE(testing::Message() << "centre " << cx << "," << cy << " radii " << rx << "," << ry);
                EXPECT_EQ(Compare(Drawn([&] { DrawEllipse(cx, cy, rx, ry, Ink); }),
                                  Drawn([&] { FullEllipse(cx, cy, rx, ry, Ink); }))
                              .Count,
                          0);
                EXPECT_EQ(Compare(Drawn([&] { DrawEllipse(cx, cy, -rx, -ry, Ink); }),
                                  Drawn([&] { FullEllipse(cx, cy, -rx, -ry, Ink); }))
                              .Count,
                          0);
                // The same box as a filled ellipse.
                const double x = cx - rx, y = cy - ry, w = 2 * rx, h = 2 * ry;
                if (h == 0) continue;   // no ratio: drawn as its axis (shapes_test)
                EXPECT_EQ(Compare(Drawn([&] { FillEllipse(x, y, w, h, Ink); }),
                                  Drawn([&] { FullFillEllipse(x, y, w, h, Ink); }))
                              .Count,
                          0);
                EXPECT_EQ(Compare(Drawn([&] { FillEllipse(x + w, y, -w, h + 1, Ink); }),
                                  Drawn([&] { FullFillEllipse(x + w, y, -w, h + 1, Ink); }))
                              .Count,
                          0);
            }
}

// Pixels of the frame in the colour, as a picture of '#' and '.' rows.
std::vector<std::string> Rows(const ScreenCopy& f, int x0, int y0, int w, int h, double colour) {
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x) row += CopyIs(f, x, y, colour) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

int CountIn(const ScreenCopy& f, double colour) {
    int n = 0;
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x) n += CopyIs(f, x, y, colour);
    return n;
}

TEST_F(HugeSizesTest, PastTheWalkItsCurveIsDrawnFromTheScreen) {
    // Just past the size up to which the walk runs whole: the curve computed
    // at the screen's columns and rows is the walk's, pixel for pixel, where
    // the curve crosses the screen flat, steep and at 45 degrees.
    const double r = 1.1e6, d = 0.70710678 * r;
    struct Case {
        double cx, cy, rx, ry;
    };
    const Case cases[] = {
        {160, 120 + r, r, r},   {160.5, 200.25 - r, 1.3 * r, r}, {100 - r, 120, r, r},
        {30 + r, 120.5, r, r},  {160, 120, 30, 2.1e6},         {160, 160.5, 2.1e6 + 0.5, 40.5},
        {160 - d, 120 - d, r, r}, {160 - d, 120 + d, r, r}, {160 + d, 120 + d, r, r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.cx << "," << c.cy << " radii " << c.rx << "," << c.ry);
        const ScreenCopy walked = Drawn([&] { FullEllipse(c.cx, c.cy, c.rx, c.ry, Ink); });
        ASSERT_GT(CountIn(walked, Ink), 20);
        EXPECT_EQ(Compare(Drawn([&] { DrawEllipse(c.cx, c.cy, c.rx, c.ry, Ink); }), walked).Count, 0);
    }
}

TEST_F(HugeSizesTest, HugeCellsFinishWithThePartOnScreen) {
    // Glyph 'I' of column 0 only: rows 0, 2 and 7 set.
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 8; ++r) ElementAt(PixelFont, 'I', c, r) = (c == 0 && (r == 0 || r == 2 || r == 7)) ? 1 : 0;
    const double huge[] = {std::ldexp(6.0, 53), std::ldexp(6.0, 60), 1e300};
    for (double w : huge) {
        SCOPED_TRACE(w);
        // Width huge, height 8: each set pixel of column 0 runs from x to the
        // right edge; every later column starts past it.
        ScreenCopy f = Drawn([&] { DrawText("II", 100, 50, w, 8, 0, 0, 1, Ink); });
        EXPECT_EQ(CountIn(f, Ink), 3 * 220 + 220);   // three rows and the underline (row 59)
        for (int x = 100; x < ScreenW; ++x) {
            EXPECT_TRUE(CopyIs(f, x, 50, Ink) && CopyIs(f, x, 52, Ink) && CopyIs(f, x, 57, Ink) &&
                        CopyIs(f, x, 59, Ink))
                << x;
        }
        // Height huge too: the blocks of row 0 fill from y down.
        f = Drawn([&] { DrawText("I", -20, 30, w, w, 1, 0, 0, Ink); });
        EXPECT_EQ(Rows(f, 0, 29, 3, 2, Ink), (std::vector<std::string>{"...", "###"}));
        EXPECT_EQ(CountIn(f, Ink), ScreenW * (ScreenH - 30));
        // Italic: the rows shift by multiples of the scale, off the screen.
        f = Drawn([&] { DrawText("I", 0, 0, w, 8, 0, 1, 0, Ink); });
        EXPECT_EQ(CountIn(f, Ink), 0);
        // Far left with a scale that reaches back across the screen.
        f = Drawn([&] { DrawText("I", -w / 12, 0, w, 8, 0, 0, 0, Ink); });
        EXPECT_EQ(CountIn(f, Ink), 3 * ScreenW);
    }
    // Infinite cells: nothing lands anywhere, and the call returns.
    ScreenCopy f = Drawn([] { DrawText("II", 10, 10, INFINITY, INFINITY, 1, 1, 1, Ink); });
    EXPECT_EQ(CountIn(f, Ink), 0);
}

TEST_F(HugeSizesTest, NegativeCellsDrawNothingHoweverLarge) {
    // A negative cell scales every block to no pixel, shadow, slant and
    // underline included, as the loops in full draw it. From a width of
    // 6 * -2^31 (a height of 8 * -2^31) on, a block's last step no longer
    // fits an int; the text starts on the screen, where blocks take the
    // wholly-on-screen path.
    const double pastInt = -6.0 * 2147483648.0;
    const double cells[][2] = {
        {-6, 8},        {-12, -16},    {pastInt, 8},  {8, pastInt / 6 * 8}, {-2e10, 16},
        {12, -2e10},    {-2e10, -2e10}, {-1e300, 16}, {12, -1e300},
    };
    for (auto [w, h] : cells)
        for (double italic : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "cell " << w << "x" << h << " italic " << italic);
            // On a screen of another colour, so that the black shadow shows.
            const ScreenCopy f = Drawn([&] {
                FillBox(0, 0, ScreenW, ScreenH, Other);
                DrawText("Pim, ecco!", 10, 20, w, h, 1, italic, 1, Ink);
            });
            EXPECT_EQ(CountIn(f, Other), ScreenW * ScreenH);
        }
}

TEST_F(HugeSizesTest, HugeEllipsesFinishWithThePartOnScreen) {
    struct Case {
        const char* What;
        double cx, cy, rx, ry;
        int Row, Column;   // the one row or column the curve crosses the screen along (-1: none)
    };
    const double r53 = std::ldexp(1.0, 53), r60 = std::ldexp(1.0, 60);
    const Case cases[] = {
        {"2^53, top arc along row 20", 160, r53 + 20, r53, r53, 20, -1},
        {"2^53, bottom arc along row 200", 160, 200 - r53, r53, r53, 200, -1},
        {"2^53, right arc down column 100", 100 - r53, 120, r53, r53, -1, 100},
        {"2^53, left arc down column 30", 30 + r53, 120, r53, r53, -1, 30},
        {"2^60, top arc along row 128", 160, r60, r60 - 128, r60 - 128, 128, -1},
        {"1e300, top arc along row 0", 160, 1e300, 1e300, 1e300, 0, -1},
        {"thin and tall: column 160 over the screen", 160, 120, 0, r53, -1, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const ScreenCopy f = Drawn([&] { DrawEllipse(c.cx, c.cy, c.rx, c.ry, Ink); });
        if (c.Row >= 0) {
            EXPECT_EQ(Rows(f, 0, c.Row, ScreenW, 1, Ink)[0], std::string(ScreenW, '#'));
            EXPECT_EQ(CountIn(f, Ink), ScreenW);
        } else {
            for (int y = 0; y < ScreenH; ++y) EXPECT_TRUE(CopyIs(f, c.Column, y, Ink)) << y;
            EXPECT_EQ(CountIn(f, Ink), ScreenH);
        }
    }
    // A huge ellipse wholly around or beside the screen draws nothing.
    EXPECT_EQ(CountIn(Drawn([&] { DrawEllipse(160, 120, r53, r53, Ink); }), Ink), 0);
    EXPECT_EQ(CountIn(Drawn([&] { DrawEllipse(-r60, -r60, r53, 1e300, Ink); }), Ink), 0);

    // Filled: the top row is the single pixel at the centre, every row below
    // spans the screen.
    ScreenCopy f = Drawn([&] { FillEllipse(160 - r53 / 2, 20, r53, r53, Ink); });
    EXPECT_EQ(Rows(f, 158, 19, 5, 3, Ink), (std::vector<std::string>{".....", "..#..", "#####"}));
    EXPECT_EQ(CountIn(f, Ink), 1 + ScreenW * (ScreenH - 21));
    f = Drawn([&] { FillEllipse(-r60, -r60, 2 * r60, 2 * r60, Other); });
    EXPECT_EQ(CountIn(f, Other), ScreenW * ScreenH);
    f = Drawn([&] { FillEllipse(-1e300, -1e300, 2e300, 2e300, Other); });
    EXPECT_EQ(CountIn(f, Ink), 0);
}

}  // namespace
