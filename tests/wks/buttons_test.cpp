// Push buttons and windows: extents, the five states, the focus dots and the
// window with and without a title.
#include "wks_test_support.h"

using namespace wks_test;

namespace {

// Draws buttons and windows into the back buffer and checks the pixels against fixed coordinates
// and colours. The fixture fills the screen with Back and keeps that frame in blank_; a test then
// either probes single pixels with BackIs or asks Changes for the bounding box and count of what
// was drawn. Tests that draw several pictures refill the screen in between, because blank_ stays
// the frame from SetUp.
constexpr double Back = 8421504;
constexpr double Gold = 51967;
constexpr double GoldDark = 177895;
constexpr double Dot = 2636880;
constexpr double Face = 13421772;
constexpr double DisabledBorder = 12240841;
constexpr double DisabledCaption = 9609633;
// Colours carry blue in the third byte: 255 * 65536 = 16711680.
constexpr double TitleBlue = 16711680;

class ButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWks();
        UseMarkerFont();
        FillScreen(Back);
        // Copied after the fill, so that the background itself does not count as a change.
        blank_ = CopyBack();
    }
    // A pixel drawn in exactly the background colour counts as unchanged.
    Diff Changes() const { return Compare(CopyBack(), blank_); }
    ScreenCopy blank_;
};

int CountDots(int x0, int y0, int dx, int dy, int steps) {
    int n = 0;
    for (int k = 0; k < steps; ++k)
        if (BackIs(x0 + k * dx, y0 + k * dy, Dot)) ++n;
    return n;
}

}  // namespace

TEST_F(ButtonsTest, ButtonExtentFollowsTheCaption) {
    struct Case {
        const char* caption;
        int x2;
    };
    // The right edge is x + 10 + 6 per character, spaces included: "OK" gives 10 + 10 + 12 = 32,
    // and the 25 characters of the last caption give 10 + 10 + 150 = 170. The height does not
    // depend on the caption.
    const Case cases[] = {{"OK", 32}, {"", 20}, {"Cancel", 56}, {"          space          ", 170}};
    for (const Case& c : cases)
        for (double state : {0.0, 1.0, 3.0, 4.0}) {
            SCOPED_TRACE(testing::Message() << "'" << c.caption << "' state " << state);
            // Without the refill the "OK" button would still reach column 32 when the empty
            // caption expects 20.
            FillScreen(Back);
            DrawButton(10, 20, state, c.caption);
            const Diff d = Changes();
            EXPECT_EQ(d.MinX, 10);
            EXPECT_EQ(d.MaxX, c.x2);
            EXPECT_EQ(d.MinY, 20);
            EXPECT_EQ(d.MaxY, 38);
        }
}

TEST_F(ButtonsTest, CaptionPositionAndColourPerState) {
    struct Case {
        double state;
        int dx, dy;   // caption's first pixel from the corner
        double ink;
        double outerTopLeft, border;
    };
    // State 1 moves the caption one pixel right and down and turns the outer ring gold. States 3
    // and 4 keep the position of state 0 but change the ink and the border.
    const Case cases[] = {
        {0, 5, 6, 0, 16777215, 0},
        {2, 5, 6, 0, 16777215, 0},
        {1, 6, 7, 0, Gold, 0},
        {3, 5, 6, DisabledCaption, 16777215, DisabledBorder},
        {4, 5, 6, DisabledCaption, 16777215, DisabledBorder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state);
        FillScreen(Back);
        DrawButton(10, 20, c.state, "OK");
        EXPECT_TRUE(BackIs(10 + c.dx, 20 + c.dy, c.ink));
        // The marker font sets only the top-left pixel of each cell.
        EXPECT_TRUE(BackIs(10 + c.dx + 6, 20 + c.dy, c.ink));
        EXPECT_TRUE(BackIs(10 + c.dx + 1, 20 + c.dy, Face));
        EXPECT_TRUE(BackIs(15, 21, c.outerTopLeft));   // outer ring, top edge
        EXPECT_TRUE(BackIs(15, 20, c.border));         // rounded border, top edge
        EXPECT_TRUE(BackIs(32, 28, c.border));         // rounded border, right edge
        EXPECT_TRUE(BackIs(31, 28, c.state == 1 ? GoldDark : 10066329));
    }
}

TEST_F(ButtonsTest, StatesZeroAndTwoLookAlike) {
    DrawButton(10, 20, 0, "Yes");
    const ScreenCopy zero = CopyBack();
    FillScreen(Back);
    DrawButton(10, 20, 2, "Yes");
    EXPECT_EQ(Compare(CopyBack(), zero).Count, 0);
}

TEST_F(ButtonsTest, OtherStatesDrawNothing) {
    for (double state : {5.0, -1.0, 2.5, 0.5, 1.0000001, 100.0}) {
        // No refill is needed as long as nothing is drawn; one state that does draw makes the
        // later ones fail too. Values such as 1.0000001 and 2.5 show that the state is neither
        // rounded nor truncated.
        DrawButton(10, 20, state, "OK");
        EXPECT_EQ(Changes().Count, 0) << "state " << state;
    }
}

TEST_F(ButtonsTest, FocusedStatesCarryTheDottedFrame) {
    struct Case {
        const char* caption;
        double state;
        int perRow, perColumn;
    };
    // Dots stand 3 pixels apart from column 12 to x2 - 2: "OK" ends at 32, so 12, 15, ... 30 makes
    // 7, and the empty caption has 12, 15 and 18. The columns have 5, at rows 22, 25, 28, 31 and
    // 34.
    const Case cases[] = {
        {"OK", 1, 7, 5}, {"OK", 4, 7, 5}, {"", 1, 3, 5}, {"Cancel", 4, 15, 5},
        {"OK", 0, 0, 0}, {"OK", 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.caption << "' state " << c.state);
        FillScreen(Back);
        DrawButton(10, 20, c.state, c.caption);
        const int x2 = 10 + 10 + 6 * static_cast<int>(std::string(c.caption).size());
        const int width = x2 - 10 + 1;
        EXPECT_EQ(CountDots(10, 22, 1, 0, width), c.perRow);
        EXPECT_EQ(CountDots(10, 36, 1, 0, width), c.perRow);
        // The column pass stops at y + 14; the row pass adds the dot at y2 - 2.
        EXPECT_EQ(CountDots(12, 20, 0, 1, 16), c.perColumn);
        // The column probes cover rows 20 to 35 and so miss the dots on row 36, which the next two
        // checks look at.
        EXPECT_EQ(CountDots(x2 - 2, 20, 0, 1, 16), c.perColumn);
        EXPECT_EQ(BackIs(12, 36, Dot), c.perRow > 0);
        EXPECT_EQ(BackIs(x2 - 2, 36, Dot), c.perRow > 0);
        if (c.perRow) {
            // Every third pixel from x + 2, the last at x2 - 2.
            for (int x = 12; x <= x2 - 2; x += 3) EXPECT_TRUE(BackIs(x, 22, Dot)) << x;
            for (int y = 22; y <= 34; y += 3) EXPECT_TRUE(BackIs(12, y, Dot)) << y;
        }
    }
}

TEST_F(ButtonsTest, ThreePixelsAtEachCornerKeepTheBackground) {
    for (double state : {0.0, 1.0, 2.0, 3.0, 4.0}) {
        SCOPED_TRACE(testing::Message() << "state " << state);
        FillScreen(Back);
        DrawButton(10, 20, state, "OK");
        const int x1 = 10, y1 = 20, x2 = 32, y2 = 38;
        const int corners[4][2] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
        for (auto& c : corners) {
            // Steps from a corner towards the inside of the button, so one set of checks serves
            // the four corners.
            const int sx = c[0] == x1 ? 1 : -1, sy = c[1] == y1 ? 1 : -1;
            EXPECT_TRUE(BackIs(c[0], c[1], Back));
            EXPECT_TRUE(BackIs(c[0] + sx, c[1], Back));
            EXPECT_TRUE(BackIs(c[0], c[1] + sy, Back));
            EXPECT_FALSE(BackIs(c[0] + sx, c[1] + sy, Back));
        }
        const Diff d = Changes();
        // Columns 10 to 32 and rows 20 to 38 make 23 * 19 = 437 pixels; 3 untouched ones at each
        // of 4 corners leave 425. A gap elsewhere in the button would lower the count.
        EXPECT_EQ(d.Count, 23 * 19 - 12);
    }
}

TEST_F(ButtonsTest, WindowWithTitle) {
    constexpr double Inside = 255;
    DrawWindow(0, 0, 319, 239, "T", Inside);
    // Title bar: rows 3 to 12, columns 1 to 316; the rings' right edges stay.
    for (int y = 3; y <= 12; ++y) {
        EXPECT_TRUE(BackIs(1, y, Gold)) << y;
        EXPECT_TRUE(BackIs(200, y, Gold)) << y;
        EXPECT_TRUE(BackIs(316, y, Gold)) << y;
        EXPECT_TRUE(BackIs(317, y, GoldDark)) << y;
        EXPECT_TRUE(BackIs(318, y, GoldDark)) << y;
    }
    EXPECT_TRUE(BackIs(200, 13, 0));
    // Outer black frame, inner frame (3, 13) - (316, 236), inside colour.
    EXPECT_TRUE(BackIs(0, 100, 0));
    EXPECT_TRUE(BackIs(319, 100, 0));
    EXPECT_TRUE(BackIs(160, 239, 0));
    EXPECT_TRUE(BackIs(3, 100, 0));
    EXPECT_TRUE(BackIs(316, 100, 0));
    EXPECT_TRUE(BackIs(160, 236, 0));
    EXPECT_TRUE(BackIs(4, 100, Inside));
    EXPECT_TRUE(BackIs(160, 120, Inside));
    EXPECT_TRUE(BackIs(160, 237, GoldDark));
    EXPECT_TRUE(BackIs(1, 100, Gold));
    // Title in blue at (3, 3) over its black shadow at (4, 4).
    EXPECT_TRUE(BackIs(3, 3, TitleBlue));
    EXPECT_TRUE(BackIs(4, 4, 0));
    // Gold beside the title's pixel shows that the caption leaves the bar visible around its ink.
    EXPECT_TRUE(BackIs(4, 3, Gold));
}

TEST_F(ButtonsTest, WindowWithoutTitleHasNoBar) {
    constexpr double Inside = 255;
    DrawWindow(20, 30, 120, 90, "", Inside);
    EXPECT_TRUE(BackIs(23, 60, 0));     // inner frame at x1 + 3
    EXPECT_TRUE(BackIs(70, 33, 0));     // and y1 + 3
    EXPECT_TRUE(BackIs(117, 60, 0));
    EXPECT_TRUE(BackIs(70, 87, 0));
    // With a title these rows would belong to the bar, whose frame line would lie at y1 + 13 = 43.
    // Here they must already show the inside colour.
    for (int y = 34; y <= 42; ++y) EXPECT_TRUE(BackIs(70, y, Inside)) << y;
    EXPECT_TRUE(BackIs(21, 60, Gold));
    EXPECT_TRUE(BackIs(22, 60, Gold));
    EXPECT_TRUE(BackIs(118, 60, GoldDark));
    EXPECT_TRUE(BackIs(19, 60, Back));
    EXPECT_TRUE(BackIs(121, 60, Back));
    // The box must equal the arguments of DrawWindow, so both corners are part of the window.
    const Diff d = Changes();
    EXPECT_EQ(d.MinX, 20);
    EXPECT_EQ(d.MaxX, 120);
    EXPECT_EQ(d.MinY, 30);
    EXPECT_EQ(d.MaxY, 90);
}
