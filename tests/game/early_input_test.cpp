// early_input_test.cpp - input the game is not looking for, played through the
// headless backend: clicks, held pens and B presses during the dive must not
// answer the Game Over question unseen, while VOL+ with VOL- still ends the
// program there; quick taps during the frame loop, the miss animation and the
// first menu frame still take effect, and so does B's second key; a quick
// second touch answers the Game Over question; every dialog opened from the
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

// The player's way to the dive: the first language in the menu, then in
// play one letter after the other that is not in the word.
void LoseAWord(Player& p, const Frame& f) {
    if (!p.Ready(f)) return;
    if (f.Kind == Screen::Menu) StepToMenuPosition(p, f, 1);
    if (f.Kind == Screen::Game && MissAnimating == 0) TouchKey(p, f, MissingLetter());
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
                    LoseAWord(p, f);
                    return;
                case Screen::Game:
                    if (answered) {
                        EXPECT_NE(c.By, Answer::ClickNo) << "Yes: a new word";
                        EXPECT_EQ(AttemptsLeft, 10);
                        EXPECT_EQ(WordsFound + TotAttempts + TotLetters + TotErrors, 0);
                        throw StopPlaying{};
                    }
                    ASSERT_FALSE(gameOverSeen) << "the question was answered unseen";
                    LoseAWord(p, f);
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

// VOL+ with VOL- down together for a moment between two frames of the dive
// (which reads no other input) ends the program there, as anywhere.
TEST(InputDuringTheDive, VolumeChordEndsTheProgram) {
    struct Case {
        int Step;
        double AfterMs;     // after the dive frame
        double TogetherMs;  // both down
        bool UpFirst;       // VOL+ goes down 15 ms before VOL-, and up 15 ms after it
    };
    const Case cases[] = {
        {1, 20, 40, false}, {2, 150, 40, true}, {5, 60, 70, false},
        {7, 5, 100, true},  {9, 90, 40, false}, {9, 130, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dive step " << c.Step << ", " << c.AfterMs << " ms after it, "
                                        << c.TogetherMs << " ms together" << (c.UpFirst ? ", VOL+ first" : ""));
        Player p;
        bool queued = false;
        RunResult r = RunGame([&](const Frame& f) {
            switch (f.Kind) {
                case Screen::Loading:
                    return;
                case Screen::Menu:
                    LoseAWord(p, f);
                    return;
                case Screen::Game:
                    LoseAWord(p, f);
                    return;
                case Screen::Dive:
                    if (DiveStepShown() != c.Step || queued) return;
                    queued = true;
                    if (c.UpFirst) {
                        HeadlessQueue({{}, 0, 0, 0, c.AfterMs});
                        HeadlessQueue({{ButtonCode::VolUp}, 0, 0, 0, 15});
                        HeadlessQueue({{ButtonCode::VolUp, ButtonCode::VolDown}, 0, 0, 0, c.TogetherMs});
                        HeadlessQueue({{ButtonCode::VolUp}, 0, 0, 0, 15});
                    } else {
                        HeadlessQueue({{}, 0, 0, 0, c.AfterMs + 15});
                        HeadlessQueue({{ButtonCode::VolUp, ButtonCode::VolDown}, 0, 0, 0, c.TogetherMs});
                    }
                    HeadlessQueue({{}, 0, 0, 0, 1});
                    return;
                default:
                    ADD_FAILURE() << "the program went on to " << ScreenName(f.Kind);
                    throw StopPlaying{};
            }
        });
        EXPECT_TRUE(queued);
        EXPECT_TRUE(r.Ended);
        EXPECT_EQ(r.ErrorCode, 0);
        EXPECT_EQ(Transitions(r, Screen::Dive, Screen::Dialog), 0);
    }
}

// A tap shorter than a frame is taken by the menu, whether it comes during
// the "Loading..." frame, the first menu frame or a later one: on the "?"
// it opens the help, and B chooses the framed (first) flag.
TEST(QuickTaps, AreTakenByTheMenuFromTheLoadingFrameOn) {
    // The middle of the "?" button, whose place is at (0, 199); the menu's
    // positions are filled in only after the loading frame.
    constexpr double HelpX = 21, HelpY = 219;
    for (bool byB : {false, true})
        for (double at = 0; at < 3 * FrameMs; at += 3.7) {
            SCOPED_TRACE(testing::Message() << (byB ? "B" : "a touch on ?") << " tapped " << at
                                            << " ms after the loading frame is shown");
            bool queued = false, taken = false;
            RunResult r = RunGame([&](const Frame& f) {
                if (f.Kind == Screen::Loading && !queued) {
                    queued = true;
                    if (at > 0) HeadlessQueue({{}, 0, 0, 0, at});
                    if (byB)
                        HeadlessQueue({{ButtonCode::B}, 0, 0, 0, 10});
                    else
                        QueueTouch(HelpX, HelpY, 10);
                    HeadlessQueue({{}, 0, 0, 0, 1});
                    return;
                }
                if (f.Kind == (byB ? Screen::Game : Screen::Dialog)) {
                    if (byB) {
                        EXPECT_EQ(LanguageNumber, 1);
                    }
                    taken = true;
                    throw StopPlaying{};
                }
                if (f.TimeMs > 1000) {
                    ADD_FAILURE() << "the tap was not taken";
                    throw StopPlaying{};
                }
            });
            EXPECT_TRUE(taken);
        }
}

// B's second key (X on a keyboard), tapped between two reads right after its
// first key (D) was let go, is a new press of B: it takes the letter then
// framed.
TEST(QuickTaps, BSecondKeyRightAfterTheFirstTakesTheLetter) {
    for (double gapMs : {1.0, 6.0, 12.0}) {
        SCOPED_TRACE(testing::Message() << gapMs << " ms between D and X");
        Player p;
        int step = 0, framesAfter = 0;
        double first = -1, second = -1, attemptsBefore = -1;
        RunResult r = RunGame([&](const Frame& f) {
            if (f.Kind == Screen::Menu && p.Ready(f)) StepToMenuPosition(p, f, 1);
            if (f.Kind != Screen::Game) return;
            ASSERT_EQ(MissAnimating, 0);
            if (step == 0) {
                // Frame a letter that is in the word and has a free right
                // neighbour, so that no miss animation moves the frames.
                if (!p.Ready(f)) return;
                const char letter = NextHiddenLetter();
                if (SelectedIndex != KeyIndexOf(letter)) {
                    StepToKey(p, f, letter);
                    return;
                }
                first = SelectedIndex;
                second = first + 1;
                attemptsBefore = TotAttempts;
                // From here the reads come about 33, 67, 100, 133, 167 ms on:
                // D takes the framed letter, RIGHT moves the frame while D is
                // held, and D goes up, and X down and up, between two reads.
                HeadlessQueue({{ButtonCode::B}, 0, 0, 0, 50});
                HeadlessQueue({{ButtonCode::B, ButtonCode::Right}, 0, 0, 0, FrameMs});
                HeadlessQueue({{ButtonCode::B}, 0, 0, 0, 110 - 50 - FrameMs});
                HeadlessQueue({{}, 0, 0, 0, gapMs});
                HeadlessQueue({{ButtonCode::BSecond}, 0, 0, 0, 10});
                HeadlessQueue({{}, 0, 0, 0, 1});
                step = 1;
                return;
            }
            if (++framesAfter < 10) return;
            EXPECT_NE(ElementAt(Keys, first).State, LetterFree) << "D took the first letter";
            EXPECT_NE(ElementAt(Keys, second).State, LetterFree) << "X took the second letter";
            EXPECT_EQ(TotAttempts, attemptsBefore + 2);
            throw StopPlaying{};
        });
        EXPECT_TRUE(r.Stopped);
    }
}

// With the pen still held from the dive when the Game Over box opens, a lift
// and a new touch on "No" between two of the box's reads (a quick second
// click) answers it: the box sees the pen up, then the new touch.
TEST(InputDuringTheDive, AQuickSecondTouchAnswersTheGameOverQuestion) {
    for (int boxFrame : {1, 4}) {
        SCOPED_TRACE(testing::Message() << "second touch after box frame " << boxFrame);
        Player p;
        int dialogFrames = 0;
        bool retouched = false, answered = false;
        RunResult r = RunGame([&](const Frame& f) {
            switch (f.Kind) {
                case Screen::Loading:
                    return;
                case Screen::Menu:
                    if (retouched) {
                        answered = true;
                        throw StopPlaying{};
                    }
                    LoseAWord(p, f);
                    return;
                case Screen::Game:
                    ASSERT_FALSE(retouched) << "No leads to the menu";
                    LoseAWord(p, f);
                    return;
                case Screen::Dive:
                    // Held on "No" until long after the box has opened.
                    if (DiveStepShown() == DiveSteps) QueueTouch(176, 154, 3000);
                    return;
                default:
                    break;
            }
            ASSERT_TRUE(GameOverShown());
            if (++dialogFrames == boxFrame) {
                HeadlessSetPen(0, 176, 154);
                HeadlessSetPen(1, 176, 154);
                retouched = true;
            }
            if (dialogFrames >= boxFrame + 4) {
                ADD_FAILURE() << "the second touch did not answer";
                throw StopPlaying{};
            }
        });
        EXPECT_TRUE(answered);
    }
}

}  // namespace
