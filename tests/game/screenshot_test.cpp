// screenshot_test.cpp - the menu and a game frame in the middle of a word,
// pixel for pixel against the reference pictures in reference/, and the
// README's two screenshots in docs/, which show the same frames enlarged.
//
// The pictures change only on purpose: run with PLV_UPDATE_REFERENCES=1 to
// write them anew from what the game draws now, then look at them.
#include <gtest/gtest.h>

#include <string>

#include "support/game_driver.h"

namespace {

using namespace plv_test;

// The README's screenshots are the frames enlarged with whole pixels.
constexpr int DocsFactor = 2;

// The first menu frame.
ScreenCopy MenuFrame() {
    ScreenCopy frame;
    RunResult r = RunGame([&](const Frame& f) {
        if (f.Kind != Screen::Menu) return;
        frame = CopyPresented();
        throw StopPlaying{};
    });
    EXPECT_TRUE(r.Stopped);
    return frame;
}

// English, a fixed word: one letter found by touch, one miss by B, the
// selection moved on, Pim three pixels lower.
ScreenCopy GameMidWordFrame() {
    Player p;
    ScreenCopy frame;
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
                    p.Press(f, ButtonCode::Right);
                    return;
                }
                EXPECT_EQ(TotLetters, 1);
                EXPECT_EQ(TotErrors, 1);
                EXPECT_EQ(DropOffset, 3);
                frame = CopyPresented();
                throw StopPlaying{};
            }
        },
        7);
    EXPECT_TRUE(r.Stopped);
    return frame;
}

void ExpectMatchesItsReference(const ScreenCopy& frame, const std::string& name) {
    ASSERT_EQ(frame.size(), size_t(ScreenW * ScreenH));
    ExpectMatchesReference(frame, std::string(PLV_TEST_DIR) + "/reference/" + name);
}

TEST(Screenshot, Menu) { ExpectMatchesItsReference(MenuFrame(), "menu.png"); }

TEST(Screenshot, GameMidWord) { ExpectMatchesItsReference(GameMidWordFrame(), "game_mid_word.png"); }

// Shrunk back by the factor, each screenshot of the README is the frame the
// game draws now.
TEST(Screenshot, ReadmeShowsWhatTheGameDraws) {
    struct Shot {
        const char* File;   // in docs/
        ScreenCopy (*Draw)();
    };
    const Shot shots[] = {{"menu.png", MenuFrame}, {"game.png", GameMidWordFrame}};
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.File);
        const ScreenCopy frame = s.Draw();
        ASSERT_EQ(frame.size(), size_t(ScreenW * ScreenH));
        ExpectMatchesReference(frame, std::string(PLV_SOURCE_DIR) + "/docs/" + s.File, DocsFactor);
    }
}

}  // namespace
