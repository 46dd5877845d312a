// screenshot_test.cpp - the menu and a game frame in the middle of a word,
// pixel for pixel against the reference pictures in reference/.
//
// The references change only on purpose: run with PLV_UPDATE_REFERENCES=1 to
// write them anew from what the game draws now, then look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game_driver.h"

namespace {

using namespace plv_test;

bool Updating() {
    const char* v = std::getenv("PLV_UPDATE_REFERENCES");
    return v && std::string(v) == "1";
}

// Compares the presented frame with reference/<name>.png; on a difference the
// frame is written beside the test for a look.
void ExpectFrameMatchesReference(const std::string& name) {
    const std::string reference = std::string(PLV_TEST_DIR) + "/reference/" + name + ".png";
    if (Updating()) {
        ASSERT_TRUE(HeadlessSaveFramePng(reference)) << reference;
        std::printf("wrote %s\n", reference.c_str());
        return;
    }
    PngImage png;
    ASSERT_TRUE(ReadPng(reference, png)) << "missing " << reference;
    ASSERT_EQ(png.W, ScreenW);
    ASSERT_EQ(png.H, ScreenH);
    const uint16_t* frame = HeadlessPresentedFrame();
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x) {
            const uint8_t* p = &png.Rgba[(y * ScreenW + x) * 4];
            const double colour = p[0] + 256.0 * p[1] + 65536.0 * p[2];
            if (ColourToRgb565(colour) != frame[y * ScreenW + x]) {
                if (differing++ == 0) firstX = x, firstY = y;
            }
        }
    if (differing) HeadlessSaveFramePng("actual_" + name + ".png");
    EXPECT_EQ(differing, 0) << name << ": first difference at (" << firstX << ", " << firstY
                            << "); the frame is in actual_" << name << ".png";
}

TEST(Screenshot, Menu) {
    bool compared = false;
    RunResult r = RunGame([&](const Frame& f) {
        if (f.Kind != Screen::Menu) return;
        ExpectFrameMatchesReference("menu");
        compared = true;
        throw StopPlaying{};
    });
    EXPECT_TRUE(r.Stopped);
    EXPECT_TRUE(compared);
}

// English, a fixed word: one letter found by touch, one miss by B, the
// selection moved on, Pim three pixels lower.
TEST(Screenshot, GameMidWord) {
    Player p;
    bool compared = false;
    RunResult r = RunGame(
        [&](const Frame& f) {
            if (f.Kind == Screen::Menu && p.Ready(f)) StepToMenuPosition(p, f, 1);
            if (f.Kind != Screen::Game || !p.Ready(f)) return;
            if (TotAttempts == 0) {
                TouchKey(p, f, NextHiddenLetter());
            } else if (TotAttempts == 1) {
                StepToKey(p, f, MissingLetter());
            } else if (MissAnimating == 0) {
                if (SelectedIndex != 20) {
                    SelectedIndex = 19;   // one press away from U
                    p.Press(f, KeyRight);
                    return;
                }
                EXPECT_EQ(TotLetters, 1);
                EXPECT_EQ(TotErrors, 1);
                EXPECT_EQ(DropOffset, 3);
                ExpectFrameMatchesReference("game_mid_word");
                compared = true;
                throw StopPlaying{};
            }
        },
        7);
    EXPECT_TRUE(r.Stopped);
    EXPECT_TRUE(compared);
}

}  // namespace
