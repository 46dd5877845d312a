// menu_test.cpp - the language menu: the selection and its frame, choosing a
// language by joypad and by touch, the buttons' touch boxes, help and quit,
// several choices in one frame, and the wait for released buttons and pen
// before the first word.
#include <gtest/gtest.h>

#include <string>

#include "support/game_driver.h"

namespace {

using namespace plv_test;

TEST(Menu, SelectionWrapsAndTheFrameFollowsIt) {
    struct Case {
        int Key;
        double Expected;
    };
    const Case cases[] = {
        {ButtonCode::Left, 8},  {ButtonCode::Right, 0}, {ButtonCode::Right, 1},
        {ButtonCode::Right, 2}, {ButtonCode::Left, 1},  {ButtonCode::Left, 0},
        {ButtonCode::Left, 8},  {ButtonCode::Left, 7},  {ButtonCode::Left, 6},
        {ButtonCode::Right, 7}, {ButtonCode::Right, 8}, {ButtonCode::Right, 0},
    };
    Player p;
    size_t next = 0;
    bool checkedStart = false;
    RunResult r = RunGame([&](const Frame& f) {
        ASSERT_EQ(f.Kind == Screen::Menu || f.Kind == Screen::Loading, true) << ScreenName(f.Kind);
        if (f.Kind != Screen::Menu || !p.Ready(f)) return;
        if (!checkedStart) {
            checkedStart = true;
            EXPECT_EQ(SelectedIndex, 0);
            EXPECT_TRUE(MenuFrameAround(0));
        } else {
            const Case& done = cases[next - 1];
            EXPECT_EQ(SelectedIndex, done.Expected) << "after press " << next;
            EXPECT_TRUE(MenuFrameAround(done.Expected)) << "after press " << next;
            const double other = done.Expected == 4 ? 5 : 4;
            EXPECT_FALSE(MenuFrameAround(other)) << "after press " << next;
        }
        if (next == std::size(cases)) throw StopPlaying{};
        p.Press(f, cases[next++].Key);
    });
    EXPECT_TRUE(r.Stopped);
    EXPECT_EQ(next, std::size(cases));
}

TEST(Menu, HelpOpensOverTheMenuAndTheSelectionStays) {
    struct Case {
        const char* How;
        bool ByTouch;
    };
    const Case cases[] = {{"B on position 7", false}, {"touch on help", true}};
    for (const Case& c : cases) {
        Player p;
        int dialogFrames = 0;
        bool answered = false;
        RunResult r = RunGame([&](const Frame& f) {
            if (!p.Ready(f)) return;
            if (f.Kind == Screen::Dialog) {
                ++dialogFrames;
                EXPECT_EQ(ArrayLength(DialogLines), 12);
                EXPECT_EQ(ElementAt(DialogLines, 0).Bytes,
                          CenterText("For play this game use touchscreen for F200", 45).Bytes);
                EXPECT_EQ(ElementAt(DialogLines, 11).Bytes,
                          CenterText("You must save Pim from dangerous well!", 45).Bytes);
                ASSERT_EQ(ArrayLength(DialogButtonCaptions), 1);
                EXPECT_EQ(ElementAt(DialogButtonCaptions, 0).Bytes, "OK");
                p.Press(f, ButtonCode::B);
                answered = true;
                return;
            }
            ASSERT_EQ(f.Kind == Screen::Menu || f.Kind == Screen::Loading, true) << c.How;
            if (f.Kind != Screen::Menu) return;
            if (answered) {
                EXPECT_EQ(MenuRunning, 1);
                EXPECT_EQ(SelectedIndex, c.ByTouch ? 0 : 7) << c.How;
                EXPECT_TRUE(MenuFrameAround(SelectedIndex)) << c.How;
                throw StopPlaying{};
            }
            if (c.ByTouch)
                TouchMenuPosition(p, f, 7);
            else
                StepToMenuPosition(p, f, 7);
        });
        EXPECT_TRUE(r.Stopped) << c.How;
        EXPECT_GE(dialogFrames, 1) << c.How;
        EXPECT_EQ(Transitions(r, Screen::Menu, Screen::Dialog), 1) << c.How;
    }
}

TEST(Menu, ChoosingALanguageLoadsItsList) {
    struct Case {
        double Language;
        bool ByTouch;
        const char* FirstWord;
    };
    const Case cases[] = {
        {1, false, "ABARICA"}, {2, true, "ABALONE"}, {3, false, "ABATTES"}, {4, true, "AALE"},
        {5, false, "AALT"},    {6, true, "AFEA"},    {7, false, "ABEL"},    {7, true, "ABEL"},
        {1, true, "ABARICA"},
    };
    for (const Case& c : cases) {
        Player p;
        RunResult r = RunGame([&](const Frame& f) {
            if (f.Kind == Screen::Game) {
                EXPECT_EQ(LanguageNumber, c.Language);
                EXPECT_EQ(ElementAt(WordList, 0).Bytes, c.FirstWord);
                EXPECT_EQ(ProgramRunning, 1);
                EXPECT_EQ(SessionRunning, 1);
                EXPECT_EQ(RoundRunning, 1);
                EXPECT_EQ(MenuRunning, 1) << "set again for the end of the session";
                EXPECT_EQ(AttemptsLeft, 10);
                EXPECT_EQ(SelectedIndex, 0);
                throw StopPlaying{};
            }
            if (f.Kind != Screen::Menu || !p.Ready(f)) return;
            if (c.ByTouch)
                TouchMenuPosition(p, f, c.Language - 1);
            else
                StepToMenuPosition(p, f, c.Language - 1);
        });
        EXPECT_TRUE(r.Stopped) << c.Language << (c.ByTouch ? " by touch" : " by B");
    }
}

TEST(Menu, TouchQuitEndsTheProgram) {
    Player p;
    RunResult r = RunGame([&](const Frame& f) {
        if (f.Kind == Screen::Menu && p.Ready(f)) TouchMenuPosition(p, f, 8);
    });
    EXPECT_TRUE(r.Ended);
    EXPECT_EQ(r.ErrorCode, 0);
    EXPECT_EQ(Transitions(r, Screen::Menu, Screen::Game), 0);
}

// The F100 has no touch screen, and a pen that is up never acts: the
// joypad alone works the menu.
TEST(Menu, PenUpNeverActs) {
    struct Case {
        const char* How;
        bool HasTouch;
    };
    const Case cases[] = {{"F200, pen up over a language", true}, {"F100", false}};
    for (const Case& c : cases) {
        Player p;
        int hovered = 0;
        RunResult r = RunGame([&](const Frame& f) {
            if (f.Number == 1) HeadlessSetHasTouch(c.HasTouch);
            if (f.Kind == Screen::Game) {
                EXPECT_EQ(hovered, 20) << c.How;
                EXPECT_EQ(LanguageNumber, 4) << c.How;
                throw StopPlaying{};
            }
            if (f.Kind != Screen::Menu || !p.Ready(f)) return;
            if (hovered < 20) {
                // The pen hovers over language 2 without touching.
                const MenuPosition at = ElementAt(MenuPositions, 1);
                InputStep step;
                step.Pen = 0;
                step.PenX = at.X + 20;
                step.PenY = at.Y + 20;
                step.DurationMs = FrameMs;
                HeadlessQueue(step);
                p.Wait(f, 1);
                ++hovered;
                return;
            }
            StepToMenuPosition(p, f, 3);
        });
        EXPECT_TRUE(r.Stopped) << c.How;
    }
}

// The B that chose the language is still down: the first word starts only
// after it is released, so the same press takes no letter key.
TEST(Menu, FirstWordWaitsUntilBIsReleased) {
    struct Case {
        int HoldFrames;
    };
    const Case cases[] = {{2}, {25}};
    for (const Case& c : cases) {
        Player p;
        double releaseMs = -1;
        int gameFrames = 0;
        RunResult r = RunGame([&](const Frame& f) {
            if (f.Kind == Screen::Game) {
                if (gameFrames++ == 0) {
                    EXPECT_GE(f.TimeMs, releaseMs) << c.HoldFrames;
                }
                EXPECT_EQ(ElementAt(Keys, 0).State, 0) << c.HoldFrames;
                EXPECT_EQ(TotAttempts, 0) << c.HoldFrames;
                if (gameFrames == 5) throw StopPlaying{};
                return;
            }
            if (f.Kind != Screen::Menu || !p.Ready(f) || releaseMs >= 0) return;
            if (SelectedIndex != 2) {
                p.Press(f, ButtonCode::Right);
                return;
            }
            p.Hold(f, ButtonCode::B, c.HoldFrames);
            releaseMs = f.TimeMs + c.HoldFrames * FrameMs;
        });
        EXPECT_TRUE(r.Stopped);
        EXPECT_EQ(gameFrames, 5);
    }
}

}  // namespace

// The bottom rows of the first language buttons' touch boxes overlap the
// first row of letter keys: the pen that chose the language must not also
// take a letter once the word starts.
TEST(Menu, FirstWordWaitsUntilThePenIsLifted) {
    struct Case {
        double Language;
        double X, Y;   // inside the language's touch box and on a letter key
        int HoldFrames;
    };
    const Case cases[] = {
        {1, 12, 176, 2},    // on A
        {1, 12, 177, 25},   // on A, the box's last row
        {2, 70, 175, 2},    // on D
        {4, 160, 176, 10},  // on I
    };
    for (const Case& c : cases) {
        Player p;
        double liftMs = -1;
        int gameFrames = 0;
        RunResult r = RunGame([&](const Frame& f) {
            if (f.Kind == Screen::Game) {
                if (gameFrames++ == 0) {
                    EXPECT_GE(f.TimeMs, liftMs) << c.X << "," << c.Y;
                }
                EXPECT_EQ(LanguageNumber, c.Language);
                EXPECT_EQ(TotAttempts, 0) << c.X << "," << c.Y;
                for (double i = 0; i < 26; ++i) EXPECT_EQ(ElementAt(Keys, i).State, 0) << i;
                if (gameFrames == 5) throw StopPlaying{};
                return;
            }
            if (f.Kind != Screen::Menu || liftMs >= 0) return;
            p.Touch(f, c.X, c.Y, c.HoldFrames);
            liftMs = f.TimeMs + c.HoldFrames * FrameMs;
        });
        EXPECT_TRUE(r.Stopped) << c.X << "," << c.Y;
        EXPECT_EQ(gameFrames, 5) << c.X << "," << c.Y;
    }
}

// The touch boxes are 42 x 41 from the buttons' corners; the 2 x 2 touch box
// reaches two pixels beyond their left and top edges and takes in their right
// and bottom edges, so the seven language boxes tile the row.
TEST(Menu, TouchBoxesOfTheButtons) {
    enum class Outcome { Nothing, Language, Help, Quit };
    struct Case {
        double X, Y;
        Outcome Result;
        double Language;
    };
    const Case cases[] = {
        {49 + 42, 136 + 41, Outcome::Language, 2},   // bottom-right corner of language 2
        {49 - 2, 136 - 2, Outcome::Language, 2},     // two beyond its top-left corner
        {92, 156, Outcome::Language, 3},
        {46, 156, Outcome::Language, 1},
        {316, 177, Outcome::Language, 7},
        {69, 178, Outcome::Nothing, 0},   // below the row
        {69, 133, Outcome::Nothing, 0},   // above it
        {0 + 42, 199 + 40, Outcome::Help, 0},
        {0 + 43, 220, Outcome::Nothing, 0},
        {278 - 2, 199 - 2, Outcome::Quit, 0},
        {278 - 3, 220, Outcome::Nothing, 0},
        {160, 196, Outcome::Nothing, 0},
    };
    for (const Case& c : cases) {
        Player p;
        bool touched = false;
        int menuFramesAfter = 0;
        Outcome seen = Outcome::Nothing;
        RunResult r = RunGame([&](const Frame& f) {
            if (f.Kind == Screen::Game) {
                seen = Outcome::Language;
                EXPECT_EQ(LanguageNumber, c.Language) << c.X << "," << c.Y;
                throw StopPlaying{};
            }
            if (f.Kind == Screen::Dialog) {
                seen = Outcome::Help;
                throw StopPlaying{};
            }
            if (f.Kind != Screen::Menu) return;
            if (!touched) {
                p.Touch(f, c.X, c.Y);
                touched = true;
            } else if (++menuFramesAfter == 10) {
                throw StopPlaying{};
            }
        });
        if (r.Ended) seen = Outcome::Quit;
        EXPECT_EQ(static_cast<int>(seen), static_cast<int>(c.Result)) << c.X << "," << c.Y;
    }
}

// When several tests of a menu frame act, they act in their order (touch,
// then B) and the last choice stands.
TEST(Menu, SeveralChoicesInOneFrameTheLastStands) {
    enum class Outcome { Game, HelpThenMenu, End };
    struct Case {
        const char* How;
        double Touched;    // menu position under the pen
        double Selected;   // position B acts on
        Outcome Result;
        double Language;   // of the game, or the one chosen before the help
    };
    const Case cases[] = {
        {"touch language 3, B on language 5", 2, 4, Outcome::Game, 5},
        {"touch quit, B on language 1", 8, 0, Outcome::Game, 1},
        {"touch language 2, B on help", 1, 7, Outcome::HelpThenMenu, 2},
        {"touch language 6, B on quit", 5, 8, Outcome::End, 6},
        {"touch help, B on quit: the dialog takes the press", 7, 8, Outcome::HelpThenMenu, 1},
    };
    for (const Case& c : cases) {
        Player p;
        bool pressed = false, helpSeen = false;
        Outcome seen = Outcome::End;
        RunResult r = RunGame([&](const Frame& f) {
            if (f.Kind == Screen::Game) {
                seen = Outcome::Game;
                EXPECT_EQ(LanguageNumber, c.Language) << c.How;
                throw StopPlaying{};
            }
            if (f.Kind == Screen::Dialog) {
                helpSeen = true;
                if (p.Ready(f)) p.Press(f, ButtonCode::B);
                return;
            }
            if (f.Kind != Screen::Menu) return;
            if (helpSeen && p.Ready(f)) {
                seen = Outcome::HelpThenMenu;
                EXPECT_EQ(MenuRunning, 1) << c.How;
                EXPECT_EQ(LanguageNumber, c.Language) << c.How;
                EXPECT_EQ(SelectedIndex, c.Selected) << c.How;
                throw StopPlaying{};
            }
            if (pressed) return;
            // The frame hook runs as a frame is shown; that frame then waits
            // for its deadline and reads the pen, and the next one reads the
            // keys as it starts and the pen a period later. The pen goes down
            // half-way between, so B and the pen reach the same frame.
            SelectedIndex = c.Selected;
            const MenuPosition at = ElementAt(MenuPositions, c.Touched);
            HeadlessQueue(InputStep{{ButtonCode::B}, 0, 0, 0, 1.5 * FrameMs});
            HeadlessQueue(InputStep{{ButtonCode::B}, 1, at.X + 21, at.Y + 20, 2 * FrameMs});
            HeadlessHoldFrames(1);
            p.Wait(f, 4);
            pressed = true;
        });
        EXPECT_TRUE(r.Stopped || r.Ended) << c.How;
        EXPECT_EQ(static_cast<int>(seen), static_cast<int>(c.Result)) << c.How;
    }
}
