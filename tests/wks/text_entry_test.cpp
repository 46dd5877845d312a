// Text-entry dialog: shift modes, restricted mode, the length limits, the
// function keys, the Tab label and the joypad moves.
#include "wks_test_support.h"

using namespace wks_test;

namespace {

constexpr int Del = 13, Esc = 14, CapsL = 28, Enter = 39, Shift = 40, Shift2 = 50, Space = 53;

// Builds the per-frame input for a walk over the keyboard. Every action is
// held one frame longer than it acts (the first frame of a press does
// nothing) and followed by a frame with nothing down.
struct EntryPlan {
    std::vector<FrameInput> Plan{{}};
    int Focus = 15;

    void Hold(std::vector<int> keys, int frames) {
        for (int k = 0; k < frames; ++k) Plan.push_back({keys});
        Plan.push_back({});
    }
    void Move(int key, int steps) {
        if (steps > 0) Hold({key}, steps + 1);
    }
    void GoTo(int target) {
        const int right = (target - Focus + 58) % 58;
        if (right == 0) return;
        if (right <= 58 - right) Move(ButtonCode::Right, right);
        else Move(ButtonCode::Left, 58 - right);
        Focus = target;
    }
    void Press() { Hold({ButtonCode::B}, 2); }
    void Type(int key) {
        GoTo(key);
        Press();
    }
    void TypeAll(std::initializer_list<int> keys) {
        for (int key : keys) Type(key);
    }
};

struct EntryRun {
    std::string Text;
    std::vector<ScreenCopy> Frames;
    std::vector<double> Times;
};

EntryRun RunEntry(const EntryPlan& plan, double restricted = 0, double maxLength = 40, double tabFlag = 0) {
    DialogScript script;
    script.Plan = plan.Plan;
    script.Start();
    EntryRun run;
    run.Text = TextEntryDialog(restricted, maxLength, tabFlag).Bytes;
    run.Frames = script.Frames;
    run.Times = script.Times;
    return run;
}

// Index of the key with this unshifted caption.
int KeyOf(const char* caption) {
    for (int i = 0; i < 58; ++i)
        if (ElementAt(Keys, i).Caption.Bytes == caption) return i;
    ADD_FAILURE() << "no key " << caption;
    return 0;
}

// Compares the face of key i in a dialog frame (all of it but the outer two
// rings, which may show what lies behind) with the button drawn alone.
void ExpectKeyFace(const ScreenCopy& f, int i, const std::string& caption, double state) {
    const KeyRecord& key = ElementAt(Keys, i);
    const int x = key.X + 22, y = key.Y + 134;
    const int x2 = x + 10 + 6 * static_cast<int>(caption.size()), y2 = y + 18;
    ClearBackBuffer();
    DrawButton(x, y, state, RtString(caption));
    int differing = 0;
    for (int yy = y + 3; yy <= y2 - 3; ++yy)
        for (int xx = x + 3; xx <= x2 - 3; ++xx)
            if (f[yy * ScreenW + xx] != BackPixel(xx, yy)) ++differing;
    EXPECT_EQ(differing, 0) << "key " << i << " as '" << caption << "' in state " << state;
}

class TextEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWks();
        UseGeneratedFont();
        FillScreen(8421504);
        SaveScreen();
        ClearBackBuffer();
    }
};

}  // namespace

TEST_F(TextEntryTest, StartsShiftedOnTheAKeyAndDropsShiftAfterOneLetter) {
    EntryPlan plan;
    plan.Type(KeyOf("b"));
    plan.Type(Esc);
    const EntryRun run = RunEntry(plan);
    EXPECT_EQ(run.Text, "");
    ASSERT_GE(run.Frames.size(), 2u);
    const ScreenCopy& first = run.Frames.front();
    ExpectKeyFace(first, 15, "A", 1);
    ExpectKeyFace(first, 16, "B", 0);
    ExpectKeyFace(first, 1, "!", 0);
    ExpectKeyFace(first, 2, "\"", 0);
    ExpectKeyFace(first, Shift, "Shift ", 0);
    const ScreenCopy& last = run.Frames.back();
    ExpectKeyFace(last, 17, "c", 0);
    ExpectKeyFace(last, 1, "1", 0);
    ExpectKeyFace(last, Esc, "Esc", 1);
    // The typed "B" shows in green in the field, the cursor after it.
    bool green = false;
    for (int y = 114; y < 122; ++y)
        for (int x = 25; x < 31; ++x) green = green || CopyIs(last, x, y, 65280);
    EXPECT_TRUE(green);
    EXPECT_TRUE(CopyIs(last, 31, 120, 16777215));
    EXPECT_TRUE(CopyIs(last, 36, 122, 16777215));
    EXPECT_TRUE(CopyIs(last, 37, 120, 0));
}

TEST_F(TextEntryTest, ShiftModes) {
    struct Case {
        std::vector<int> keys;
        const char* text;
    };
    const int a = 15, b = 16, c = 17, one = 1;
    const Case cases[] = {
        {{a, b, Enter}, "Ab"},
        {{CapsL, a, b, Enter}, "ab"},                       // from Shift, CapsL turns it off
        {{CapsL, CapsL, a, b, Enter}, "AB"},                // and then on as Caps Lock
        {{CapsL, CapsL, a, CapsL, b, Enter}, "Ab"},
        {{CapsL, CapsL, Shift, a, b, Enter}, "Ab"},         // Shift ends Caps Lock after one
        {{a, Shift2, b, c, Enter}, "ABc"},
        {{a, Del, b, Enter}, "b"},                          // del keeps the mode
        {{CapsL, CapsL, a, Space, b, Del, c, Enter}, "A C"},
        {{one, one, Enter}, "!1"},
        {{a, b, Esc}, ""},
        {{Enter}, ""},
        {{Del, Del, a, Enter}, "A"},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(testing::Message() << "expecting '" << cs.text << "'");
        EntryPlan plan;
        for (int key : cs.keys) plan.Type(key);
        EXPECT_EQ(RunEntry(plan).Text, cs.text);
    }
}

TEST_F(TextEntryTest, RestrictedModeAllowsOnlyTheFlaggedKeys) {
    struct Case {
        double restricted;
        std::vector<int> keys;
        const char* text;
    };
    const int a = 15, b = 16, one = 1, dash = 38, question = 11, star = 57;
    const Case cases[] = {
        {1, {one, a, Enter}, "A"},             // digits need the unshifted mode
        {1, {a, one, Enter}, "A1"},
        {1, {a, dash, Enter}, "A"},            // "-" never, "_" only shifted
        {1, {dash, Enter}, "_"},
        {1, {a, CapsL, one, b, Enter}, "AB"},   // Caps Lock disables digits again
        {1, {a, 0, star, question, Enter}, "A"},
        {2, {one, Enter}, "!"},                // only exactly 1 restricts
        {0.5, {a, dash, question, Enter}, "A-?"},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(testing::Message() << "restricted " << cs.restricted << ", expecting '" << cs.text << "'");
        EntryPlan plan;
        for (int key : cs.keys) plan.Type(key);
        EXPECT_EQ(RunEntry(plan, cs.restricted).Text, cs.text);
    }
}

TEST_F(TextEntryTest, RestrictedModeDrawsRefusedKeysDisabled) {
    EntryPlan plan;
    plan.Type(15);      // "A": shift mode 0 from here on
    plan.GoTo(11);      // "?" is never allowed
    plan.GoTo(Esc);
    plan.Press();
    const EntryRun run = RunEntry(plan, 1);
    const ScreenCopy& first = run.Frames.front();
    ExpectKeyFace(first, 1, "!", 3);
    ExpectKeyFace(first, 38, "_", 0);
    ExpectKeyFace(first, 15, "A", 1);
    ExpectKeyFace(first, 0, "|", 3);
    // The frame that shows the focus on "?".
    const size_t onQuestion = 4 /* frames to type */ + 5 /* moves */;
    ASSERT_GT(run.Frames.size(), onQuestion);
    const ScreenCopy& later = run.Frames[onQuestion];
    ExpectKeyFace(later, 11, "?", 4);
    ExpectKeyFace(later, 1, "1", 0);
    ExpectKeyFace(later, 38, "-", 3);
}

TEST_F(TextEntryTest, ARefusedKeyCostsOnePauseInsteadOfTwo) {
    struct Case {
        int key;
        double pauses;
    };
    const Case cases[] = {{11, 1}, {1, 1}, {15, 2}, {Del, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        EntryPlan plan;
        plan.GoTo(c.key);
        const size_t acting = plan.Plan.size() + 1;   // 0-based frame of the second B frame
        plan.Press();
        plan.Type(Esc);
        const EntryRun run = RunEntry(plan, 1);
        ASSERT_GT(run.Times.size(), acting + 1);
        const double gap = run.Times[acting + 1] - run.Times[acting];
        EXPECT_GE(gap, c.pauses * 175);
        EXPECT_LT(gap, c.pauses * 175 + 40);   // plus at most a frame period and the polls
    }
}

TEST_F(TextEntryTest, MaximumLengthStopsCharactersButNotBlanks) {
    struct Case {
        double maxLength;
        std::vector<int> keys;
        const char* text;
    };
    const int a = 15, b = 16, c = 17, d = 18;
    const Case cases[] = {
        {3, {a, b, c, d, Enter}, "Abc"},
        {3, {a, b, c, Space, d, Enter}, "Abc "},
        {3, {a, b, c, Del, Del, d, Enter}, "Ad"},
        {0, {a, Space, b, Enter}, " "},
        {-1, {a, Enter}, ""},
        {1.5, {a, b, Enter}, "Ab"},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(testing::Message() << "max " << cs.maxLength << ", expecting '" << cs.text << "'");
        EntryPlan plan;
        for (int key : cs.keys) plan.Type(key);
        EXPECT_EQ(RunEntry(plan, 0, cs.maxLength).Text, cs.text);
    }
}

TEST_F(TextEntryTest, HoldingBRepeatsAndBlanksStopAtForty) {
    EntryPlan plan;
    plan.GoTo(15);
    plan.Hold({ButtonCode::B}, 4);   // types on the 2nd, 3rd and 4th frame
    plan.GoTo(Space);
    plan.Hold({ButtonCode::B}, 46);  // 45 blanks asked for, 37 fit
    plan.GoTo(Del);
    plan.Hold({ButtonCode::B}, 3);   // two removed
    plan.Type(Enter);
    EXPECT_EQ(RunEntry(plan, 0, 3).Text, "Aaa" + std::string(35, ' '));
}

TEST_F(TextEntryTest, JoypadMovesWrapAndFollowTheNeighbours) {
    struct Move {
        int key, steps;
    };
    struct Case {
        std::vector<Move> moves;
        int landsOn;
        const char* typed;   // shifted, as the first character
    };
    const Case cases[] = {
        {{{ButtonCode::Left, 16}}, 57, "*"},
        {{{ButtonCode::Right, 43}}, 0, "|"},
        {{{ButtonCode::Up, 2}}, 52, ">"},
        {{{ButtonCode::Left, 10}, {ButtonCode::Up, 1}, {ButtonCode::Down, 1}}, 6, "&"},
        {{{ButtonCode::Down, 4}}, 6, "&"},                // 15, 29, 41, 53, 6
        // 29, 28, 14, 28, 40, 52
        {{{ButtonCode::Down, 1}, {ButtonCode::Left, 1}, {ButtonCode::Up, 1}, {ButtonCode::Down, 3}},
         52,
         ">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to key " << c.landsOn);
        EntryPlan plan;
        for (const Move& m : c.moves) plan.Move(m.key, m.steps);
        plan.Focus = c.landsOn;
        plan.Press();
        plan.Type(Enter);
        EXPECT_EQ(RunEntry(plan).Text, c.typed);
    }
}

TEST_F(TextEntryTest, DirectionsHeldTogetherActInTurnEachWithItsOwnPause) {
    struct Move {
        int key, steps;
    };
    struct Case {
        const char* what;
        std::vector<Move> before;   // single moves from "a" to the start key
        std::vector<int> together;  // held together; they act in one frame
        double delay;               // MoveDelayMs, set just before they act
        int landsOn;
        const char* typed;          // the landing key, shifted
    };
    const Case cases[] = {
        // 53 -> RIGHT 54 -> UP 48; UP first would give 43 -> 44 ("W").
        {"RIGHT before UP", {{ButtonCode::Down, 3}}, {ButtonCode::Right, ButtonCode::Up}, 175, 48,
         ";"},
        // 2 -> UP 53 -> DOWN 6; DOWN first would give 16 -> 2.
        {"UP before DOWN", {{ButtonCode::Up, 1}, {ButtonCode::Right, 1}},
         {ButtonCode::Up, ButtonCode::Down}, 175, 6, "&"},
        {"LEFT and RIGHT undo each other", {}, {ButtonCode::Left, ButtonCode::Right}, 175, 15,
         "A"},
        {"all four", {},
         {ButtonCode::Left, ButtonCode::Right, ButtonCode::Up, ButtonCode::Down}, 175, 15, "A"},
        {"the pause follows MoveDelayMs", {}, {ButtonCode::Right, ButtonCode::Down}, 60, 30, "L"},
        {"no pause at 0", {}, {ButtonCode::Right}, 0, 16, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveDelayMs = 175;
        EntryPlan plan;
        for (const Move& m : c.before) plan.Move(m.key, m.steps);
        const size_t acting = plan.Plan.size() + 1;   // 0-based frame of the second frame held
        plan.Hold(c.together, 2);
        plan.Focus = c.landsOn;
        plan.Press();
        plan.Type(Enter);
        DialogScript script;
        script.Plan = plan.Plan;
        script.Start();
        // The delay changes while the dialog runs, after the acting frame is shown.
        HeadlessOnFrame([&](long frame) {
            script.Times.push_back(HeadlessNowMs());
            const size_t shown = static_cast<size_t>(frame - script.Base);
            script.Apply(shown);
            if (shown == acting + 1) MoveDelayMs = c.delay;
        });
        EXPECT_EQ(TextEntryDialog(0, 40, 0).Bytes, c.typed);
        ASSERT_GT(script.Times.size(), acting + 1);
        const double pauses = static_cast<double>(c.together.size()) * c.delay;
        const double gap = script.Times[acting + 1] - script.Times[acting];
        EXPECT_GE(gap, pauses);
        EXPECT_LT(gap, pauses + 40);   // plus at most a frame period and the polls
    }
}

TEST_F(TextEntryTest, TabLabelReplacesTheLeftShiftForOneCall) {
    struct Case {
        double tabFlag;
        const char* label;
        const char* text;
    };
    const Case cases[] = {{1, "Tab   ", "Ab"}, {0, "Shift ", "AB"}, {0.5, "Shift ", "AB"}, {2, "Shift ", "AB"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab flag " << c.tabFlag);
        EntryPlan plan;
        plan.TypeAll({15, Shift, 16, Enter});
        const EntryRun run = RunEntry(plan, 0, 40, c.tabFlag);
        EXPECT_EQ(run.Text, c.text);
        ExpectKeyFace(run.Frames.front(), Shift, c.label, 0);
        EXPECT_EQ(ElementAt(Keys, Shift).Caption.Bytes, "Shift ");
        EXPECT_EQ(ElementAt(Keys, Shift).ShiftedCaption.Bytes, "Shift ");
    }
}

TEST_F(TextEntryTest, ReturnsWithKeysReleasedAndStatesClear) {
    EntryPlan plan;
    plan.Type(Enter);
    const size_t actingFrame = plan.Plan.size() - 1;   // 1-based frame of the second B
    // B goes on being held for a while after it chose "Enter": the plan's
    // release is not applied, so B stays down throughout.
    DialogScript script;
    script.Plan = plan.Plan;
    script.Start();
    double shown = -1;
    HeadlessOnFrame([&](long frame) {
        const size_t k = static_cast<size_t>(frame - script.Base);
        if (k == actingFrame) {
            shown = HeadlessNowMs();
            HeadlessQueue({{ButtonCode::B}, 0, 0, 0, 900});
        } else {
            script.Apply(k);
        }
    });
    EXPECT_EQ(TextEntryDialog(0, 40, 0).Bytes, "");
    ASSERT_GE(shown, 0);
    EXPECT_GE(HeadlessNowMs(), shown + 900);
    for (int code = 0; code < 256; ++code) {
        ASSERT_EQ(ElementAt(KeyStates, code), 0) << code;
        ASSERT_EQ(ElementAt(KeyWasDown, code), 0) << code;
    }
}

namespace {

// B held in the dialog, let go and pressed again between two of its reads
// (a quick second press), reads as a release and then a new press: the
// dialog does not take it for the hold going on.
TEST_F(TextEntryTest, AQuickSecondPressOfBReadsAsAReleaseAndAPress) {
    EntryPlan plan;
    plan.Hold({ButtonCode::B}, 12);
    plan.Type(Esc);
    DialogScript script;
    script.Plan = plan.Plan;
    script.Start();
    constexpr size_t RepressAfter = 5;   // the frame after whose read B goes up and down
    std::vector<double> states;
    HeadlessOnFrame([&](long frame) {
        const size_t k = static_cast<size_t>(frame - script.Base);
        states.push_back(ElementAt(KeyStates, KeyCodeB));
        if (k == RepressAfter) {
            HeadlessSetButton(ButtonCode::B, false);
            HeadlessSetButton(ButtonCode::B, true);
        }
        script.Apply(k);
    });
    TextEntryDialog(0, 40, 0);
    ASSERT_GE(states.size(), RepressAfter + 4);
    // Frame 1 reads the plan's empty first frame, frame 2 the first of B.
    const std::vector<double> want{KeyStateUp,       KeyStatePressed, KeyStateHeld,    KeyStateHeld,
                                   KeyStateHeld,     KeyStateReleased, KeyStatePressed, KeyStateHeld};
    EXPECT_EQ(std::vector<double>(states.begin(), states.begin() + 8), want);
}

}  // namespace
