// rules_test.cpp - the rules of one word: drawing it, uncovering letters,
// the statistics of a guess, the miss animation counters, the board layout
// and the language names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/game.h"
#include "runtime/headless.h"

namespace {

// Checks the rules by setting the game's globals directly, calling one rule function and reading
// the globals back. Each fixture test begins with HeadlessReset followed by InitGlobals, so a
// counter that a test does not set has its starting value. Word tests fill the secret and the
// shown word together, put a letter into ChosenLetter and then call RevealLetter or MakeGuess. The
// board layout tests need no fixture, as they pass key indexes in and compare what comes back.
struct RulesTest : ::testing::Test {
    void SetUp() override {
        HeadlessReset();
        InitGlobals();
    }
};

// WordLength comes from the secret alone, so shown must have as many bytes as secret; nothing here
// checks it. An accented letter is one byte: "FIANC\311" has length 6 and needs six dashes.
void SetWord(const std::string& secret, const std::string& shown) {
    SecretWord = RtString(secret);
    DisplayedWord = RtString(shown);
    WordLength = static_cast<double>(secret.size());
}

TEST_F(RulesTest, RevealLetterUncoversEveryHiddenMatch) {
    struct Case {
        const char* Secret;
        const char* Shown;
        const char* Letter;
        const char* ShownAfter;
        double Count;
    };
    const Case cases[] = {
        {"CASA", "----", "A", "-A-A", 2},
        {"CASA", "----", "C", "C---", 1},
        {"CASA", "----", "Z", "----", 0},
        {"CASA", "-A-A", "A", "-A-A", 0},            // already uncovered
        {"ABCD", "----", "", "----", 0},             // no letter chosen
        {"ABCD", "----", "a", "----", 0},            // byte for byte
        {"FIANC\311", "------", "E", "-----\311", 1},    // capital accented E
        {"BOUCL\351", "------", "E", "-----\351", 1},    // small accented E
        {"EPE\351", "----", "E", "E-E\351", 3},          // plain and accented at once
        {"FIANC\311", "------", "C", "----C-", 1},       // other letters as ever
        {"NAIVET\311", "-------", "T", "-----T-", 1},
        {"", "", "A", "", 0},
    };
    for (const Case& c : cases) {
        SetWord(c.Secret, c.Shown);
        ChosenLetter = RtString(c.Letter);
        // The result counts newly uncovered positions, not matches: E on "EPE\351" gives 3, while
        // A on a word already showing "-A-A" gives 0.
        EXPECT_EQ(RevealLetter(), c.Count) << c.Secret << " / " << c.Letter;
        // An accented position shows the secret's own byte, not the letter chosen: E on
        // "FIANC\311" ends in \311.
        EXPECT_EQ(DisplayedWord.Bytes, std::string(c.ShownAfter)) << c.Secret << " / " << c.Letter;
        EXPECT_EQ(SecretWord.Bytes, std::string(c.Secret));
    }
}

TEST_F(RulesTest, AccentedWordCanBeCompleted) {
    // Guessing every board letter of the word leaves nothing hidden.
    SetWord("FIANC\311", "------");
    for (const char* letter : {"F", "I", "A", "N", "C", "E"}) {
        ChosenLetter = RtString(letter);
        MakeGuess();
    }
    // This equality holds only if the last guess, a plain E, uncovered \311 with the secret's
    // byte; a plain E in the shown word would leave the two strings different.
    EXPECT_EQ(StringsEqual(DisplayedWord, SecretWord), 1);
    EXPECT_EQ(TotLetters, 6);
    EXPECT_EQ(TotErrors, 0);
    EXPECT_EQ(AttemptsLeft, 10);
}

TEST_F(RulesTest, GuessCountsHitsAndMisses) {
    struct Case {
        const char* Letter;
        double Attempts, Letters, Errors, Left, Animating;
    };
    // Played in order on one word; each row is the state after that guess.
    const Case cases[] = {
        {"S", 1, 1, 0, 10, 0},   // "CASSA": two positions, one hit
        {"Q", 2, 1, 1, 9, 1},    // miss
        {"A", 3, 2, 1, 9, 1},
        {"Z", 4, 2, 2, 8, 1},
        {"C", 5, 3, 2, 8, 1},
    };
    // The word is set once, outside the loop, so the totals build up from row to row. At the end 3
    // hits and 2 misses make 5 attempts, and 10 - 2 = 8 are left.
    SetWord("CASSA", "-----");
    // A value other than 0, so that a guess which reset or advanced the frame would be noticed.
    MissFrame = 2;
    for (const Case& c : cases) {
        ChosenLetter = RtString(c.Letter);
        MakeGuess();
        EXPECT_EQ(TotAttempts, c.Attempts) << c.Letter;
        EXPECT_EQ(TotLetters, c.Letters) << c.Letter;
        EXPECT_EQ(TotErrors, c.Errors) << c.Letter;
        EXPECT_EQ(AttemptsLeft, c.Left) << c.Letter;
        EXPECT_EQ(MissAnimating, c.Animating) << c.Letter;
        EXPECT_EQ(MissFrame, 2) << "a guess never moves the animation";
    }
    EXPECT_EQ(DisplayedWord.Bytes, "CASSA");
}

TEST_F(RulesTest, MissAnimationRunsThreeStepsFromWhereItIs) {
    struct Case {
        double StartFrame;
        std::vector<double> Steps;   // pictures shown until the animation stops
    };
    const Case cases[] = {
        {0, {1, 2, 3}},
        {1, {2, 3}},   // a miss during the animation does not restart it
        {2, {3}},
        {5, {6}},
    };
    for (const Case& c : cases) {
        MissFrame = c.StartFrame;
        MissAnimating = 1;
        DropOffset = 4;
        // The limit of 10 steps in the loop below turns an animation that never stops into a
        // failed comparison instead of a hang.
        std::vector<double> shown;
        while (MissAnimating == 1 && shown.size() < 10) shown.push_back(StepMissAnimation());
        EXPECT_EQ(shown, c.Steps) << "from " << c.StartFrame;
        // The counter is back at 0 although the last picture returned was 3, or 6 when starting
        // from 5, so the returned number is not the counter's final value.
        EXPECT_EQ(MissFrame, 0);
        // Each step lowers the figure by one: starting at frame 1 there are two steps, and 4
        // becomes 6.
        EXPECT_EQ(DropOffset, 4 + c.Steps.size());
    }
}

TEST_F(RulesTest, StartNewWordDrawsFromTheWordList) {
    SizeArray(WordList, 910);
    LoadGermanWords();
    // With a fixed seed the 200 draws are the same on each run, so the check on distinct words
    // cannot fail by chance.
    SeedRandom(11);
    std::set<std::string> drawn;
    for (int round = 0; round < 200; ++round) {
        // Stale values are put back before each draw; without them a reset that happened only in
        // the first round would pass in the later ones.
        AttemptsLeft = 3;
        DropOffset = 7;
        MissFrame = 2;
        StartNewWord(5);   // the language number is not used
        EXPECT_EQ(AttemptsLeft, 10);
        EXPECT_EQ(DropOffset, 0);
        EXPECT_EQ(MissFrame, 2) << "the main routine resets the animation";
        EXPECT_EQ(WordLength, SecretWord.Bytes.size());
        EXPECT_GE(WordLength, 4);
        EXPECT_EQ(DisplayedWord.Bytes, std::string(SecretWord.Bytes.size(), '-'));
        bool inList = false;
        for (double i = 0; i < 910 && !inList; ++i)
            inList = StringsEqual(ElementAt(WordList, i), SecretWord) == 1;
        EXPECT_TRUE(inList) << SecretWord.Bytes;
        drawn.insert(SecretWord.Bytes);
    }
    // 200 even draws from 910 words give about 180 different ones. A draw confined to 300 words
    // would give about 146 and fail.
    EXPECT_GT(drawn.size(), 150u) << "words come from all over the list";
}

TEST_F(RulesTest, StartNewWordWithoutAListEndsWithError9) {
    try {
        // WordList has not been sized in this test, so the draw itself raises the error. The end
        // of the program arrives here as an exception, and FAIL covers the case where the call
        // simply returns.
        StartNewWord(1);
        FAIL() << "the program should have ended";
    } catch (const ProgramEnded& e) {
        EXPECT_EQ(e.ErrorCode, 9);
        EXPECT_EQ(LastRuntimeError(), 9);
    }
}

TEST_F(RulesTest, ResetLetterKeysFreesTheBoardOnly) {
    SizeArray(Keys, 128);
    InitKeyboardLayout();
    // A copy, not a reference: a reference would compare the record with itself after the reset.
    // Key 26 is the first one behind the letters, where a loop running one too far would show.
    const KeyRecord before26 = ElementAt(Keys, 26);
    const double x3 = ElementAt(Keys, 3).X;
    for (double i = 0; i < 26; ++i) ElementAt(Keys, i).State = 3;
    ResetLetterKeys();
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(ElementAt(Keys, i).Caption.Bytes, std::string(1, char('A' + i)));
        EXPECT_EQ(ElementAt(Keys, i).State, 0);
    }
    // The position survives, so InitKeyboardLayout need not run again after a reset.
    EXPECT_EQ(ElementAt(Keys, 3).X, x3);
    EXPECT_EQ(ElementAt(Keys, 26).Caption.Bytes, before26.Caption.Bytes);
    EXPECT_EQ(ElementAt(Keys, 26).State, before26.State);
}

TEST_F(RulesTest, LanguageNames) {
    struct Case {
        double N;
        const char* Name;
    };
    const Case cases[] = {
        {1, "Italiano"}, {2, "English"}, {3, "Francais"},  {4, "Deutsch"}, {5, "Nederlands"},
        {6, "Espanol"},  {7, "Brasileiro"}, {0, ""},       {8, ""},        {2.5, ""},
        {-1, ""},
    };
    // The number must match exactly: 2.5 gives an empty name and is neither cut to 2 nor rounded
    // to 3.
    for (const Case& c : cases) EXPECT_EQ(LanguageName(c.N).Bytes, c.Name) << c.N;
}

TEST(BoardLayout, KeyCornersFollowTheThreeRows) {
    struct Case {
        double Key, X, Y;
    };
    // Keys are 19 apart across and 21 down. Rows of nine start at keys 0 and 9 with x = 8; the
    // last row has eight keys from 18 on and starts at x = 18. Key 20 is its third, so x = 18 + 2
    // * 19 = 56.
    const Case cases[] = {
        {0, 8, 175},   {8, 160, 175},  {9, 8, 196},    {17, 160, 196},
        {18, 18, 217}, {25, 151, 217}, {12, 65, 196},  {20, 56, 217},
    };
    for (const Case& c : cases) {
        // No corner is at -1, so a coordinate left unwritten fails the comparison.
        double x = -1, y = -1;
        LetterKeyCorner(c.Key, x, y);
        EXPECT_EQ(x, c.X) << c.Key;
        EXPECT_EQ(y, c.Y) << c.Key;
    }
}

TEST(BoardLayout, UpAndDownMoveBetweenRows) {
    struct Case {
        double From, Up, Down;
    };
    // Moves keep the column and wrap between top and bottom: 3 goes up to 21. The bottom row has
    // no ninth key, so 8 going up and 17 going down both land on 25 instead of 26. The way back
    // differs, since 25 goes up to 16, not 17.
    const Case cases[] = {
        {0, 18, 9},  {3, 21, 12}, {7, 25, 16}, {8, 25, 17},  {9, 0, 18},   {16, 7, 25},
        {17, 8, 25}, {18, 9, 0},  {20, 11, 2}, {25, 16, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardIndexUp(c.From), c.Up) << c.From;
        EXPECT_EQ(BoardIndexDown(c.From), c.Down) << c.From;
    }
    // The table samples only some keys; this sweep makes sure that no letter key leads outside 0
    // to 25.
    for (double i = 0; i <= 25; ++i) {
        EXPECT_GE(BoardIndexUp(i), 0);
        EXPECT_LE(BoardIndexUp(i), 25);
        EXPECT_GE(BoardIndexDown(i), 0);
        EXPECT_LE(BoardIndexDown(i), 25);
    }
}

}  // namespace
