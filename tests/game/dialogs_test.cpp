// dialogs_test.cpp - the end of a word and the quit question, played through
// the headless backend: the win dialog, the dive and the game-over question
// with both answers, the quit dialog with both answers, the words that end
// in an accented E, and the picture of each of the five dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/game_driver.h"
#include "support/strings.h"

namespace {

using namespace plv_test;

// Plays whole games through RunGame, whose callback runs at each presented frame, checks the
// game's global state there and gives the input that leads to the next screen. Player's Ready
// decides when the next input may be given, and Answerer spreads a dialog answer over as many
// frames as it needs. A test that has seen enough throws StopPlaying, and the result's Stopped
// flag then tells this ending from any other. The picture test copies a dialog's pixels and the
// saved screen out of the game, then has MessageBox draw the same dialog from the expected texts
// and compares the two pictures.
enum class Dialog { None, Win, GameOver, Quit, Other };

Dialog ShownDialog() {
    if (ArrayLength(DialogLines) < 1) return Dialog::Other;
    const std::string first = ElementAt(DialogLines, 0).Bytes;
    if (first == CenterText("You have been found the word.", 38).Bytes) return Dialog::Win;
    if (first == CenterText("Sorry,You have run out of attempts.", 38).Bytes) return Dialog::GameOver;
    if (first == CenterText("Are you sure you want to quit", 38).Bytes) return Dialog::Quit;
    return Dialog::Other;
}

// Answers the dialog on screen with button `answer` (0 Yes / OK, 1 No).
struct Answerer {
    // Kept between calls because answering No takes two inputs on two different ready frames:
    // Right first, then B.
    bool MovedRight = false;
    // Meant to be called on every frame of a dialog. Answer 0 presses B on the button focused at
    // opening; answer 1 presses Right on one ready frame and B on the next ready one.
    void Answer(Player& p, const Frame& f, int answer) {
        if (!p.Ready(f)) return;
        if (answer == 1 && !MovedRight) {
            p.Press(f, ButtonCode::Right);
            MovedRight = true;
            return;
        }
        p.Press(f, ButtonCode::B);
        // Cleared after the answer so that the same Answerer can serve the next dialog, such as a
        // win dialog followed by the Game Over question.
        MovedRight = false;
    }
};

// Pixels of the presented frame that differ from the saved screen, outside
// the opaque pixels of the slot drawn at (x0, y0).
int PixelsOffTheSavedScreen(double slot, double x0, double y0) {
    int off = 0;
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x) {
            // Screen coordinates are turned into the slot's own, so with x0 at 92 the screen
            // column 91 asks for column -1. A result below 0 counts as not covered by the picture,
            // and that pixel must then match the saved screen in slot 100.
            if (SpritePixel(slot, x - x0, y - y0) >= 0) continue;
            if (HeadlessPixel(x, y) != SpritePixel(100, x, y)) ++off;
        }
    return off;
}

TEST(GameOver, DiveThenQuestionAndBothAnswersClearTheStatistics) {
    struct Case {
        const char* How;
        int Answer;
        // How many words are guessed right before the misses begin. Values above 0 give the
        // statistics something to lose, while 0 covers a loss in the very first word.
        int WordsToWin;
    };
    const Case cases[] = {
        {"Yes after two words", 0, 2},
        {"No after one word", 1, 1},
        {"Yes at once", 0, 0},
    };
    for (const Case& c : cases) {
        Player p;
        Answerer a;
        int won = 0, diveFrames = 0, gameOverFrames = 0;
        double lastGameMs = 0, lastDiveMs = 0, firstDialogMs = -1;
        bool answered = false;
        std::vector<double> diveIndices;
        RunResult r = RunGame([&](const Frame& f) {
            switch (f.Kind) {
                case Screen::Loading:
                    return;
                case Screen::Dive:
                    ++diveFrames;
                    diveIndices.push_back(LoopIndex);
                    EXPECT_EQ(DiveStepShown(), LoopIndex) << "the dive's pictures in turn";
                    // The first dive frame has no earlier one to measure from, so the 200 ms
                    // spacing is checked from the second frame on.
                    if (diveFrames > 1) {
                        EXPECT_GE(f.TimeMs - lastDiveMs, 200) << c.How;
                    }
                    lastDiveMs = f.TimeMs;
                    // The dive's pictures lie in consecutive slots: step 1 shows slot 10 and step
                    // 9 shows slot 18.
                    EXPECT_EQ(SpriteShownAt(LoopIndex + 9, 92, 142), 1.0) << "dive picture";
                    EXPECT_EQ(PixelsOffTheSavedScreen(LoopIndex + 9, 92, 142), 0)
                        << "the dive is drawn over the last game frame";
                    return;
                case Screen::Dialog:
                    // Each word won on the way raises its own dialog. It is closed with OK and
                    // kept out of the Game Over checks and counts below.
                    if (ShownDialog() == Dialog::Win) {
                        a.Answer(p, f, 0);
                        return;
                    }
                    ASSERT_EQ(ShownDialog() == Dialog::GameOver, true) << c.How;
                    // Only the first frame of the question sets this; -1 means not seen yet. If
                    // the question never came, the time check after the run would fail on the -1.
                    if (firstDialogMs < 0) firstDialogMs = f.TimeMs;
                    ++gameOverFrames;
                    EXPECT_EQ(WordsFound, c.WordsToWin) << "kept until the answer";
                    EXPECT_EQ(TotErrors, 10);
                    EXPECT_EQ(AttemptsLeft, 0);
                    EXPECT_EQ(ElementAt(DialogLines, 1).Bytes,
                              CenterText(RtString("The correct word is : " + SecretWord.Bytes), 38)
                                  .Bytes);
                    EXPECT_EQ(ElementAt(DialogLines, 2).Bytes, " ");
                    EXPECT_EQ(ElementAt(DialogLines, 3).Bytes,
                              CenterText("Do you want continue ?", 38).Bytes);
                    EXPECT_EQ(ElementAt(DialogButtonCaptions, 0).Bytes, "Yes");
                    EXPECT_EQ(ElementAt(DialogButtonCaptions, 1).Bytes, "No");
                    a.Answer(p, f, c.Answer);
                    // Set from the first frame of the question, even if the answer still needs
                    // more frames. That is enough, because the next menu or game frame is expected
                    // only once the box has closed.
                    answered = true;
                    return;
                case Screen::Menu:
                    if (answered) {
                        EXPECT_EQ(c.Answer, 1) << c.How;
                        EXPECT_EQ(SelectedIndex, 0);
                        EXPECT_TRUE(MenuFrameAround(0));
                        // One sum stands for four checks; it shows that each counter is 0 as long
                        // as none of them goes negative.
                        EXPECT_EQ(WordsFound + TotAttempts + TotLetters + TotErrors, 0);
                        throw StopPlaying{};
                    }
                    // Menu positions count from 0 and languages from 1, so position 2 starts
                    // language 3, the number expected again after Yes.
                    if (p.Ready(f)) StepToMenuPosition(p, f, 2);
                    return;
                case Screen::Game:
                    break;
            }
            if (answered) {
                EXPECT_EQ(c.Answer, 0) << c.How;
                EXPECT_EQ(AttemptsLeft, 10);
                EXPECT_EQ(LanguageNumber, 3) << "same language";
                // A fresh word shows one dash for each byte of the secret word, so a letter left
                // over from the lost word would show up here.
                EXPECT_EQ(DisplayedWord.Bytes, std::string(SecretWord.Bytes.size(), '-'));
                EXPECT_EQ(WordsFound + TotAttempts + TotLetters + TotErrors, 0);
                EXPECT_EQ(DropOffset, 0);
                throw StopPlaying{};
            }
            // Overwritten at each game frame before the question, so it ends up as the time of the
            // last frame before the dive.
            lastGameMs = f.TimeMs;
            won = static_cast<int>(WordsFound);
            if (!p.Ready(f)) return;
            // With WordsToWin at 2, hidden letters are touched while 0 or 1 words are won. From
            // then on each touch is a miss, until the attempts run out.
            TouchKey(p, f, won < c.WordsToWin ? NextHiddenLetter() : MissingLetter());
        });
        EXPECT_TRUE(r.Stopped) << c.How;
        EXPECT_EQ(diveFrames, 9) << c.How;
        EXPECT_EQ(diveIndices, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << c.How;
        // Nine steps of at least 200 ms put 1800 ms or more between the last game frame and the
        // first frame of the question.
        EXPECT_GE(firstDialogMs - lastGameMs, 9 * 200) << c.How;
        EXPECT_GE(gameOverFrames, 1) << c.How;
        EXPECT_EQ(Transitions(r, Screen::Game, Screen::Dive), 1) << c.How;
    }
}

TEST(GameOver, QuestionDrawsOverTheLastGameFrameNotTheDive) {
    Player p;
    Answerer a;
    bool checked = false;
    RunResult r = RunGame([&](const Frame& f) {
        if (f.Kind == Screen::Menu && p.Ready(f)) StepToMenuPosition(p, f, 0);
        if (f.Kind == Screen::Game && p.Ready(f)) TouchKey(p, f, MissingLetter());
        if (f.Kind != Screen::Dialog || checked) return;
        ASSERT_EQ(ShownDialog() == Dialog::GameOver, true);
        // Below the dialog's window, where the last dive picture lay.
        double w = 0, h = 0;
        // Slot 18 is the picture of dive step 9, and its size limits the area compared below.
        SpriteSize(18, w, h);
        int below = 0;
        // The box has four lines, so it is 10 * 4 + 60 = 100 high and, centred in 240, spans rows
        // 70 to 170. Row 172 is therefore just clear of it, while the dive picture starts at row
        // 142.
        for (int y = 172; y < 142 + h && y < ScreenH; ++y)
            for (int x = 92; x < 92 + w && x < ScreenW; ++x) {
                ++below;
                EXPECT_EQ(HeadlessPixel(x, y), SpritePixel(100, x, y)) << x << "," << y;
            }
        // Guards against an empty comparison: with a picture of 30 rows or fewer the loop would
        // not run at all and the test would pass without checking a pixel.
        EXPECT_GT(below, 0) << "the dive picture reaches below the dialog";
        checked = true;
        a.Answer(p, f, 1);
        throw StopPlaying{};
    });
    EXPECT_TRUE(r.Stopped);
    EXPECT_TRUE(checked);
}

TEST(QuitDialog, YesReturnsToTheMenuAndNoLeavesTheWord) {
    struct Case {
        const char* How;
        int Answer;
    };
    const Case cases[] = {{"Yes", 0}, {"No", 1}};
    for (const Case& c : cases) {
        Player p;
        Answerer a;
        int phase = 0;   // 0 win a word, 1 guess twice, 2 quit asked, 3 after the answer
        int guessesInWord = 0;
        bool quitSeen = false;
        std::string secret, shown;
        double stats[4] = {};
        std::vector<double> keyStates;
        RunResult r = RunGame([&](const Frame& f) {
            if (f.Kind == Screen::Dialog) {
                if (ShownDialog() == Dialog::Win) {
                    a.Answer(p, f, 0);
                    return;
                }
                ASSERT_EQ(ShownDialog() == Dialog::Quit, true);
                EXPECT_EQ(phase, 2);
                quitSeen = true;
                a.Answer(p, f, c.Answer);
                return;
            }
            if (f.Kind == Screen::Menu) {
                // Reaching the menu in phase 2 means the quit question was answered with Yes. In
                // the No case this branch fails on the expected answer.
                if (phase == 2) {
                    EXPECT_EQ(c.Answer, 0) << c.How;
                    EXPECT_EQ(SelectedIndex, 0);
                    EXPECT_TRUE(MenuFrameAround(0));
                    EXPECT_EQ(WordsFound, 1) << "kept across the return to the menu";
                    phase = 3;
                }
                // The first session uses position 1, language 2. The one after Yes uses position
                // 4, language 5, so the check on LanguageNumber shows that a new session has
                // really begun.
                if (p.Ready(f)) StepToMenuPosition(p, f, phase == 3 ? 4 : 1);
                return;
            }
            if (f.Kind != Screen::Game) return;
            if (phase == 3) {
                // The next session: WordsFound goes on, the rest starts at 0.
                EXPECT_EQ(LanguageNumber, 5);
                EXPECT_EQ(WordsFound, 1);
                EXPECT_EQ(TotAttempts + TotLetters + TotErrors, 0);
                throw StopPlaying{};
            }
            if (phase == 2) {
                if (!quitSeen) return;   // START acts after this frame
                EXPECT_EQ(c.Answer, 1) << c.How;
                EXPECT_EQ(SecretWord.Bytes, secret);
                EXPECT_EQ(DisplayedWord.Bytes, shown);
                // The same four counters in the same order as in the snapshot taken before START,
                // so that index i means the same statistic in both arrays.
                const double now[4] = {WordsFound, TotAttempts, TotLetters, TotErrors};
                for (int i = 0; i < 4; ++i) EXPECT_EQ(now[i], stats[i]) << i;
                for (double i = 0; i < 26; ++i) EXPECT_EQ(ElementAt(Keys, i).State, keyStates[i]);
                EXPECT_EQ(RoundRunning, 1);
                EXPECT_EQ(SessionRunning, 1);
                throw StopPlaying{};
            }
            if (!p.Ready(f)) return;
            if (phase == 0) {
                // One word is won first so that WordsFound is 1 when the quit question comes; with
                // 0 a kept counter and a cleared one would look alike.
                if (WordsFound == 0) {
                    TouchKey(p, f, NextHiddenLetter());
                    return;
                }
                phase = 1;
            }
            // One hit and one miss in the second word, by joypad so that the
            // board's selection moves away from the first key; then START.
            if (guessesInWord < 2) {
                const char letter = guessesInWord == 0 ? NextHiddenLetter() : MissingLetter();
                // Counted when the frame is already on the wanted key, since StepToKey may need
                // several calls to get there. The count must change before the next ready frame,
                // because it decides whether a hit or a miss is wanted.
                if (SelectedIndex == KeyIndexOf(letter)) ++guessesInWord;
                StepToKey(p, f, letter);
                return;
            }
            // The snapshot waits until the miss animation is over, so that the word, counters and
            // key states are taken from a settled game.
            if (MissAnimating != 0) return;
            secret = SecretWord.Bytes;
            shown = DisplayedWord.Bytes;
            const double now[4] = {WordsFound, TotAttempts, TotLetters, TotErrors};
            for (int i = 0; i < 4; ++i) stats[i] = now[i];
            EXPECT_EQ(TotErrors, 1);
            // The selection has to be away from 0 here, or the check for SelectedIndex 0 in the
            // menu after Yes would prove nothing.
            EXPECT_NE(SelectedIndex, 0);
            keyStates.clear();
            for (double i = 0; i < 26; ++i) keyStates.push_back(ElementAt(Keys, i).State);
            // START goes in after the snapshot and phase 2 begins at once. Game frames that still
            // come before the dialog are passed over through quitSeen.
            p.Press(f, ButtonCode::Start);
            phase = 2;
        });
        EXPECT_TRUE(r.Stopped) << c.How;
        EXPECT_EQ(Transitions(r, Screen::Game, Screen::Dive), 0) << c.How;
    }
}

// The two English words ending in byte 201 and the seven Dutch ones ending
// in 233 are completed by guessing E like any other letter.
TEST(AccentedWords, AreWonByGuessingE) {
    struct Case {
        double Language;
        // The word's place in its language's list, handed to SeedForFirstWord so that the game
        // draws this word first. The check on SecretWord during play confirms that the seed did
        // so.
        double Index;
        const char* Word;
    };
    // The escapes are octal: \311 is 3 * 64 + 1 * 8 + 1 = 201 and \351 is 3 * 64 + 5 * 8 + 1 =
    // 233.
    const Case cases[] = {
        {2, 253, "FIANC\311"},
        {2, 559, "NAIVET\311"},
        {5, 113, "BOUCL\351"},
    };
    for (const Case& c : cases) {
        Player p;
        Answerer a;
        int guesses = 0;
        bool sawWin = false;
        RunResult r = RunGame(
            [&](const Frame& f) {
                if (f.Kind == Screen::Menu && p.Ready(f)) StepToMenuPosition(p, f, c.Language - 1);
                if (f.Kind == Screen::Dialog) {
                    ASSERT_EQ(ShownDialog() == Dialog::Win, true) << c.Word;
                    sawWin = true;
                    EXPECT_EQ(SecretWord.Bytes, c.Word);
                    // The finished display must carry the accented byte itself, not the plain E
                    // that was guessed.
                    EXPECT_EQ(DisplayedWord.Bytes, c.Word);
                    EXPECT_EQ(ElementAt(DialogLines, 2).Bytes,
                              CenterText(RtString(std::string("The hidden word is : ") + c.Word + "!"), 38)
                                  .Bytes);
                    EXPECT_EQ(TotLetters, guesses);
                    EXPECT_EQ(TotErrors, 0);
                    a.Answer(p, f, 0);
                    return;
                }
                if (f.Kind != Screen::Game) return;
                if (sawWin) {
                    EXPECT_EQ(WordsFound, 1) << c.Word;
                    throw StopPlaying{};
                }
                ASSERT_EQ(SecretWord.Bytes, c.Word);
                if (!p.Ready(f)) return;
                const char letter = NextHiddenLetter();
                // A used key whose letter is still hidden means that the guess did not uncover
                // everything it should. Stopping here reports that, rather than touching the same
                // key again.
                if (ElementAt(Keys, KeyIndexOf(letter)).State != 0) {
                    ADD_FAILURE() << c.Word << ": " << letter << " taken, yet the word is not found";
                    throw StopPlaying{};
                }
                TouchKey(p, f, letter);
                ++guesses;
            },
            SeedForFirstWord(c.Index));
        EXPECT_TRUE(r.Stopped) << c.Word;
        EXPECT_TRUE(sawWin) << c.Word;
        // The last byte is swapped for a plain E before counting. FIANC plus E gives 6 letters;
        // NAIVET plus E also gives 6, because its E is already there and one guess must uncover
        // both.
        EXPECT_EQ(guesses, DistinctLetters(std::string(c.Word).substr(0, std::string(c.Word).size() - 1) + "E"))
            << c.Word;
    }
}

TEST(AccentedWords, GameOverNamesTheWordWithItsOwnByte) {
    Player p;
    Answerer a;
    bool seen = false;
    RunResult r = RunGame(
        [&](const Frame& f) {
            // Position 1 is language 2, the list in which index 253 is the word expected below;
            // the seed and the menu position have to be changed together.
            if (f.Kind == Screen::Menu && p.Ready(f)) StepToMenuPosition(p, f, 1);
            if (f.Kind == Screen::Game && p.Ready(f)) TouchKey(p, f, MissingLetter());
            if (f.Kind != Screen::Dialog) return;
            ASSERT_EQ(ShownDialog() == Dialog::GameOver, true);
            EXPECT_EQ(ElementAt(DialogLines, 1).Bytes,
                      CenterText("The correct word is : FIANC\311", 38).Bytes);
            // Six dashes for the six bytes of the word: the dialog names it, but the display stays
            // as it was, and none of the ten misses uncovered a letter.
            EXPECT_EQ(DisplayedWord.Bytes, "------");
            seen = true;
            throw StopPlaying{};
        },
        SeedForFirstWord(253));
    EXPECT_TRUE(r.Stopped);
    EXPECT_TRUE(seen);
}

// ---------------------------------------------------------------------------
// The pictures of the five dialogs
// ---------------------------------------------------------------------------

// One expected dialog line: centred to Width, or as it stands when Width is
// 0; "@" stands for the secret word.
struct Line {
    const char* Text;
    double Width;
};

// The secret word is put in before centring, because the padding depends on the length of the
// finished text.
std::string ExpectedLine(const Line& line, const std::string& secret) {
    std::string text = line.Text;
    const size_t at = text.find('@');
    if (at != std::string::npos) text.replace(at, 1, secret);
    return line.Width == 0 ? text : CenterText(RtString(text), line.Width).Bytes;
}

// The first frame that the message box itself draws with these inputs over
// the given saved screen: the picture the game's dialog must show.
std::vector<uint16_t> MessageBoxFirstFrame(const std::vector<double>& saved,
                                           const std::vector<std::string>& lines,
                                           const std::vector<std::string>& captions,
                                           const char* title, double colour) {
    // This wipes the state of the game just played, so the caller must have copied the frame, the
    // saved screen and the secret word beforehand. The lines that follow set up again what the box
    // is given here: key tables, touch and font.
    HeadlessReset();
    SizeArray(KeyStates, 256);
    SizeArray(KeyWasDown, 256);
    SetKeyCodes();
    TouchEnabled = 1;
    SizeArray(PixelFont, 128, 6, 8);
    {
        // LoadPixelFont has to stay inside this block, since the WorkingFolder object lasts only
        // until the closing brace.
        WorkingFolder data(PLV_DATA_DIR);
        LoadPixelFont();
    }

    // Saved values below 0 are not plotted, so those pixels keep the cleared colour.
    ClearBackBuffer();
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x)
            if (saved[y * ScreenW + x] >= 0) PlotPixel(x, y, saved[y * ScreenW + x]);
    SaveScreen();
    // Cleared once more after saving, so that the background behind the box has to come from the
    // saved screen and not from what was just plotted.
    ClearBackBuffer();

    RtArray<RtString> l = TextArray(lines), c = TextArray(captions);
    std::vector<uint16_t> first;
    struct Shown {};
    // MessageBox would otherwise go on waiting for an answer that nobody gives. Throwing from the
    // frame hook leaves it at its first presented frame, after the pixels have been copied.
    HeadlessOnFrame([&](long) {
        first.assign(HeadlessPresentedFrame(), HeadlessPresentedFrame() + ScreenW * ScreenH);
        throw Shown{};
    });
    try {
        MessageBox(l, c, RtString(title), colour);
    } catch (const Shown&) {
    }
    // The hook holds a reference to the local vector, so it must be removed before this function
    // returns; a later frame would otherwise write through a dead reference.
    HeadlessOnFrame(nullptr);
    return first;
}

TEST(DialogPictures, EachDialogShowsItsLinesButtonsTitleAndColour) {
    // The way each dialog is reached: by the menu's help position, by a button during play, or by
    // playing a word to its end.
    enum class Route { HelpInMenu, Select, Start, WinWord, LoseWord };
    struct Case {
        const char* Name;
        Route How;
        std::vector<Line> Lines;
        std::vector<std::string> Captions;
        const char* Title;
        double Colour;
    };
    // The texts must match the game's letter for letter, spelling and spaces included, because the
    // comparison is made on pixels. The help lines are centred to 45 and the other dialogs' to 38.
    const Case cases[] = {
        {"help",
         Route::HelpInMenu,
         {{"For play this game use touchscreen for F200", 45},
          {"or JoyPad for F100. Originary the Hangman", 45},
          {"is a paper and pencil guessing game for two", 45},
          {"players. One player thinks of a word and the ", 45},
          {"other tries to guess it by suggesting letters.", 45},
          {"In this version GP2X thinks of a word and you", 45},
          {"tries to guess the words by push the buttons ", 45},
          {"with a pen or with JoyPad and (B) for choice.", 45},
          {"Into game use SELECT for (?) and START for (X)", 45},
          {"There are a 7 dictionary in English, Italian ", 45},
          {"French,Brazilian,Spanish,Dutch and German.", 45},
          {"You must save Pim from dangerous well!", 45}},
         {"OK"},
         "How to play!",
         65535},
        {"info",
         Route::Select,
         {{"GP2X PLV V.1.1.2", 38},
          {"Made by the PLV team", 38},
          {"Free hangman for GP2X", 38},
          {"Play fair, save Pim!", 38},
          {"---===[]===---", 38},
          {"Thanks to our Dutch word helpers", 38}},
         {"OK"},
         "Info",
         255},
        {"quit",
         Route::Start,
         {{"Are you sure you want to quit", 38}, {"game and return to main menu?", 38}},
         {"Yes", "No"},
         "Quit",
         255},
        {"win",
         Route::WinWord,
         {{"You have been found the word.", 38},
          {"", 0},
          {"The hidden word is : @!", 38},
          {" ", 0}},
         {"OK"},
         "Congratulations!!",
         65535},
        {"game over",
         Route::LoseWord,
         {{"Sorry,You have run out of attempts.", 38},
          {"The correct word is : @", 38},
          {" ", 0},
          {"Do you want continue ?", 38}},
         {"Yes", "No"},
         "Game Over",
         255},
    };
    for (const Case& c : cases) {
        Player p;
        std::vector<uint16_t> shown;
        std::vector<double> saved;
        std::string secret;
        RunResult r = RunGame([&](const Frame& f) {
            if (f.Kind == Screen::Dialog) {
                shown.assign(HeadlessPresentedFrame(), HeadlessPresentedFrame() + ScreenW * ScreenH);
                // Stored row by row, so that pixel (x, y) is found at y * ScreenW + x, the order
                // in which MessageBoxFirstFrame reads it back. Values below 0 are kept as they
                // are.
                for (int y = 0; y < ScreenH; ++y)
                    for (int x = 0; x < ScreenW; ++x) saved.push_back(SpritePixel(100, x, y));
                secret = SecretWord.Bytes;
                throw StopPlaying{};
            }
            if (!p.Ready(f)) return;
            if (f.Kind == Screen::Menu) {
                // Position 7 opens the help directly from the menu; the other routes start a word
                // in language 2 and open their dialog from there.
                StepToMenuPosition(p, f, c.How == Route::HelpInMenu ? 7 : 1);
                return;
            }
            if (f.Kind != Screen::Game) return;
            switch (c.How) {
                case Route::Select: p.Press(f, ButtonCode::Select); break;
                case Route::Start: p.Press(f, ButtonCode::Start); break;
                case Route::WinWord: TouchKey(p, f, NextHiddenLetter()); break;
                case Route::LoseWord: TouchKey(p, f, MissingLetter()); break;
                case Route::HelpInMenu: break;
            }
        });
        ASSERT_TRUE(r.Stopped) << c.Name;
        // MessageBoxFirstFrame indexes this vector without a check of its own, so a wrong size has
        // to end the test before the call.
        ASSERT_EQ(saved.size(), size_t(ScreenW * ScreenH)) << c.Name;

        std::vector<std::string> lines;
        for (const Line& line : c.Lines) lines.push_back(ExpectedLine(line, secret));
        const std::vector<uint16_t> expected =
            MessageBoxFirstFrame(saved, lines, c.Captions, c.Title, c.Colour);
        // The loop below reads both pictures by the same index. The expected one would be empty if
        // the box had not presented a frame.
        ASSERT_EQ(expected.size(), shown.size()) << c.Name;
        int differing = 0, firstX = -1, firstY = -1;
        // The count goes up at every differing pixel, but the position is taken only while it was
        // still 0. With a width of 320, index 3525 becomes x = 5 and y = 11.
        for (int i = 0; i < ScreenW * ScreenH; ++i)
            if (expected[i] != shown[i] && differing++ == 0) firstX = i % ScreenW, firstY = i / ScreenW;
        EXPECT_EQ(differing, 0) << c.Name << ": first difference at (" << firstX << ", " << firstY
                                << ")";
    }
}

}  // namespace
