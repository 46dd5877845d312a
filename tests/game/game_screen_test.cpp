// game_screen_test.cpp - the game screen played through the headless
// backend: guesses by touch and by joypad, what each frame shows of them,
// the touch latch, the joypad moves on the board, the window title, Pim and
// the miss pictures, and the dialogs opened by SELECT, START and the two
// small buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/game_driver.h"

namespace {

using namespace plv_test;

// Equal bytes in all three channels make these greys: 155 * 65793 = 10197915 and 55 * 65793 =
// 3618615. The order of the channels therefore does not matter.
constexpr double Grey = 10197915;
constexpr double DarkGrey = 3618615;
constexpr double White = 16777215;

// Gets from the menu into the game with language n, by joypad.
bool EnterGame(Player& p, const Frame& f, double language) {
    // Languages count from 1 and menu positions from 0. Each ready menu frame sends one press, so
    // language 6 started from position 0 takes five RIGHT presses and then B. Frames of any other
    // kind send nothing, which leaves dialogs to the caller.
    if (f.Kind == Screen::Menu && p.Ready(f)) StepToMenuPosition(p, f, language - 1);
    return f.Kind == Screen::Game;
}

// Plays a whole word with correct guesses, answers the win dialog, and stops on the first frame of
// the next word. The hook counts the guesses it sends and compares that count with the game's own
// statistics.
TEST(GameScreen, WordIsWonByTouchAndByJoypad) {
    struct Case {
        const char* How;
        bool ByTouch;
        uint32_t Seed;
        double Language;
    };
    // The seed is set on frame 1, before the first word is drawn, so it fixes the word. Seed 3 in
    // language 1 is played both ways, so touch and joypad are tried on the same draw.
    const Case cases[] = {
        {"touch", true, 3, 1},   {"joypad", false, 3, 1}, {"touch", true, 91, 4},
        {"joypad", false, 17, 6},
    };
    for (const Case& c : cases) {
        Player p;
        std::string firstWord;
        int guesses = 0, winDialogFrames = 0;
        RunResult r = RunGame(
            [&](const Frame& f) {
                // Dialog frames are handled before EnterGame, which would return false for them
                // and leave the dialog unanswered until the time limit. The checks run on every
                // dialog frame, while B waits for the player to be ready.
                if (f.Kind == Screen::Dialog) {
                    ++winDialogFrames;
                    EXPECT_EQ(StringsEqual(DisplayedWord, SecretWord), 1) << c.How;
                    // No wrong letter is ever sent, so letters found and attempts made both equal
                    // the guesses, and no attempt is lost from the ten.
                    EXPECT_EQ(TotLetters, guesses) << c.How;
                    EXPECT_EQ(TotAttempts, guesses) << c.How;
                    EXPECT_EQ(TotErrors, 0) << c.How;
                    EXPECT_EQ(AttemptsLeft, 10) << c.How;
                    EXPECT_EQ(WordsFound, 0) << "counted once the dialog is answered";
                    EXPECT_EQ(ArrayLength(DialogLines), 4);
                    EXPECT_EQ(ElementAt(DialogLines, 0).Bytes,
                              CenterText("You have been found the word.", 38).Bytes);
                    EXPECT_EQ(ElementAt(DialogLines, 1).Bytes, "");
                    EXPECT_EQ(ElementAt(DialogLines, 2).Bytes,
                              CenterText(RtString("The hidden word is : " + SecretWord.Bytes + "!"),
                                         38)
                                  .Bytes);
                    EXPECT_EQ(ElementAt(DialogLines, 3).Bytes, " ");
                    ASSERT_EQ(ArrayLength(DialogButtonCaptions), 1);
                    EXPECT_EQ(ElementAt(DialogButtonCaptions, 0).Bytes, "OK");
                    if (p.Ready(f)) p.Press(f, ButtonCode::B);
                    return;
                }
                if (!EnterGame(p, f, c.Language)) return;
                if (firstWord.empty()) firstWord = SecretWord.Bytes;
                // Two signs mark the new word: a different secret, or WordsFound at 1. The second
                // one still works if the same word is drawn twice in a row.
                if (SecretWord.Bytes != firstWord || WordsFound == 1) {
                    // The next word of the same session.
                    EXPECT_EQ(WordsFound, 1) << c.How;
                    EXPECT_EQ(AttemptsLeft, 10) << c.How;
                    EXPECT_EQ(TotLetters, guesses) << "statistics run on across words";
                    // At the start of a word, every byte of the secret is shown as one dash and
                    // all 26 keys are back in state 0, free.
                    EXPECT_EQ(DisplayedWord.Bytes, std::string(SecretWord.Bytes.size(), '-'));
                    for (double i = 0; i < 26; ++i) EXPECT_EQ(ElementAt(Keys, i).State, 0);
                    throw StopPlaying{};
                }
                if (!p.Ready(f)) return;
                const char letter = NextHiddenLetter();
                // NextHiddenLetter returns 0 when no dash is left. The check stops that value
                // before KeyIndexOf turns it into -65, an index no key has.
                ASSERT_NE(letter, 0);
                if (c.ByTouch) {
                    TouchKey(p, f, letter);
                    ++guesses;
                } else {
                    // The count must be taken before StepToKey, which sends B only when the
                    // selection is already on the letter. Going from A (0) to D (3) takes three
                    // RIGHT presses that are not guesses, and then one B that is.
                    if (SelectedIndex == KeyIndexOf(letter)) ++guesses;
                    StepToKey(p, f, letter);
                }
            },
            c.Seed);
        // Stopped is set only by StopPlaying, so this proves the run reached the next word instead
        // of ending or running into the time limit.
        EXPECT_TRUE(r.Stopped) << c.How;
        EXPECT_GE(winDialogFrames, 1) << c.How;
        // One guess has to uncover every place of its letter. A word like BANANA takes three
        // guesses, not six.
        EXPECT_EQ(guesses, DistinctLetters(firstWord)) << firstWord;
    }
}

// The word panel and the attempts box share this frame, so both expected pictures use the same
// three colours in the same order.
void DrawSunken(double x1, double y1, double x2, double y2) {
    DrawBevelBox(x1, y1, x2, y2, DarkGrey, White, Grey);
}

// Redraws the whole panel and compares every pixel of it, so leftovers of an earlier text fail the
// check as well as wrong letters. It overwrites the back buffer and leaves it cleared. The 255
// after the first text is red, the same value the frame checks use.
bool WordPanelShows(const std::string& shown, double attempts) {
    return RegionShows(180, 175, 315, 235, [&] {
        DrawSunken(180, 175, 315, 235);
        DrawText(ConcatTextNumber("Attempt:", attempts), 190, 180, 12, 16, 0, 0, 0, 255);
        DrawText(RtString(shown), 190, 220, 12, 16, 0, 0, 0, 0);
    });
}

// The text starts at x 245, one pixel left of the compared box, so whatever it draws in that
// column is not checked. Callers pass the number of attempts made, not the number left.
bool AttemptsBoxShows(double value) {
    return RegionShows(246, 82, 310, 103, [&] {
        DrawSunken(246, 82, 310, 103);
        DrawText(CenterText(NumberToText(value), 6), 245, 86, 12, 16, 0, 0, 0, 65535);
    });
}

// State 0 is a free key and 3 a used one. The compared box lies inside the key, so the red
// selection frame one pixel outside it cannot change the result.
bool KeyShows(char letter, double state) {
    double x = 0, y = 0;
    LetterKeyCorner(KeyIndexOf(letter), x, y);
    // The corners of a button keep what lies beneath it.
    return RegionShows(x + 2, y + 2, x + 14, y + 16,
                       [&] { DrawButton(x, y, state, RtString(std::string(1, letter))); });
}

// A guess shows in the word panel in its own frame and in the statistics from
// the next one; a key taken by touch is drawn used at once, by B a frame later.
TEST(GameScreen, GuessShowsInTheFrameOrder) {
    struct Case {
        const char* How;
        bool ByTouch;
        bool Hit;
    };
    const Case cases[] = {
        {"touch, hit", true, true},
        {"B, hit", false, true},
        {"touch, miss", true, false},
        {"B, miss", false, false},
    };
    for (const Case& c : cases) {
        Player p;
        char letter = 0;
        std::string before;
        long guessFrame = 0;
        RunResult r = RunGame([&](const Frame& f) {
            if (!EnterGame(p, f, 2)) return;
            // A zero letter marks the first game frame. The letter is chosen once and kept,
            // because the joypad may need many frames to reach it, and the word before the guess
            // is saved for the later comparison.
            if (letter == 0) {
                letter = c.Hit ? NextHiddenLetter() : MissingLetter();
                before = DisplayedWord.Bytes;
                EXPECT_TRUE(WordPanelShows(before, 10)) << c.How;
                EXPECT_TRUE(AttemptsBoxShows(0)) << c.How;
                EXPECT_TRUE(KeyShows(letter, 0)) << c.How;
            }
            // The first frame with TotAttempts at 1 is the frame that took the guess, whichever
            // input made it and however many moves came before.
            if (guessFrame == 0 && TotAttempts == 1) {
                guessFrame = f.Number;
                // A hit must change the displayed word and a miss must leave it as it was; one
                // comparison covers both.
                EXPECT_EQ(DisplayedWord.Bytes == before, !c.Hit) << c.How;
                EXPECT_TRUE(WordPanelShows(DisplayedWord.Bytes, AttemptsLeft)) << c.How;
                EXPECT_EQ(AttemptsLeft, c.Hit ? 10 : 9) << c.How;
                // TotAttempts is already 1 here, yet the box must still show 0.
                EXPECT_TRUE(AttemptsBoxShows(0)) << c.How;
                EXPECT_TRUE(KeyShows(letter, c.ByTouch ? 3 : 0)) << c.How;
                return;
            }
            if (guessFrame != 0) {
                // Only game frames get this far, so a dialog or any other screen in between would
                // make the difference larger than one and fail.
                EXPECT_EQ(f.Number, guessFrame + 1);
                EXPECT_TRUE(AttemptsBoxShows(1)) << c.How;
                EXPECT_TRUE(KeyShows(letter, 3)) << c.How;
                EXPECT_TRUE(WordPanelShows(DisplayedWord.Bytes, AttemptsLeft)) << c.How;
                throw StopPlaying{};
            }
            if (!p.Ready(f)) return;
            if (c.ByTouch)
                TouchKey(p, f, letter);
            else
                StepToKey(p, f, letter);
        });
        EXPECT_TRUE(r.Stopped) << c.How;
        EXPECT_NE(guessFrame, 0) << c.How;
    }
}

// Goes through three steps: hold the pen on a missing letter, touch the same key again, then check
// that still only one attempt was counted.
TEST(GameScreen, TouchingAUsedKeyOrHoldingThePenTakesNothingMore) {
    Player p;
    char letter = 0;
    int step = 0;
    // A value of -1 means that no lift is awaited. It is set when the long touch is queued and put
    // back once the frame of the guess has been checked.
    double liftMs = -1;
    RunResult r = RunGame([&](const Frame& f) {
        if (!EnterGame(p, f, 3)) return;
        // The frame that took the key is shown only once the pen is up.
        if (step == 1 && TotAttempts == 1 && liftMs >= 0) {
            EXPECT_GE(f.TimeMs, liftMs);
            liftMs = -1;
        }
        if (!p.Ready(f)) return;
        if (step == 0) {
            letter = MissingLetter();
            // Held for half a second: the frame waits for the pen to lift.
            double x = 0, y = 0;
            LetterKeyCorner(KeyIndexOf(letter), x, y);
            // Fifteen frames of 1000 / 30 ms make 500 ms. Touch also moves ReadyFrame 17 frames
            // on, so step 1 runs well after the pen is up.
            p.Touch(f, x + 3, y + 3, 15);
            liftMs = f.TimeMs + 15 * FrameMs;
            ++step;
        } else if (step == 1) {
            EXPECT_EQ(TotAttempts, 1);
            EXPECT_EQ(ElementAt(Keys, KeyIndexOf(letter)).State, 3);
            TouchKey(p, f, letter);   // used: nothing happens
            ++step;
        } else {
            // The first touch was a miss, so one attempt, one error and nine attempts left is the
            // whole effect of both touches.
            EXPECT_EQ(TotAttempts, 1);
            EXPECT_EQ(TotErrors, 1);
            EXPECT_EQ(AttemptsLeft, 9);
            throw StopPlaying{};
        }
    });
    EXPECT_TRUE(r.Stopped);
    // Without this check the test could pass even if the time comparison had never run.
    EXPECT_EQ(liftMs, -1) << "the frame of the guess was looked at";
}

// After Z was taken by touch the latch stays set into the next frame, where
// a touch on A is not taken; with the pen still down A is taken a frame later.
TEST(GameScreen, TouchLatchHoldsForOneFrameAfterTheLastKey) {
    Player p;
    long zFrame = 0;
    int state = 0;
    RunResult r = RunGame(
        [&](const Frame& f) {
            if (!EnterGame(p, f, 1)) return;
            double zx = 0, zy = 0, ax = 0, ay = 0;
            LetterKeyCorner(25, zx, zy);
            LetterKeyCorner(0, ax, ay);
            if (state == 0 && p.Ready(f)) {
                // The steps are queued directly because Player adds a release of a full frame
                // after each touch. Here the lift lasts 1 ms, so the pen is already on A in the
                // frame after Z was taken. A is then held for 30 frames, one second, which covers
                // the remaining states.
                InputStep touchZ{{}, 1, zx + 8, zy + 9, FrameMs};
                InputStep lift{{}, 0, 0, 0, 1};
                InputStep touchA{{}, 1, ax + 8, ay + 9, 30 * FrameMs};
                HeadlessQueue(touchZ);
                HeadlessQueue(lift);
                HeadlessQueue(touchA);
                state = 1;
            } else if (state == 1) {
                // The next game frame after queuing must be the one that took Z. Its number is
                // kept to prove that the latched frame follows directly.
                zFrame = f.Number;
                EXPECT_EQ(ElementAt(Keys, 25).State, 3);
                EXPECT_EQ(TouchLatch, 1);
                EXPECT_EQ(ElementAt(Keys, 0).State, 0);
                state = 2;
            } else if (state == 2) {
                EXPECT_EQ(f.Number, zFrame + 1);
                EXPECT_EQ(TouchButton1, 1) << "the pen is down on A";
                EXPECT_EQ(ElementAt(Keys, 0).State, 0) << "latched";
                // The latch is cleared during the frame that ignored A, which is what lets the
                // following frame take it.
                EXPECT_EQ(TouchLatch, 0);
                EXPECT_EQ(TotAttempts, 1);
                state = 3;
            } else if (state == 3) {
                EXPECT_EQ(ElementAt(Keys, 0).State, 3);
                EXPECT_EQ(TotAttempts, 2);
                throw StopPlaying{};
            }
        },
        5);
    EXPECT_TRUE(r.Stopped);
    EXPECT_EQ(state, 3);
}

// Sets a starting key, presses one direction and checks where the selection lands. One run covers
// all the cases, since no move uses up a key.
TEST(GameScreen, JoypadMovesTheSelectionOnTheBoard) {
    struct Case {
        double From;
        int Key;
        double To;
    };
    // The keys lie in rows of nine: 0 to 8, 9 to 17 and 18 to 25. UP and DOWN move by 9 and wrap
    // in the same column, so 3 goes up to 3 + 18 = 21. The last row is one key short, so 8 up and
    // 17 down, which would reach 26, land on 25.
    const Case cases[] = {
        {0, ButtonCode::Left, 25},   {25, ButtonCode::Right, 0}, {8, ButtonCode::Up, 25},
        {17, ButtonCode::Down, 25},  {3, ButtonCode::Up, 21},    {20, ButtonCode::Down, 2},
        {12, ButtonCode::Up, 3},     {12, ButtonCode::Down, 21}, {22, ButtonCode::Up, 13},
        {5, ButtonCode::Down, 14},   {7, ButtonCode::Up, 25},    {18, ButtonCode::Down, 0},
        {10, ButtonCode::Left, 9},   {10, ButtonCode::Right, 11},
    };
    Player p;
    size_t next = 0;
    bool pressed = false;
    RunResult r = RunGame([&](const Frame& f) {
        if (!EnterGame(p, f, 1) || !p.Ready(f)) return;
        // The result is read when the player is ready again, after the press and its release, so a
        // button that moved the selection twice would be noticed.
        if (pressed) {
            const Case& c = cases[next];
            EXPECT_EQ(SelectedIndex, c.To) << "from " << c.From;
            EXPECT_TRUE(KeyFrameAround(c.To)) << "from " << c.From;
            // The old key must have lost its frame; otherwise a board showing two selections would
            // pass.
            EXPECT_FALSE(KeyFrameAround(c.From)) << "from " << c.From;
            pressed = false;
            if (++next == std::size(cases)) throw StopPlaying{};
        }
        // Writing the index directly makes each case independent of where the last one ended. The
        // press starts with the next frame, so the game sees the new index first.
        SelectedIndex = cases[next].From;
        p.Press(f, cases[next].Key);
        pressed = true;
    });
    EXPECT_TRUE(r.Stopped);
    EXPECT_EQ(TotAttempts, 0) << "moving takes no key";
}

TEST(GameScreen, WindowTitleNamesTheLanguage) {
    struct Case {
        double Language;
        const char* Title;
    };
    const Case cases[] = {
        {1, "GP2X PLV(Pim L'Vordanelo)Italiano"}, {2, "GP2X PLV(Pim L'Vordanelo)English"},
        {3, "GP2X PLV(Pim L'Vordanelo)Francais"}, {4, "GP2X PLV(Pim L'Vordanelo)Deutsch"},
        {5, "GP2X PLV(Pim L'Vordanelo)Nederlands"}, {6, "GP2X PLV(Pim L'Vordanelo)Espanol"},
        {7, "GP2X PLV(Pim L'Vordanelo)Brasileiro"},
    };
    for (const Case& c : cases) {
        Player p;
        RunResult r = RunGame([&](const Frame& f) {
            if (!EnterGame(p, f, c.Language)) return;
            // The title bar, left of the two small buttons.
            EXPECT_TRUE(RegionShows(0, 0, 286, 13,
                                    [&] { DrawWindow(0, 0, 319, 239, RtString(c.Title), Grey); }))
                << c.Title;
            // The title of another language would not match.
            const Case& other = cases[static_cast<int>(c.Language) % 7];
            EXPECT_FALSE(RegionShows(0, 0, 286, 13,
                                     [&] { DrawWindow(0, 0, 319, 239, RtString(other.Title), Grey); }))
                << c.Title;
            throw StopPlaying{};
        });
        EXPECT_TRUE(r.Stopped) << c.Title;
    }
}

// Share of Pim's opaque pixels that the presented frame shows at his place.
double PimShown() { return SpriteShownAt(2, 99, 64 + DropOffset); }

// Touches one missing letter after another until the dive begins, following Pim's drop from frame
// to frame.
TEST(GameScreen, PimDropsWithEachMissAndIsGoneWithNoAttemptsLeft) {
    Player p;
    int lastFrames = 0;
    double lastDrop = 0;
    RunResult r = RunGame([&](const Frame& f) {
        if (f.Kind != Screen::Game) {
            if (f.Kind == Screen::Dive) throw StopPlaying{};
            EnterGame(p, f, 2);
            return;
        }
        // With an empty slot SpriteShownAt would return 0, and the check that Pim is gone would
        // pass for the wrong reason.
        ASSERT_FALSE(SpriteIsEmpty(2));
        EXPECT_GE(DropOffset, lastDrop);
        lastDrop = DropOffset;
        if (AttemptsLeft <= 0) {
            ++lastFrames;
            // Nine finished misses give 27 pixels and the first step of the tenth adds one, so 28.
            EXPECT_EQ(DropOffset, 9 * 3 + 1) << "the tenth miss shows its first step";
            // The limit is one half and not zero, because background pixels can happen to have the
            // same colour as Pim's.
            EXPECT_LT(PimShown(), 0.5);
            return;
        }
        if (MissAnimating == 0) {
            // Between animations each miss counts for three pixels; after four misses the offset
            // is 12.
            EXPECT_EQ(DropOffset, 3 * TotErrors);
            EXPECT_EQ(PimShown(), 1.0) << "attempts left " << AttemptsLeft;
        }
        // Waiting for the animation to finish keeps one miss from cutting into another, so every
        // rest position gets checked.
        if (p.Ready(f) && MissAnimating == 0) TouchKey(p, f, MissingLetter());
    });
    EXPECT_TRUE(r.Stopped);
    EXPECT_EQ(lastFrames, 1) << "the word ends right after the tenth miss";
}

// Holds each input for about a second, answers the dialog it opens, and checks that the game goes
// on in the same word without opening it again.
TEST(GameScreen, SelectStartAndTheSmallButtonsOpenTheirDialogOnce) {
    struct Case {
        const char* How;
        int Key;   // 0: the pen instead, on the small button at TouchX
        double TouchX;
        const char* FirstLine;
        double Lines;
    };
    const Case cases[] = {
        {"START held", ButtonCode::Start, 0, "Are you sure you want to quit", 2},
        {"SELECT held", ButtonCode::Select, 0, "GP2X PLV V.1.1.2", 6},
        {"quit button held", 0, 311, "Are you sure you want to quit", 2},
        {"info button held", 0, 295, "GP2X PLV V.1.1.2", 6},
    };
    for (const Case& c : cases) {
        Player p;
        bool held = false;
        // The answer value is 0 before any reply, 1 once RIGHT has moved to "No", and 2 once B was
        // sent.
        int answer = 0, gameFramesAfter = 0;
        std::string word;
        double attempts = -1;
        RunResult r = RunGame([&](const Frame& f) {
            if (f.Kind == Screen::Dialog) {
                EXPECT_TRUE(held) << c.How;
                EXPECT_EQ(ArrayLength(DialogLines), c.Lines) << c.How;
                EXPECT_EQ(ElementAt(DialogLines, 0).Bytes, CenterText(c.FirstLine, 38).Bytes)
                    << c.How;
                // The player is not ready until the 30 held frames and the release are over, so
                // the dialog has to stay open while the input that opened it is still down.
                if (!p.Ready(f)) return;
                // "No" to the quit question (RIGHT, then B), "OK" to the info.
                if (ArrayLength(DialogButtonCaptions) == 2 && answer == 0) {
                    EXPECT_EQ(ElementAt(DialogButtonCaptions, 0).Bytes, "Yes");
                    EXPECT_EQ(ElementAt(DialogButtonCaptions, 1).Bytes, "No");
                    p.Press(f, ButtonCode::Right);
                    answer = 1;
                } else {
                    p.Press(f, ButtonCode::B);
                    answer = 2;
                }
                return;
            }
            if (!EnterGame(p, f, 1)) return;
            if (!held) {
                if (!p.Ready(f)) return;
                word = SecretWord.Bytes;
                attempts = AttemptsLeft;
                if (c.Key)
                    p.Hold(f, c.Key, 30);
                else
                    p.Touch(f, c.TouchX, 6, 30);
                held = true;
            } else if (answer == 2) {
                // Back in the same word.
                EXPECT_EQ(SecretWord.Bytes, word) << c.How;
                EXPECT_EQ(AttemptsLeft, attempts) << c.How;
                EXPECT_EQ(RoundRunning, 1) << c.How;
                EXPECT_EQ(SessionRunning, 1) << c.How;
                // Twenty game frames after the answer leave time for a second dialog to appear if
                // the held input were taken again.
                if (++gameFramesAfter == 20) throw StopPlaying{};
            }
        });
        EXPECT_TRUE(r.Stopped) << c.How;
        // Counts each change from game to dialog, so a dialog that closed and came back would give
        // 2.
        EXPECT_EQ(Transitions(r, Screen::Game, Screen::Dialog), 1) << c.How;
    }
}

// A miss shows the three miss pictures at (34, 119), one per frame from the
// frame of the miss on, each of those frames 100 ms longer, and Pim drops a
// pixel per step. The tenth miss ends its word at the first step: the next
// word starts the animation afresh.
TEST(GameScreen, MissShowsThreePicturesBesidePim) {
    struct Case {
        const char* How;
        bool AfterGameOver;
    };
    const Case cases[] = {{"first miss of the session", false},
                          {"first miss after a game over", true}};
    for (const Case& c : cases) {
        Player p;
        // In the second case this stays false through the first word, which is lost on purpose.
        // The dialog that follows sets it, and recording starts with the first miss of the next
        // word.
        bool fresh = !c.AfterGameOver;   // in the word that is looked at
        std::vector<double> pictures, drops, gaps;
        double lastShownMs = 0;
        RunResult r = RunGame([&](const Frame& f) {
            if (f.Kind == Screen::Dialog) {
                fresh = true;
                if (p.Ready(f)) p.Press(f, ButtonCode::B);   // "Yes": the next word
                return;
            }
            if (!EnterGame(p, f, 2)) return;
            // Only game frames update lastShownMs, so the gap runs from one game frame to the
            // next, and the first recorded gap ends at the frame of the miss.
            const double gap = f.TimeMs - lastShownMs;
            lastShownMs = f.TimeMs;
            // Until the miss to be looked at has happened, the player keeps sending missing
            // letters: ten of them to lose the first word in the second case, then one more in the
            // fresh word.
            if (!fresh || TotErrors == 0) {
                if (p.Ready(f) && MissAnimating == 0) StepToKey(p, f, MissingLetter());
                return;
            }
            // From the frame of the first miss of the word on.
            ASSERT_EQ(TotErrors, 1) << c.How;
            EXPECT_EQ(PimShown(), 1.0) << c.How;
            // Slots 4 to 6 become pictures 1 to 3, and 0 means that none is fully visible. The
            // first frame without a picture ends the recording.
            double picture = 0;
            for (double slot = 4; slot <= 6; ++slot)
                if (SpriteShownAt(slot, 34, 119) == 1.0) picture = slot - 3;
            if (picture == 0) {
                EXPECT_EQ(MissAnimating, 0) << c.How;
                throw StopPlaying{};
            }
            pictures.push_back(picture);
            drops.push_back(DropOffset);
            gaps.push_back(gap);
        });
        EXPECT_TRUE(r.Stopped) << c.How;
        // Comparing whole lists checks number and order together: a picture that was skipped,
        // repeated or shown for two frames would fail. The drops 1, 2, 3 add up to the three
        // pixels of one miss.
        EXPECT_EQ(pictures, (std::vector<double>{1, 2, 3})) << c.How;
        EXPECT_EQ(drops, (std::vector<double>{1, 2, 3})) << c.How;
        for (double gap : gaps) EXPECT_GE(gap, 100) << c.How;
    }
}

// The two small buttons act only while the pen touches them.
TEST(GameScreen, PenUpOverTheSmallButtonsOpensNothing) {
    struct Case {
        const char* How;
        double X;
    };
    const Case cases[] = {{"over the quit button", 311}, {"over the info button", 295}};
    for (const Case& c : cases) {
        Player p;
        int hovered = 0;
        RunResult r = RunGame([&](const Frame& f) {
            EXPECT_NE(static_cast<int>(f.Kind), static_cast<int>(Screen::Dialog)) << c.How;
            if (!EnterGame(p, f, 1)) return;
            if (hovered == 20) throw StopPlaying{};
            // Player's Touch puts the pen down, so the step is built by hand with Pen at 0 and a
            // position over the button. Each step lasts one frame and the hook queues the next
            // one.
            InputStep step;
            step.Pen = 0;
            step.PenX = c.X;
            step.PenY = 6;
            step.DurationMs = FrameMs;
            HeadlessQueue(step);
            ++hovered;
        });
        EXPECT_TRUE(r.Stopped) << c.How;
        // Shows that the game really saw the pen over the button. Without this the test would also
        // pass if the position had been ignored.
        EXPECT_EQ(TouchX, c.X) << "the pen's position was read";
    }
}

}  // namespace
