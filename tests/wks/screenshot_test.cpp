// Screenshots in the generated font, compared pixel for pixel with the
// pictures in reference/ (PLV_UPDATE_REFERENCES=1 writes them anew).
#include "wks_test_support.h"

using namespace wks_test;

namespace {

std::string Reference(const char* name) { return std::string(PLV_TEST_DIR) + "/reference/" + name; }

// A stand-in for the game's last frame: bands of colour and some text.
void DrawSavedScreen() {
    // Colours are plain numbers with red in the low byte, then green, then blue: 16711680 is 255 *
    // 65536, so blue, while 255 is red. Eight bands of 30 rows fill rows 0 to 239.
    const double bands[] = {16711680, 65280, 255, 65535, 16776960, 8421504, 16711935, 4210752};
    for (int k = 0; k < 8; ++k) FillBox(0, k * 30, 320, 30, bands[k]);
    DrawText("PLV", 20, 10, 12, 16, 1, 0, 0, 16777215);
    for (int k = 0; k < 8; ++k) DrawText("The saved screen behind", 140, 8 + 30 * k, 6, 8, 1, 0, 0, 16777215);
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWks();
        UseGeneratedFont();
        TouchEnabled = 1;
    }
};

}  // namespace

TEST_F(ScreenshotTest, FontSample) {
    FillScreen(3158064);
    for (int row = 0; row < 3; ++row) {
        std::string line;
        // The rows start at codes 32, 64 and 96. The second limit ends the last one at 126, so it
        // has 31 characters and leaves out the control code 127.
        for (int code = 32 + 32 * row; code < 64 + 32 * row && code < 127; ++code) line.push_back(char(code));
        DrawText(RtString(line), 4, 4 + 10 * row, 6, 8, 0, 0, 0, 16777215);
    }
    DrawText("The quick brown fox jumps over the lazy dog.", 4, 40, 6, 8, 0, 0, 0, 65535);
    DrawText("Quick Fox, 12 x 16!", 4, 56, 12, 16, 1, 0, 0, 16777215);
    DrawText("pygmy jig, quay", 4, 78, 12, 16, 0, 0, 0, 65280);
    DrawText("Underlined", 4, 100, 6, 8, 0, 0, 1, 16777215);
    DrawText("Italic text", 80, 100, 6, 8, 0, 1, 0, 16777215);
    DrawText("Both", 160, 100, 12, 16, 1, 1, 1, 51967);
    // Latin-1: accented letters as their plain letter, other codes empty.
    const std::string latin = {'C', 'A', 'F', char(201), ' ', 'c', 'a', 'f', char(233), ' ',
                               char(199), char(209), char(216), char(223), char(215), '|'};
    DrawText(RtString(latin), 4, 124, 12, 16, 0, 0, 0, 16777215);
    // A button is 10 pixels plus 6 per character wide, so "Normal" reaches from 4 to 50 and the
    // next one starts at 60. A longer caption needs the later positions moved.
    DrawButton(4, 150, 0, "Normal");
    DrawButton(60, 150, 1, "Focused");
    DrawButton(122, 150, 3, "Disabled");
    DrawButton(190, 150, 4, "Both");
    DrawWindow(4, 176, 150, 234, "Window", 13421772);
    DrawText("Inside text", 12, 196, 6, 8, 0, 0, 0, 0);
    // The darker grey goes to the top and left edges and the lighter one to the bottom and right,
    // which makes the box look pressed in.
    DrawBevelBox(160, 176, 312, 234, 9868950, 16448250, 0);
    DrawText("Sunken", 168, 184, 12, 16, 0, 0, 0, 65280);
    DrawEllipse(250, 214, 30, 12, 16777215);
    // Takes a corner and a size, where DrawEllipse takes a centre and two radii: this one covers
    // columns 190 to 220 and rows 206 to 224.
    FillEllipse(190, 206, 30, 18, 255);
    ExpectMatchesReference(CopyBack(), Reference("font_sample.png"));
}

TEST_F(ScreenshotTest, MessageBoxWithTwoButtonsOverTheSavedScreen) {
    DrawSavedScreen();
    SaveScreen();
    ClearBackBuffer();
    RtArray<RtString> lines, captions;
    SizeArray(lines, 3);
    ElementAt(lines, 0) = "Do you really want to quit?";
    ElementAt(lines, 1) = "";
    ElementAt(lines, 2) = "Words found: 12";
    SizeArray(captions, 2);
    ElementAt(captions, 0) = "Yes";
    ElementAt(captions, 1) = "No";
    DialogScript script;
    // Right moves the focus from "Yes" to "No", and B then chooses it, hence the result 1, the
    // index of "No". Frames[0] shows the box before the move, Frames[2] after it.
    script.Plan = {{}, {{ButtonCode::Right}}, {}, {{ButtonCode::B}}};
    script.Start();
    EXPECT_EQ(MessageBox(lines, captions, "Quit", 14811135), 1);
    ASSERT_EQ(script.Frames.size(), 4u);
    ExpectMatchesReference(script.Frames[0], Reference("message_box.png"));
    ExpectMatchesReference(script.Frames[2], Reference("message_box_focus_no.png"));
}

TEST_F(ScreenshotTest, TextEntryDialog) {
    DrawSavedScreen();
    SaveScreen();
    ClearBackBuffer();
    DialogScript script;
    // "H" (22), "i" (23), a blank (53), "5" (5), then Enter (39).
    script.Plan = {{}};
    auto move = [&](int key, int steps) {
        // One entry more than steps, since the first frame of a press does not act: 7 steps from
        // the start key 15 take 8 held entries and land on 22. The empty entry after them lets go,
        // so the next press counts as new.
        for (int k = 0; k <= steps; ++k) script.Plan.push_back({{key}});
        script.Plan.push_back({});
    };
    auto press = [&] {
        script.Plan.push_back({{ButtonCode::B}});
        script.Plan.push_back({{ButtonCode::B}});
        script.Plan.push_back({});
    };
    move(ButtonCode::Right, 7);
    press();
    move(ButtonCode::Right, 1);
    press();
    move(ButtonCode::Right, 30);
    press();
    move(ButtonCode::Up, 1);      // space bar up to "v" (43)
    move(ButtonCode::Left, 38);   // 43 - 38 = 5
    press();
    move(ButtonCode::Right, 34);
    press();
    script.Start();
    // The dialog starts shifted and drops the shift after one letter, which gives a capital "H"
    // but a small "i" and an unshifted "5".
    EXPECT_EQ(TextEntryDialog(0, 20, 1).Bytes, "Hi 5");
    ASSERT_FALSE(script.Frames.empty());
    ExpectMatchesReference(script.Frames.back(), Reference("text_entry.png"));
}
