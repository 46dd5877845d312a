// Start-up, key states, waits, the touch hit test and the saved screen.
#include <unistd.h>

#include "wks_test_support.h"

using namespace wks_test;

namespace {

// The tests overwrite, empty and resize shared globals such as KeyStates and the key-code
// constants, so ResetWks runs before each test of this class. Buttons, pen and time are scripted
// through the Headless calls, which the code under test then reads on its next update or poll.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWks(); }
};

}  // namespace

TEST_F(InputTest, KeyStateEdgesOverSuccessiveUpdates) {
    struct Step {
        bool down;
        double state;
    };
    // A key reads 2 on the first update with the button down, 1 while it stays down, -1 on the
    // first update with it up, then 0. The last three steps change the button on each update, so
    // the state goes 2, -1, 2 with no 0 or 1 between.
    const Step steps[] = {
        {false, 0}, {true, 2}, {true, 1}, {true, 1}, {true, 1},
        {false, -1}, {false, 0}, {true, 2}, {false, -1}, {true, 2},
    };
    int n = 0;
    for (const Step& s : steps) {
        HeadlessSetButton(ButtonCode::B, s.down);
        UpdateKeyStates();
        EXPECT_EQ(GetKeyState(KeyCodeB), s.state) << "update " << ++n;
        // KeyWasDown ends each update with the current reading, which is what separates a new
        // press from a held key next time.
        EXPECT_EQ(ElementAt(KeyWasDown, KeyCodeB), s.down ? 1 : 0);
        EXPECT_EQ(GetKeyState(KeyCodeA), 0);
    }
}

TEST_F(InputTest, KeyStatesFollowTheRuntimesButtonNames) {
    // The runtime reads X both as 29 and 31, and 1 as both volume keys.
    HeadlessSetButton(201, true);
    HeadlessSetButton(209, true);
    // KeyCodeX is 31, so the 2 expected for X below has to come through the other button number,
    // 29.
    HeadlessSetButton(29, true);
    UpdateKeyStates();
    EXPECT_EQ(GetKeyState(KeyCodeVolBoth), 2);
    EXPECT_EQ(GetKeyState(KeyCodeVolUp), 2);
    EXPECT_EQ(GetKeyState(KeyCodeVolDown), 2);
    EXPECT_EQ(GetKeyState(KeyCodeX), 2);
    EXPECT_EQ(GetKeyState(KeyCodeB), 0);
    EXPECT_EQ(GetKeyState(KeyCodeNone), 0);
}

// The reset clears KeyWasDown too, so a button that is still down looks new to the next update and
// reads 2 again. Code that must not act twice on one press has to wait for the release as well.
TEST_F(InputTest, ResetWhileHeldReadsPressedAgain) {
    HeadlessSetButton(ButtonCode::B, true);
    UpdateKeyStates();
    UpdateKeyStates();
    EXPECT_EQ(GetKeyState(KeyCodeB), 1);
    ResetKeyStates();
    EXPECT_EQ(GetKeyState(KeyCodeB), 0);
    EXPECT_EQ(ElementAt(KeyWasDown, KeyCodeB), 0);
    UpdateKeyStates();
    EXPECT_EQ(GetKeyState(KeyCodeB), 2);
}

TEST_F(InputTest, GetKeyStateTruncatesAndChecksItsIndex) {
    ElementAt(KeyStates, 255) = 1;
    ElementAt(KeyStates, 0) = -1;
    ElementAt(KeyStates, 32) = 2;
    struct Case {
        double code;
        double state;   // -9: the program ends with error 9
    };
    // The index is truncated toward zero before it is checked: 255.7 reads element 255 and -0.5
    // reads element 0, while 256 and -1 fall outside 0 to 255.
    const Case cases[] = {{255.7, 1}, {-0.5, -1}, {32.9, 2}, {0, -1}, {256, -9}, {-1, -9}};
    for (const Case& c : cases) {
        double got = 0;
        const double end = EndCodeOf([&] { got = GetKeyState(c.code); });
        if (c.state == -9) {
            EXPECT_EQ(end, 9) << c.code;
        } else {
            EXPECT_EQ(end, -1) << c.code;
            EXPECT_EQ(got, c.state) << c.code;
        }
    }
}

TEST_F(InputTest, UnsizedKeyArraysEndWithError9) {
    KeyStates = RtArray<double>{};
    EXPECT_EQ(EndCodeOf([] { UpdateKeyStates(); }), 9);
    EXPECT_EQ(EndCodeOf([] { ResetKeyStates(); }), 9);
    SizeArray(KeyStates, 256);
    // 255 elements end at index 254, so the update fails on KeyWasDown alone, at code 255.
    SizeArray(KeyWasDown, 255);
    EXPECT_EQ(EndCodeOf([] { UpdateKeyStates(); }), 9);
}

TEST_F(InputTest, DelayMsWaitsOnTheClock) {
    struct Case {
        double ms;
        double atLeast, below;
    };
    const Case cases[] = {{0, 0, 0.5}, {-5, 0, 0.5}, {100, 100, 100.5}, {12.5, 12.5, 13}};
    for (const Case& c : cases) {
        const double start = HeadlessNowMs();
        DelayMs(c.ms);
        const double took = HeadlessNowMs() - start;
        EXPECT_GE(took, c.atLeast) << c.ms;
        EXPECT_LT(took, c.below) << c.ms;
    }
}

TEST_F(InputTest, WaitKeysReleasedPollsUntilNothingIsDown) {
    // Nothing down: one pass over the codes and back.
    double start = HeadlessNowMs();
    WaitKeysReleased();
    EXPECT_LT(HeadlessNowMs() - start, 5);

    // B, then the volume chord (code 1), held for a while. Presenting first
    // starts the script exactly now.
    PresentFrame();
    HeadlessQueue({{32}, 0, 0, 0, 40});
    // The chord follows B without a gap, so the wait has to last 40 + 60 = 100 ms and must not end
    // when B alone comes up.
    HeadlessQueue({{201, 209}, 0, 0, 0, 60});
    start = HeadlessNowMs();
    WaitKeysReleased();
    EXPECT_GE(HeadlessNowMs() - start, 100 - 0.01);
    EXPECT_LT(HeadlessNowMs() - start, 105);
}

TEST_F(InputTest, WaitTouchReleasePollsThePen) {
    PresentFrame();
    HeadlessQueue({{}, 1, 50, 60, 70});
    const double start = HeadlessNowMs();
    WaitTouchRelease();
    EXPECT_GE(HeadlessNowMs() - start, 70 - 0.01);

    // Without a touch screen the pen never reads down: one poll.
    HeadlessSetHasTouch(false);
    // Nothing in this test lifts the pen again, so the wait can return only because it heeds the
    // missing touch screen.
    HeadlessSetPen(1, 10, 10);
    const double again = HeadlessNowMs();
    WaitTouchRelease();
    EXPECT_LT(HeadlessNowMs() - again, 0.1);
}

TEST(PointInBoxTest, ThePenIsATwoByTwoBoxWithEdgesIncluded) {
    struct Case {
        double px, py, bx, by, bw, bh;
        double hit;
    };
    // The pen covers px to px + 2. At 8 it reaches 10, the left edge, and hits; at 7.9 it reaches
    // 9.9 and misses. On the right, 26 = 10 + 16 still hits and 26.1 does not. The same holds for
    // y.
    const Case cases[] = {
        {8, 10, 10, 10, 16, 18, 1},   {7.9, 10, 10, 10, 16, 18, 0}, {26, 28, 10, 10, 16, 18, 1},
        {26.1, 28, 10, 10, 16, 18, 0}, {26, 28.1, 10, 10, 16, 18, 0}, {10, 8, 10, 10, 16, 18, 1},
        {10, 7.9, 10, 10, 16, 18, 0}, {15, 15, 10, 10, 16, 18, 1},   {-100, 15, 10, 10, 16, 18, 0},
        // negative sizes span from x + w to x
        {0, 10, 10, 10, -8, 5, 1},    {-0.1, 10, 10, 10, -8, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointInBox(c.px, c.py, c.bx, c.by, c.bw, c.bh), c.hit) << c.px << "," << c.py;
}

TEST_F(InputTest, SaveAndRestoreTheWholeScreen) {
    FillScreen(255);
    // Single pixels in two opposite corners show up a copy that loses an outer row or column.
    FillBox(0, 0, 1, 1, 65280);
    FillBox(319, 239, 1, 1, 16711680);
    const ScreenCopy drawn = CopyBack();
    SaveScreen();
    ClearBackBuffer();
    RestoreScreen();
    EXPECT_EQ(Compare(CopyBack(), drawn).Count, 0);

    // The slot keeps the copy: a later frame does not change it.
    FillScreen(0);
    PresentFrame();
    RestoreScreen();
    EXPECT_EQ(Compare(CopyBack(), drawn).Count, 0);
}

TEST_F(InputTest, StartValuesAndConstants) {
    ScreenSaveSlot = 7;
    MoveDelayMs = 1;
    TouchEnabled = 1;
    // The order must match the codes and expected arrays further down, since the three are
    // compared by position.
    double* const constants[] = {&KeyCodeNone, &KeyCodeVolBoth, &KeyCodeVolUp, &KeyCodeVolDown,
                                 &KeyCodeSelect, &KeyCodeStart, &KeyCodeR, &KeyCodeL, &KeyCodeY,
                                 &KeyCodeX, &KeyCodeB, &KeyCodeA, &KeyCodeRight, &KeyCodeLeft,
                                 &KeyCodeDown, &KeyCodeUp, &KeyCodeStickClick};
    for (double* constant : constants) *constant = 99;
    InitWksGlobals();
    EXPECT_EQ(ScreenSaveSlot, 100);
    EXPECT_EQ(MoveDelayMs, 175);
    EXPECT_EQ(TouchEnabled, 0);
    // Every key-code constant is 0 until SetKeyCodes runs.
    for (int k = 0; k < 17; ++k) EXPECT_EQ(*constants[k], 0) << k;
    EXPECT_EQ(FalseValue(), 0);
    EXPECT_EQ(TrueValue(), 1);

    SetKeyCodes();
    const double codes[] = {KeyCodeNone, KeyCodeVolBoth, KeyCodeVolUp, KeyCodeVolDown, KeyCodeSelect,
                            KeyCodeStart, KeyCodeR, KeyCodeL, KeyCodeY, KeyCodeX, KeyCodeB, KeyCodeA,
                            KeyCodeRight, KeyCodeLeft, KeyCodeDown, KeyCodeUp, KeyCodeStickClick};
    const double expected[] = {0, 1, 209, 201, 15, 28, 54, 42, 17, 31, 32, 30, 205, 203, 208, 200, 57};
    for (int k = 0; k < 17; ++k) EXPECT_EQ(codes[k], expected[k]) << k;
}

TEST_F(InputTest, WksInitLoadsTheFontSetsTheCodesAndTheLayout) {
    struct Case {
        double touch;
        double enabled;
        double pointerFlag;   // the flag set beforehand stays unless touch is on
    };
    // Touch counts as on for any value but 0. The 0.5 case shows that it is not truncated first.
    const Case cases[] = {{0, 0, 0.25}, {1, 1, 1}, {2, 1, 1}, {-1, 1, 1}, {0.5, 1, 1}};
    WorkingFolder data(PLV_DATA_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "touch " << c.touch);
        InitWksGlobals();
        // WksInit needs the arrays sized beforehand; the layout step, for one, ends with error 9
        // when Keys is too short.
        SizeArray(KeyStates, 256);
        SizeArray(KeyWasDown, 256);
        SizeArray(PixelFont, 128, 6, 8);
        SizeArray(Keys, 128);
        ElementAt(KeyStates, 32) = 2;
        SetPointerFlag(0.25);   // a value WksInit never passes: shows whether it was called
        EXPECT_EQ(EndCodeOf([&] { WksInit(c.touch); }), NotEnded);
        EXPECT_EQ(TouchEnabled, c.enabled);
        EXPECT_EQ(PointerFlag(), c.pointerFlag);
        EXPECT_EQ(KeyCodeB, 32);
        EXPECT_EQ(KeyCodeUp, 200);
        EXPECT_EQ(ElementAt(Keys, 15).Caption.Bytes, "a");
        EXPECT_EQ(ElementAt(PixelFont, 'I', 2, 3), 1);   // the I's stem
        EXPECT_EQ(ElementAt(KeyStates, 32), 2);          // key states left alone
    }
}
