// soak_test.cpp - 300 words of random play across all seven languages.
//
// A random player works the real game headless: it picks languages by B and
// by touch, guesses letters by touch and by B, opens the help, info and quit
// dialogs, answers the game-over question both ways and touches the screen
// at random. After every presented frame the statistics must obey their
// rules, and every word must end as won, lost or quit.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "support/game_driver.h"

namespace {

using namespace plv_test;

constexpr int WordsToPlay = 300;

struct Tally {
    int Started = 0, Won = 0, Lost = 0, Quit = 0;
    int WonSinceGameOver = 0;
    bool InWord = false;
    bool LostBefore = false;
    double ErrorsAtWordStart = 0;
    double LanguagesSeen[8] = {};
    bool Finishing = false;
};

struct RandomPlayer {
    std::mt19937 Random{20261219};
    Tally T;
    Player Pace;
    Frame Now;

    int Roll(int n) { return static_cast<int>(Random() % static_cast<uint32_t>(n)); }

    // Holds a button or the pen for one frame, then lets go.
    void Act(int button) { Pace.Hold(Now, button, 1); }
    void Act(double x, double y) { Pace.Touch(Now, x, y, 1); }

    // The first language (1..7) that no word was played in yet, else any.
    int UnplayedLanguage() {
        for (int language = 1; language <= 7; ++language)
            if (!T.LanguagesSeen[language]) return language;
        return 1 + Roll(7);
    }

    bool InGame() const { return Now.Kind == Screen::Game; }
    bool InMenu() const { return Now.Kind == Screen::Menu; }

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

    void OnFrame(const Frame& f) {
        Now = f;
        Account();
        if (!Pace.Ready(f)) return;
        if (T.Started >= WordsToPlay && !T.InWord) T.Finishing = true;
        if (T.Finishing) return Finish();
        if (InMenu()) return MenuMove();
        if (InGame()) return GameMove();
        // A dialog or the dive in between: answer it, sometimes after a move
        // to "No".
        if (Roll(10) < 3) Act(ButtonCode::Right);
        else Act(ButtonCode::B);
    }

    void MenuMove() {
        int r = Roll(100);
        if (r < 40) {
            // A language by touch, half of the time one not played yet, so
            // that every list is played whatever words the game draws.
            const MenuPosition& p = ElementAt(MenuPositions, Roll(2) ? Roll(7) : UnplayedLanguage() - 1);
            Act(p.X + 5 + Roll(30), p.Y + 5 + Roll(30));
        } else if (r < 55) {
            Act(ButtonCode::Right);
        } else if (r < 65) {
            Act(ButtonCode::Left);
        } else if (r < 70) {
            // The help button, by touch.
            Act(10, 210);
        } else if (SelectedIndex <= 7) {
            Act(ButtonCode::B);   // a language, or the help
        } else {
            Act(ButtonCode::Right);   // never quit before the end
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
            Act(x + Roll(16), y + Roll(18));
        } else if (r < 850) {
            Act(ButtonCode::B);
        } else if (r < 940) {
            static constexpr int moves[] = {ButtonCode::Left, ButtonCode::Right, ButtonCode::Up,
                                            ButtonCode::Down};
            Act(moves[Roll(4)]);
        } else if (r < 955) {
            Act(ButtonCode::Select);   // info dialog
        } else if (r < 962) {
            Act(ButtonCode::Start);    // quit dialog
        } else if (r < 975) {
            Act(Roll(320), Roll(240));   // anywhere
        } else {
            Act(ButtonCode::Right);    // in a game-over question this picks "No"
        }
    }

    // Back to the menu and out through its quit button.
    void Finish() {
        if (InGame()) return Act(ButtonCode::Start);
        if (!InMenu()) return Act(ButtonCode::B);
        if (SelectedIndex != 8) return Act(ButtonCode::Left);
        Act(ButtonCode::B);
    }
};

TEST(Soak, ThreeHundredWordsOfRandomPlayKeepTheStatisticsTrue) {
    RandomPlayer player;
    RunResult r = RunGame([&](const Frame& f) { player.OnFrame(f); }, 7, PLV_DATA_DIR,
                          4 * 3600 * 1000.0);
    if (r.TimedOut)
        ADD_FAILURE() << "the game stopped answering; menu " << MenuRunning << " session "
                      << SessionRunning << " round " << RoundRunning << " word " << SecretWord.Bytes;

    const Tally& t = player.T;
    EXPECT_TRUE(r.Ended);
    EXPECT_EQ(r.ErrorCode, 0) << "the program ended through the quit button";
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
