// early_input_test.cpp - input the game is not looking for, played through the
// headless backend: clicks, held pens and B presses during the dive must not
// answer the Game Over question unseen; quick taps during the frame loop and
// the miss animation still take their letter; every dialog opened from the
// game or the menu is still answered by a touch and by B.
#include <gtest/gtest.h>

#include <string>

#include "support/game_driver.h"
#include "support/strings.h"

namespace {

using namespace plv_test;

constexpr int DiveSteps = 9;
constexpr double DiveDelayMs = 200;

bool GameOverShown() {
    return ArrayLength(DialogLines) == 4 &&
           ElementAt(DialogLines, 0).Bytes == CenterText("Sorry,You have run out of attempts.", 38).Bytes;
}

// The middle of button k of the dialog on screen, from its layout.
void DialogButtonMiddle(double k, double& x, double& y) {
    const DialogButton& b = ElementAt(DialogButtons, k);
    const double h = 10 * ArrayLength(DialogLines) + 60;
    x = (b.Left + b.Right) / 2;
    y = (240 - h) * 0.5 + h - 25 + 9;
}

void QueueTouch(double x, double y, double ms) { HeadlessQueue({{}, 1, x, y, ms}); }

// A click (25 ms) on button k of the Game Over box, before that box is shown.
void QueueClickOnButton(double k) {
    // "Yes" 132..160 and "No" 165..187, at y 145..163, as the box lays them out.
    QueueTouch(k == 0 ? 146 : 176, 154, 25);
}

enum class Answer { ClickNo, ClickYes, B };

// Loses a word and then does `during` at dive step `step`; the box must then
// stay up, unanswered, until the player answers it.
TEST(InputDuringTheDive, LeavesTheGameOverQuestionUpUntilAFreshAnswer) {
    enum class During { ClickNo, ClickYes, HoldPenOnNo, PressB, HoldB };
    struct Case {
        const char* How;
        int Step;
        During What;
        Answer By;
    };
    const Case cases[] = {
        {"a click on No at the first dive step, answered by a click on No", 1, During::ClickNo, Answer::ClickNo},
        {"a click on No at the last dive step, answered by a click on Yes", 9, During::ClickNo, Answer::ClickYes},
        {"a click on Yes at the last dive step, answered by B", 9, During::ClickYes, Answer::B},
        {"a click on Yes in the middle of the dive, answered by a click on No", 5, During::ClickYes, Answer::ClickNo},
        {"the pen held on No from the dive into the box, answered by B", 7, During::HoldPenOnNo, Answer::B},
        {"the pen held on No from the dive into the box, answered by a click on No", 9, During::HoldPenOnNo,
         Answer::ClickNo},
        {"B pressed during the dive, answered by a click on No", 4, During::PressB, Answer::ClickNo},
        {"B pressed at the last dive step, answered by a click on Yes", 9, During::PressB, Answer::ClickYes},
        {"B held from the dive into the box, answered by a click on No", 8, During::HoldB, Answer::ClickNo},
    };
    constexpr int FramesUnanswered = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.How);
        Player p;
        int dialogFrames = 0, framesAfterAnswer = 0;
        bool answered = false, gameOverSeen = false;
        std::string lostWord;
        RunResult r = RunGame([&](const Frame& f) {
            switch (f.Kind) {
                case Screen::Loading:
                    return;
                case Screen::Menu:
                    if (answered) {
                        EXPECT_EQ(c.By, Answer::ClickNo);
                        throw StopPlaying{};
                    }
                    if (p.Ready(f)) StepToMenuPosition(p, f, 1);
                    return;
                case Screen::Game:
                    if (answered) {
                        EXPECT_NE(c.By, Answer::ClickNo) << "Yes: a new word";
                        EXPECT_EQ(AttemptsLeft, 10);
                        EXPECT_EQ(WordsFound + TotAttempts + TotLetters + TotErrors, 0);
                        throw StopPlaying{};
                    }
                    ASSERT_FALSE(gameOverSeen) << "the question was answered unseen";
                    if (p.Ready(f) && MissAnimating == 0) TouchKey(p, f, MissingLetter());
                    return;
                case Screen::Dive:
                    if (DiveStepShown() != c.Step) return;
                    lostWord = SecretWord.Bytes;
                    switch (c.What) {
                        case During::ClickNo: QueueClickOnButton(1); break;
                        case During::ClickYes: QueueClickOnButton(0); break;
                        // Down until well into the box's frames.
                        case During::HoldPenOnNo:
                            QueueTouch(176, 154, (DiveSteps - c.Step + 1) * DiveDelayMs + 5 * FrameMs);
                            break;
                        case During::PressB: HeadlessQueue({{ButtonCode::B}, 0, 0, 0, 25}); break;
                        case During::HoldB:
                            HeadlessQueue({{ButtonCode::B}, 0, 0, 0, (DiveSteps - c.Step + 1) * DiveDelayMs + 100});
                            break;
                    }
                    return;
                case Screen::Dialog:
                    break;
            }
            ASSERT_TRUE(GameOverShown());
            gameOverSeen = true;
            EXPECT_EQ(SecretWord.Bytes, lostWord);
            // The frame that reads the answer still shows the box.
            if (answered) {
                EXPECT_EQ(++framesAfterAnswer, 1) << "the box closes at its answer";
                return;
            }
            if (++dialogFrames < FramesUnanswered || !p.Ready(f)) return;
            double x = 0, y = 0;
            switch (c.By) {
                case Answer::ClickNo:
                    DialogButtonMiddle(1, x, y);
                    p.Touch(f, x, y, 1);
                    break;
                case Answer::ClickYes:
                    DialogButtonMiddle(0, x, y);
                    p.Touch(f, x, y, 1);
                    break;
                case Answer::B: p.Press(f, ButtonCode::B); break;
            }
            answered = true;
        });
        EXPECT_TRUE(r.Stopped);
        EXPECT_GE(dialogFrames, FramesUnanswered);
        EXPECT_EQ(Transitions(r, Screen::Game, Screen::Dive), 1);
    }
}

// A quick tap on a letter (about 25 ms) at any moment of a frame of the game
// takes that letter, once: in an ordinary frame and in one of the miss
// animation, which lasts about 133 ms.
TEST(QuickTaps, TakeTheirLetterAtAnyMomentOfAFrame) {
    struct Case {
        const char* How;
        bool DuringMiss;
        double LastOffsetMs;
    };
    const Case cases[] = {{"an ordinary frame", false, FrameMs + 2},
                          {"a frame of the miss animation", true, FrameMs + 100 + 4}};
    for (const Case& c : cases)
        for (double offset = 0; offset <= c.LastOffsetMs; offset += 4.5) {
            SCOPED_TRACE(testing::Message() << c.How << ", tap " << offset << " ms after the frame");
            Player p;
            int gameFrames = 0, framesAfterTap = -1;
            double attemptsBefore = -1;
            char letter = 0;
            RunResult r = RunGame([&](const Frame& f) {
                if (f.Kind == Screen::Menu && p.Ready(f)) StepToMenuPosition(p, f, 1);
                if (f.Kind != Screen::Game) return;
                ++gameFrames;
                if (framesAfterTap >= 0) {
                    if (++framesAfterTap < 8) return;
                    EXPECT_EQ(ElementAt(Keys, KeyIndexOf(letter)).State, 3) << "the letter was taken";
                    EXPECT_EQ(TotAttempts, attemptsBefore + 1) << "and nothing else";
                    throw StopPlaying{};
                }
                if (c.DuringMiss) {
                    // Miss once, with a B held for one frame only, so that
                    // nothing is queued any more when the first of the
                    // miss's three steps is shown; tap from then on.
                    if (TotErrors == 0) {
                        if (!p.Ready(f)) return;
                        const char miss = MissingLetter();
                        if (SelectedIndex != KeyIndexOf(miss)) {
                            StepToKey(p, f, miss);
                        } else {
                            HeadlessHoldFrames(1, {ButtonCode::B});
                            p.Wait(f, 1000);
                        }
                        return;
                    }
                    ASSERT_EQ(MissAnimating, 1);
                    ASSERT_EQ(MissFrame, 1);
                } else if (gameFrames < 5 || !p.Ready(f)) {
                    return;
                }
                letter = NextHiddenLetter();
                attemptsBefore = TotAttempts;
                double x = 0, y = 0;
                LetterKeyCorner(KeyIndexOf(letter), x, y);
                if (offset > 0) HeadlessQueue({{}, 0, 0, 0, offset});
                QueueTouch(x + 8, y + 9, 25);
                framesAfterTap = 0;
            });
            EXPECT_TRUE(r.Stopped);
        }
}

// Each dialog that the game or the menu opens still answers to a touch on
// its button and to B, whatever opened it; a pen still down from the small
// button that opened it answers nothing.
TEST(DialogsOpenedInPlay, AreAnsweredByATouchAndByB) {
    enum class Opener { Select, Start, InfoButton, QuitButton, HelpButton };
    struct Case {
        const char* How;
        Opener With;
        bool ByTouch;
        double Button;      // the one chosen: the touched one, or the focused one for B
        bool BackInWord;    // else back in the menu
    };
    const Case cases[] = {
        {"info by SELECT, touched OK", Opener::Select, true, 0, true},
        {"info by SELECT, B", Opener::Select, false, 0, true},
        {"info by its button, touched OK", Opener::InfoButton, true, 0, true},
        {"info by its button, B", Opener::InfoButton, false, 0, true},
        {"quit by START, touched No", Opener::Start, true, 1, true},
        {"quit by START, B on Yes", Opener::Start, false, 0, false},
        {"quit by its button, touched No", Opener::QuitButton, true, 1, true},
        {"quit by its button, touched Yes", Opener::QuitButton, true, 0, false},
        {"quit by its button, B on Yes", Opener::QuitButton, false, 0, false},
        {"help by its button in the menu, touched OK", Opener::HelpButton, true, 0, false},
        {"help by its button in the menu, B", Opener::HelpButton, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.How);
        Player p;
        bool opened = false, answered = false;
        int dialogFrames = 0, framesAfterAnswer = 0;
        std::string word;
        RunResult r = RunGame([&](const Frame& f) {
            if (f.Kind == Screen::Dialog) {
                ASSERT_TRUE(opened);
                // The frame that reads the answer still shows the box.
                if (answered) {
                    EXPECT_EQ(++framesAfterAnswer, 1) << "the box closes at its answer";
                    return;
                }
                // Long enough for the pen that opened it to lift.
                if (++dialogFrames < 6 || !p.Ready(f)) return;
                if (c.ByTouch) {
                    double x = 0, y = 0;
                    DialogButtonMiddle(c.Button, x, y);
                    p.Touch(f, x, y);
                } else {
                    p.Press(f, ButtonCode::B);
                }
                answered = true;
                return;
            }
            if (answered) {
                if (c.BackInWord) {
                    ASSERT_EQ(f.Kind, Screen::Game);
                    EXPECT_EQ(SecretWord.Bytes, word);
                } else {
                    ASSERT_EQ(f.Kind, Screen::Menu);
                }
                throw StopPlaying{};
            }
            if (!p.Ready(f)) return;
            if (c.With == Opener::HelpButton) {
                if (f.Kind != Screen::Menu) return;
                TouchMenuPosition(p, f, 7);
                opened = true;
                return;
            }
            if (f.Kind == Screen::Menu) StepToMenuPosition(p, f, 2);
            if (f.Kind != Screen::Game) return;
            word = SecretWord.Bytes;
            switch (c.With) {
                case Opener::Select: p.Press(f, ButtonCode::Select); break;
                case Opener::Start: p.Press(f, ButtonCode::Start); break;
                case Opener::InfoButton: p.Touch(f, 295, 6, 3); break;
                case Opener::QuitButton: p.Touch(f, 311, 6, 3); break;
                case Opener::HelpButton: break;
            }
            opened = true;
        });
        EXPECT_TRUE(r.Stopped);
        EXPECT_TRUE(answered);
    }
}

}  // namespace
