// soak_test.cpp - 300 words of random play across all seven languages.
//
// A random player works the real game headless: it picks languages by B and
// by touch, guesses letters by touch and by B, opens the help, info and quit
// dialogs, answers the game-over question both ways and touches the screen
// at random. After every presented frame the statistics must obey their
// rules, and every word must end as won, lost or quit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "game/game.h"
#include "runtime/headless.h"

namespace {

constexpr int KeyB = 32, KeyLeft = 203, KeyRight = 205, KeyUp = 200, KeyDown = 208;
constexpr int KeyStart = 28, KeySelect = 15;
constexpr int WordsToPlay = 300;

struct Tally {
    int Started = 0, Won = 0, Lost = 0, Quit = 0;
    int WonSinceGameOver = 0;
    bool InWord = false;
    bool LostBefore = false;
    double ErrorsAtWordStart = 0;
    double LanguagesSeen[8] = {};
    bool Finishing = false;
    double NextActionMs = 0;
};

struct Player {
    std::mt19937 Random{20261219};
    Tally T;

    int Roll(int n) { return static_cast<int>(Random() % static_cast<uint32_t>(n)); }

    // Holds buttons (and the pen) for one frame, then lets go for one.
    void Act(std::vector<int> buttons, int pen = 0, double x = 0, double y = 0) {
        HeadlessHoldFrames(1, std::move(buttons), pen, x, y);
        HeadlessHoldFrames(1);
        T.NextActionMs = HeadlessNowMs() + 2 * 1000.0 / 30.0;
    }

    // What the last frame showed. The frame loops save the screen right
    // before presenting, so a frame that differs from the saved one is a
    // dialog or a dive frame drawn over it (both cover the centre lines);
    // the game screen has its yellow title bar where the menu has none.
    static bool FrameIsSavedScreen() {
        const uint16_t* frame = HeadlessPresentedFrame();
        auto same = [&](int x, int y) {
            return SpritePixel(100, x, y) == Rgb565ToColour(frame[y * ScreenW + x]);
        };
        for (int x = 0; x < ScreenW; ++x)
            if (!same(x, 120) || !same(x, 150)) return false;
        for (int y = 0; y < ScreenH; ++y)
            if (!same(160, y)) return false;
        return true;
    }
    static bool TitleBarShows() {
        return HeadlessPixel(250, 7) == Rgb565ToColour(ColourToRgb565(51967));
    }
    bool InGame() const { return Shows == View::Game; }
    bool InMenu() const { return Shows == View::Menu; }

    enum class View { Menu, Game, Other } Shows = View::Other;

    // The word's end as the frames show it.
    void Account() {
        bool complete = StringsEqual(DisplayedWord, SecretWord) != 0;
        if (!T.InWord && InGame() && AttemptsLeft > 0 && !complete) {
            T.InWord = true;
            ++T.Started;
            T.ErrorsAtWordStart = TotErrors;
            T.LanguagesSeen[static_cast<int>(LanguageNumber)] = 1;
            // Words found counts the wins since the last game over, across
            // returns to the menu.
            if (T.LostBefore) T.WonSinceGameOver = 0;
            T.LostBefore = false;
            EXPECT_EQ(WordsFound, T.WonSinceGameOver);
        }
        if (T.InWord) {
            if (complete) {
                T.InWord = false;
                ++T.Won;
                ++T.WonSinceGameOver;
            } else if (AttemptsLeft <= 0) {
                T.InWord = false;
                ++T.Lost;
                T.LostBefore = true;
            } else if (RoundRunning != 1 || SessionRunning != 1) {
                T.InWord = false;
                ++T.Quit;
            } else {
                // Within a word every miss costs exactly one attempt.
                EXPECT_EQ(AttemptsLeft, 10 - (TotErrors - T.ErrorsAtWordStart));
            }
        }
        // Every guess is a hit or a miss, counted since the last reset.
        EXPECT_EQ(TotAttempts, TotLetters + TotErrors);
        EXPECT_GE(AttemptsLeft, 0);
        EXPECT_LE(AttemptsLeft, 10);
    }

    void OnFrame() {
        if (!FrameIsSavedScreen()) Shows = View::Other;
        else Shows = TitleBarShows() ? View::Game : View::Menu;
        Account();
        if (HeadlessNowMs() < T.NextActionMs) return;
        if (T.Started >= WordsToPlay && !T.InWord) T.Finishing = true;
        if (T.Finishing) return Finish();
        if (InMenu()) return MenuMove();
        if (InGame()) return GameMove();
        // A dialog in between: answer it, sometimes after a move to "No".
        if (Roll(10) < 3) Act({KeyRight});
        else Act({KeyB});
    }

    void MenuMove() {
        int r = Roll(100);
        if (r < 40) {
            // A language by touch.
            const MenuPosition& p = ElementAt(MenuPositions, Roll(7));
            Act({}, 1, p.X + 5 + Roll(30), p.Y + 5 + Roll(30));
        } else if (r < 55) {
            Act({KeyRight});
        } else if (r < 65) {
            Act({KeyLeft});
        } else if (r < 70) {
            // The help button, by touch.
            Act({}, 1, 10, 210);
        } else if (SelectedIndex <= 7) {
            Act({KeyB});   // a language, or the help
        } else {
            Act({KeyRight});   // never quit before the end
        }
    }

    void GameMove() {
        int r = Roll(1000);
        if (r < 700) {
            // A letter by touch: mostly one the player knows is in
            // the word, so that words are won as well as lost.
            int key = Roll(26);
            if (Roll(10) < 7 && StringLength(SecretWord) > 0) {
                int at = Roll(static_cast<int>(StringLength(SecretWord)));
                int code = static_cast<int>(CodeOfFirstChar(Substring(SecretWord, at, 1)));
                if (code >= 65 && code <= 90) key = code - 65;
            }
            double x, y;
            LetterKeyCorner(key, x, y);
            Act({}, 1, x + Roll(16), y + Roll(18));
        } else if (r < 850) {
            Act({KeyB});
        } else if (r < 940) {
            static constexpr int moves[] = {KeyLeft, KeyRight, KeyUp, KeyDown};
            Act({moves[Roll(4)]});
        } else if (r < 955) {
            Act({KeySelect});   // info dialog
        } else if (r < 962) {
            Act({KeyStart});    // quit dialog
        } else if (r < 975) {
            Act({}, 1, Roll(320), Roll(240));   // anywhere
        } else {
            Act({KeyRight});    // in a game-over question this picks "No"
        }
    }

    // Back to the menu and out through its quit button.
    void Finish() {
        if (InGame()) return Act({KeyStart});
        if (!InMenu()) return Act({KeyB});
        if (SelectedIndex != 8) return Act({KeyLeft});
        Act({KeyB});
    }
};

Player* ThePlayer = nullptr;

TEST(Soak, ThreeHundredWordsOfRandomPlayKeepTheStatisticsTrue) {
    ASSERT_EQ(chdir(PLV_DATA_DIR), 0);
    HeadlessReset();
    HeadlessSetTimeLimitMs(4 * 3600 * 1000.0);
    InitGlobals();
    Player player;
    ThePlayer = &player;
    HeadlessOnFrame([](long) { ThePlayer->OnFrame(); });
    double code = -1;
    try {
        GameSetup(0, 0, "plv ", 0);
    } catch (const ProgramEnded& e) {
        code = e.ErrorCode;
    } catch (const HeadlessTimeout&) {
        ADD_FAILURE() << "the game stopped answering; menu " << MenuRunning << " session "
                      << SessionRunning << " round " << RoundRunning << " word " << SecretWord.Bytes;
    }
    HeadlessOnFrame(nullptr);
    ThePlayer = nullptr;

    const Tally& t = player.T;
    EXPECT_EQ(code, 0) << "the program ended through the quit button";
    EXPECT_GE(t.Started, WordsToPlay);
    EXPECT_EQ(t.Started, t.Won + t.Lost + t.Quit) << "every word ended as won, lost or quit";
    EXPECT_GT(t.Won, 0);
    EXPECT_GT(t.Lost, 0);
    EXPECT_GT(t.Quit, 0);
    for (int language = 1; language <= 7; ++language)
        EXPECT_EQ(t.LanguagesSeen[language], 1) << "language " << language;
    RecordProperty("words", t.Started);
    RecordProperty("won", t.Won);
    RecordProperty("lost", t.Lost);
    RecordProperty("quit", t.Quit);
    std::printf("words %d: won %d, lost %d, quit %d; virtual time %.0f s\n", t.Started, t.Won,
                t.Lost, t.Quit, HeadlessNowMs() / 1000);
}

}  // namespace
