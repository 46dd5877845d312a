// Message box: layout, focus, touch against B, and the waits around it.
#include <cmath>

#include "support/strings.h"
#include "wks_test_support.h"

using namespace wks_test;

namespace {

// The four colours differ, so one pixel tells which layer it belongs to: Back is the saved screen
// around the box, Inside the window's fill, Gold the focused button and White the other buttons.
constexpr double Back = 8421504;
constexpr double Inside = 10092543;
constexpr double Gold = 51967;
constexpr double White = 16777215;

struct BoxRun {
    double Result = -99;
    std::vector<ScreenCopy> Frames;
    std::vector<double> Times;
};

// MessageBox does not return until it is answered, so the script has to be started first and the
// plan must contain an entry that closes the box. The tests count one frame per plan entry, up to
// and including the closing one.
BoxRun RunBox(const std::vector<std::string>& lines, const std::vector<std::string>& captions,
              std::vector<FrameInput> plan, const char* title = "Title") {
    RtArray<RtString> l = TextArray(lines), c = TextArray(captions);
    BoxRun run;
    DialogScript script;
    script.Plan = std::move(plan);
    script.Start();
    run.Result = MessageBox(l, c, title, Inside);
    run.Frames = script.Frames;
    run.Times = script.Times;
    return run;
}

// One frame with the keys pressed, one with nothing, per press; B at the end.
std::vector<FrameInput> Presses(const std::vector<std::vector<int>>& presses) {
    std::vector<FrameInput> plan{{}};
    for (const auto& keys : presses) {
        plan.push_back({keys});
        // The empty frame releases the keys, so the same key in the next press reads as newly
        // pressed and not as held.
        plan.push_back({});
    }
    plan.push_back({{ButtonCode::B}});
    return plan;
}

// The saved screen is filled with Back and the back buffer is then cleared, so Back pixels in a
// captured frame show that the box has drawn the saved screen again. The order in SetUp matters:
// clearing before SaveScreen would save the cleared picture.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWks();
        UseMarkerFont();
        TouchEnabled = 1;
        FillScreen(Back);
        SaveScreen();
        ClearBackBuffer();
    }
};

}  // namespace

TEST_F(MessageBoxTest, LayoutOfWindowButtonsAndLines) {
    struct Case {
        std::vector<std::string> lines, captions;
        std::vector<double> lefts, rights;
        double x1, x2, y1, y2;
    };
    const std::string l29(29, 'a'), l51(51, 'b'), l52(52, 'c');
    // The window is 6 pixels per character of the longest line plus 10 wide, centred on 159.5:
    // "Hello" gives 40, from 139.5 to 179.5. 52 characters would need 322, so the window is cut to
    // 0 to 319. Its height is 60 plus 10 per line, centred on 120. Buttons are sized the same way,
    // 5 apart and centred as a group; they do not widen the window, as the case without lines
    // shows.
    const Case cases[] = {
        {{"Hello"}, {"OK"}, {148.5}, {170.5}, 139.5, 179.5, 85, 155},
        {{l29, "short"}, {"Yes", "No"}, {132, 165}, {160, 187}, 67.5, 251.5, 80, 160},
        {{l51}, {"OK"}, {148.5}, {170.5}, 1.5, 317.5, 85, 155},
        {{l52, "x", "y"}, {"OK"}, {148.5}, {170.5}, 0, 319, 75, 165},
        {{}, {"A", "B", "C"}, {130.5, 151.5, 172.5}, {146.5, 167.5, 188.5}, 154.5, 164.5, 90, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines.size() << " lines, " << c.captions.size() << " buttons");
        const BoxRun run = RunBox(c.lines, c.captions, {{}, {{ButtonCode::B}}});
        EXPECT_EQ(run.Result, 0);
        ASSERT_EQ(ArrayLength(DialogButtons), c.captions.size());
        for (size_t k = 0; k < c.captions.size(); ++k) {
            const DialogButton& b = ElementAt(DialogButtons, static_cast<double>(k));
            EXPECT_EQ(b.Caption.Bytes, c.captions[k]);
            EXPECT_EQ(b.Left, c.lefts[k]);
            EXPECT_EQ(b.Right, c.rights[k]);
        }
        ASSERT_GE(run.Frames.size(), 1u);
        const ScreenCopy& f = run.Frames[0];
        // Half-pixel positions are drawn at the truncated pixel, so 139.5 is looked for in column
        // 139.
        const int x1 = std::trunc(c.x1), x2 = std::trunc(c.x2), y1 = c.y1, y2 = c.y2;
        const int midY = (y1 + y2) / 2, midX = (x1 + x2) / 2;
        // The black outer frame, with the saved screen just outside it.
        EXPECT_TRUE(CopyIs(f, x1, midY, 0));
        EXPECT_TRUE(CopyIs(f, x2, midY, 0));
        EXPECT_TRUE(CopyIs(f, midX, y1, 0));
        EXPECT_TRUE(CopyIs(f, midX, y2, 0));
        // A window cut to the screen has no column outside it to read.
        if (x1 > 0) {
            EXPECT_TRUE(CopyIs(f, x1 - 1, midY, Back));
        }
        if (x2 < 319) {
            EXPECT_TRUE(CopyIs(f, x2 + 1, midY, Back));
        }
        EXPECT_TRUE(CopyIs(f, midX, y1 - 1, Back));
        EXPECT_TRUE(CopyIs(f, midX, y2 + 1, Back));
        // Buttons: top border at y2 - 25, the first focused.
        for (size_t k = 0; k < c.captions.size(); ++k) {
            const int left = std::trunc(c.lefts[k]);
            EXPECT_TRUE(CopyIs(f, left + 5, y2 - 25, 0)) << k;
            EXPECT_TRUE(CopyIs(f, left + 5, y2 - 24, k == 0 ? Gold : White)) << k;
            EXPECT_TRUE(CopyIs(f, left + 5, y2 - 7, 0)) << k;
        }
        // Lines: black, from (x1 + 5, y1 + 20), 10 pixels apart.
        for (size_t k = 0; k < c.lines.size(); ++k) {
            const int x = std::trunc(c.x1 + 5), y = y1 + 20 + 10 * static_cast<int>(k);
            EXPECT_TRUE(CopyIs(f, x, y, 0)) << "line " << k;
            EXPECT_TRUE(CopyIs(f, x, y - 1, Inside)) << "line " << k;
            EXPECT_TRUE(CopyIs(f, x + 1, y, Inside)) << "line " << k;
        }
    }
}

TEST_F(MessageBoxTest, LeftAndRightMoveTheFocusAndWrap) {
    struct Case {
        std::vector<std::vector<int>> presses;
        double result;
    };
    // The result is the index of the focused button when B is pressed. Left from 0 wraps to 2 and
    // a third Right wraps back to 0. Left and Right in one frame cancel out, also from button 1.
    const Case cases[] = {
        {{}, 0},
        {{{ButtonCode::Left}}, 2},
        {{{ButtonCode::Right}}, 1},
        {{{ButtonCode::Right}, {ButtonCode::Right}}, 2},
        {{{ButtonCode::Right}, {ButtonCode::Right}, {ButtonCode::Right}}, 0},
        {{{ButtonCode::Left}, {ButtonCode::Left}}, 1},
        {{{ButtonCode::Left, ButtonCode::Right}}, 0},
        {{{ButtonCode::Right}, {ButtonCode::Left, ButtonCode::Right}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.presses.size() << " presses, expecting " << c.result);
        const BoxRun run = RunBox({"Pick one"}, {"One", "Two", "Three"}, Presses(c.presses));
        EXPECT_EQ(run.Result, c.result);
        EXPECT_EQ(run.Frames.size(), 2 + 2 * c.presses.size());
        // The last frame shows the focus on the chosen button only.
        const ScreenCopy& last = run.Frames.back();
        for (int k = 0; k < 3; ++k) {
            const int left = std::trunc(ElementAt(DialogButtons, k).Left);
            EXPECT_TRUE(CopyIs(last, left + 5, 155 - 24, k == c.result ? Gold : White)) << k;
        }
    }
}

TEST_F(MessageBoxTest, AHeldKeyMovesTheFocusOnce) {
    std::vector<FrameInput> plan{{}};
    // Only the first of these six frames reads as a new press. If each one moved the focus, it
    // would go round twice and end on 0 instead of 1.
    for (int k = 0; k < 6; ++k) plan.push_back({{ButtonCode::Right}});
    plan.push_back({});
    plan.push_back({{ButtonCode::B}});
    EXPECT_EQ(RunBox({"Pick one"}, {"One", "Two", "Three"}, plan).Result, 1);
}

TEST_F(MessageBoxTest, TouchChoosesTheButtonUnderThePen) {
    // One line: y2 = 155, buttons from y = 130; "Yes" 132..160, "No" 165..187.
    struct Case {
        double x, y;
        double result;   // -1: nothing chosen by the touch
    };
    // The pen is two pixels wide and high and edges count, so x 130 reaches "Yes" at 132 and 129
    // does not. In the gap, 162 reaches only 164 and misses, while 163 touches "No" at 165.
    // Vertically the buttons run from 130 to 148, so 128 and 148 hit and 127 and 149 miss.
    const Case cases[] = {
        {130, 135, 0},  {129, 135, -1}, {160, 135, 0},  {161, 135, -1}, {162, 135, -1},
        {163, 135, 1},  {187, 148, 1},  {188, 135, -1}, {140, 128, 0},  {140, 127, -1},
        {140, 148, 0},  {140, 149, -1}, {175, 140, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "touch at " << c.x << "," << c.y);
        TouchButton1 = 5;
        FrameInput touch;
        touch.Pen = 1;
        touch.PenX = c.x;
        touch.PenY = c.y;
        // The first frame with the pen up: the touch begins while the box is shown.
        const BoxRun run = RunBox({"Hello"}, {"Yes", "No"}, {{}, touch, {}, {{ButtonCode::B}}});
        if (c.result >= 0) {
            EXPECT_EQ(run.Result, c.result);
            EXPECT_EQ(run.Frames.size(), 2u);
            EXPECT_EQ(TouchButton1, 1);
        } else {
            EXPECT_EQ(run.Result, 0);
            // After a miss the final B returns the untouched focus, 0, which is also the answer
            // for a touch on "Yes". The frame count and TouchButton1 tell the two apart.
            EXPECT_EQ(run.Frames.size(), 4u);
            EXPECT_EQ(TouchButton1, 0);
        }
        EXPECT_EQ(TouchButton2, 0);
    }
}

TEST_F(MessageBoxTest, AFreshBWinsOverATouchInTheSameFrame) {
    FrameInput both;
    both.Buttons = {ButtonCode::B};
    both.Pen = 1;
    both.PenX = 140;   // on "Yes"
    both.PenY = 140;
    // Right moves the focus to "No" first, so that B would answer 1 and the touch on "Yes" 0.
    const BoxRun run = RunBox({"Hello"}, {"Yes", "No"}, {{}, {{ButtonCode::Right}}, both});
    EXPECT_EQ(run.Result, 1);
    EXPECT_EQ(run.Frames.size(), 3u);
}

TEST_F(MessageBoxTest, TouchIsIgnoredUnlessEnabled) {
    TouchEnabled = 0;
    TouchButton1 = 7;
    FrameInput touch;
    touch.Pen = 1;
    touch.PenX = 175;   // on "No"
    touch.PenY = 140;
    const BoxRun run = RunBox({"Hello"}, {"Yes", "No"}, {touch, touch, {{ButtonCode::B}}});
    EXPECT_EQ(run.Result, 0);
    EXPECT_EQ(run.Frames.size(), 3u);
    // With touch off the box leaves this flag as it was; with touch on it writes 0 or 1.
    EXPECT_EQ(TouchButton1, 7);
}

TEST_F(MessageBoxTest, WithoutATouchScreenTheJoypadStillWorks) {
    HeadlessSetHasTouch(false);
    const BoxRun run = RunBox({"Hello"}, {"Yes", "No"}, Presses({{ButtonCode::Left}}));
    EXPECT_EQ(run.Result, 1);
    EXPECT_EQ(TouchButton1, 0);
}

TEST_F(MessageBoxTest, WithoutCaptionsOnlyBEndsIt) {
    FrameInput touch;
    touch.Pen = 1;
    touch.PenX = 160;
    touch.PenY = 130;
    const BoxRun run = RunBox({"Hello"}, {}, {touch, {{ButtonCode::Left}}, {}, {{ButtonCode::B}}});
    // With no buttons the result is not a usable caption index, so a caller that may pass an empty
    // list has to check for it.
    EXPECT_EQ(run.Result, -1);
    EXPECT_EQ(run.Frames.size(), 4u);
}

TEST_F(MessageBoxTest, AKeyHeldWhenItOpensDelaysTheFirstFrameAndChoosesNothing) {
    PresentFrame();
    const double opened = HeadlessNowMs();
    // This B is already down when the box opens. Had it counted, the result would be 0; the
    // expected 1 comes from the planned Right and the later B.
    HeadlessQueue({{ButtonCode::B}, 0, 0, 0, 300});
    const BoxRun run = RunBox({"Hello"}, {"Yes", "No"}, Presses({{ButtonCode::Right}}));
    EXPECT_EQ(run.Result, 1);
    ASSERT_GE(run.Times.size(), 1u);
    EXPECT_GE(run.Times[0], opened + 300 - 0.01);
}

TEST_F(MessageBoxTest, ItReturnsOnlyOnceTheClosingKeyIsReleasedAndLeavesStatesClear) {
    RtArray<RtString> lines = TextArray({"Hello"}), captions = TextArray({"Yes", "No"});
    const long base = HeadlessFrameCount();
    double firstShown = -1;
    HeadlessOnFrame([&](long frame) {
        if (frame - base == 1) {
            firstShown = HeadlessNowMs();
            // from the next frame on
            HeadlessQueue({{ButtonCode::B, ButtonCode::Left}, 0, 0, 0, 250});
        }
    });
    const double result = MessageBox(lines, captions, "T", Inside);
    // The callback holds references to locals of this test, so it must be removed before they go
    // out of scope.
    HeadlessOnFrame(nullptr);
    EXPECT_EQ(result, 1);   // LEFT wraps to "No", then B in the same frame
    // The box shows no further frames while it waits for the keys to come up.
    EXPECT_EQ(HeadlessFrameCount() - base, 2);
    EXPECT_GE(HeadlessNowMs(), firstShown + 250);
    // Both arrays must be clear, or the caller's next update would report the closing key as just
    // released.
    for (int code = 0; code < 256; ++code) {
        ASSERT_EQ(ElementAt(KeyStates, code), 0) << code;
        ASSERT_EQ(ElementAt(KeyWasDown, code), 0) << code;
    }
}

TEST_F(MessageBoxTest, ClosedByTouchItWaitsForThePenToLift) {
    RtArray<RtString> lines = TextArray({"Hello"}), captions = TextArray({"Yes", "No"});
    const long base = HeadlessFrameCount();
    double firstShown = -1;
    HeadlessOnFrame([&](long frame) {
        if (frame - base != 1) return;
        firstShown = HeadlessNowMs();
        HeadlessQueue({{}, 1, 175, 140, 250});   // on "No", from the next frame on
    });
    const double result = MessageBox(lines, captions, "T", Inside);
    HeadlessOnFrame(nullptr);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(HeadlessFrameCount() - base, 2);
    EXPECT_GE(HeadlessNowMs(), firstShown + 250);
    // The flag outlasts the wait for the pen, so a caller can still tell that a touch closed the
    // box.
    EXPECT_EQ(TouchButton1, 1);
}

// Only a touch that begins while the box is shown answers it: a pen already
// down when it opens (the press that opened it, or one from an animation
// before it) chooses nothing, wherever it goes, until it has been lifted.
TEST_F(MessageBoxTest, APenDownWhenItOpensChoosesNothingUntilLifted) {
    FrameInput onNo;
    onNo.Pen = 1;
    onNo.PenX = 175;
    onNo.PenY = 140;
    FrameInput onYes = onNo;
    onYes.PenX = 140;
    FrameInput elsewhere = onNo;
    elsewhere.PenY = 20;
    const FrameInput up;
    const FrameInput b{{ButtonCode::B}};
    struct Case {
        const char* How;
        std::vector<FrameInput> Plan;
        double Result;
        size_t Frames;
    };
    // Where the pen is held on "No" and B closes the box, the result 0 is the starting focus and
    // shows that the pen was ignored. One frame with the pen up is enough to make the next touch
    // count. B itself works while the pen is still down.
    const Case cases[] = {
        {"held on No, lifted, then B", {onNo, onNo, onNo, up, b}, 0, 5},
        {"held elsewhere, dragged onto No, lifted, then B", {elsewhere, onNo, onNo, up, b}, 0, 5},
        {"held on Yes, lifted, touched on No", {onYes, onYes, up, onNo}, 1, 4},
        {"held on No, lifted for one frame, touched on No again", {onNo, up, onNo}, 1, 3},
        {"held on No, B while it is still held", {onNo, onNo, {{ButtonCode::B}, 1, 175, 140}}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.How);
        const BoxRun run = RunBox({"Hello"}, {"Yes", "No"}, c.Plan);
        EXPECT_EQ(run.Result, c.Result);
        EXPECT_EQ(run.Frames.size(), c.Frames);
    }
}

TEST_F(MessageBoxTest, DrawsOverTheSavedScreenWithoutSavingIt) {
    const BoxRun run = RunBox({"Hello"}, {"OK"}, {{}, {{ButtonCode::B}}});
    ASSERT_EQ(run.Frames.size(), 2u);
    EXPECT_TRUE(CopyIs(run.Frames[0], 5, 5, Back));
    // Restoring after the box has closed must give plain Back everywhere; a trace of the window
    // would mean that the box had overwritten the caller's saved screen.
    RestoreScreen();
    const ScreenCopy saved = CopyBack();
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x) ASSERT_TRUE(CopyIs(saved, x, y, Back)) << x << "," << y;
}
