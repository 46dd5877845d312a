// game_driver.cpp - the screen classifier, the player's moves and RunGame.
#include "support/game_driver.h"

#include <gtest/gtest.h>

namespace plv_test {

namespace {

constexpr double TitleBarGold = 51967;
// The dive's nine pictures and where the game draws them.
constexpr double FirstDiveSlot = 10;
constexpr int DiveSteps = 9;
constexpr double DiveX = 92, DiveY = 142;

// The presented frame is the saved screen, with the picture of `slot` over it
// at (x, y) when one is named.
bool ShowsSavedScreenWith(double slot = -1, double x = 0, double y = 0) {
    // With the default slot of -1 the saved screen alone is compared.
    return RegionShows(0, 0, ScreenW - 1, ScreenH - 1, [&] {
        BlitSprite(ScreenSaveSlot, 0, 0);
        if (slot >= 0) BlitSprite(slot, x, y);
    });
}

// The title bar of the game's window runs golden right of its text and left
// of the two small buttons; the menu picture has no such band.
bool TitleBarShows() {
    // Presented pixels have been through RGB565, so the expected colour must take the same loss
    // before an exact comparison.
    const double gold = Shown(TitleBarGold);
    for (int y = 3; y <= 12; ++y)
        for (int x = 240; x <= 280; x += 10)
            if (HeadlessPixel(x, y) != gold) return false;
    return true;
}

}  // namespace

const char* ScreenName(Screen s) {
    switch (s) {
        case Screen::Loading: return "Loading";
        case Screen::Menu: return "Menu";
        case Screen::Game: return "Game";
        case Screen::Dive: return "Dive";
        case Screen::Dialog: return "Dialog";
    }
    return "?";
}

Screen ClassifyScreen(long frameNumber) {
    // The first frame is settled by its number alone, before the saved screen is consulted.
    if (frameNumber == 1) return Screen::Loading;
    // An exact match with the saved screen is tested first, so the dive and dialog checks only see
    // frames that differ from it.
    if (ShowsSavedScreenWith()) return TitleBarShows() ? Screen::Game : Screen::Menu;
    return DiveStepShown() ? Screen::Dive : Screen::Dialog;
}

int DiveStepShown() {
    // Above the dive's pictures a dive frame is the saved screen, where a
    // dialog's window (always across the middle) is not.
    if (!RegionShows(0, 0, ScreenW - 1, DiveY - 1, [] { BlitSprite(ScreenSaveSlot, 0, 0); })) return 0;
    for (int step = 1; step <= DiveSteps; ++step) {
        // Step 1 is slot 10 and step 9 is slot 18. Empty slots are skipped so that they cannot
        // pass for a step.
        const double slot = FirstDiveSlot + step - 1;
        if (!SpriteIsEmpty(slot) && ShowsSavedScreenWith(slot, DiveX, DiveY)) return step;
    }
    return 0;
}

bool MenuFrameAround(double p) {
    const MenuPosition at = ElementAt(MenuPositions, p);
    const double red = Shown(255);
    // Each pass moves one pixel inward from all four sides, checking one point near the middle of
    // each. The outer edges are X and X + 41, Y and Y + 40, so the frame is 42 pixels wide and 41
    // high.
    for (int k = 0; k < 3; ++k) {
        if (HeadlessPixel(at.X + k, at.Y + 20) != red) return false;
        if (HeadlessPixel(at.X + 41 - k, at.Y + 20) != red) return false;
        if (HeadlessPixel(at.X + 20, at.Y + k) != red) return false;
        if (HeadlessPixel(at.X + 20, at.Y + 40 - k) != red) return false;
    }
    return true;
}

bool KeyFrameAround(double i) {
    double x = 0, y = 0;
    LetterKeyCorner(i, x, y);
    const double red = Shown(255);
    // Samples two opposite corners and one point on the top and left edges. The frame spans x - 1
    // to x + 17 and y - 1 to y + 19, which leaves 17 by 19 pixels for the key inside.
    return HeadlessPixel(x - 1, y - 1) == red && HeadlessPixel(x + 17, y + 19) == red &&
           HeadlessPixel(x + 8, y - 1) == red && HeadlessPixel(x - 1, y + 9) == red;
}

// ---------------------------------------------------------------------------
// Playing
// ---------------------------------------------------------------------------

void TouchKey(Player& p, const Frame& f, char letter) {
    double x = 0, y = 0;
    LetterKeyCorner(KeyIndexOf(letter), x, y);
    // The corner plus (8, 9) is the middle of the 17 by 19 key.
    p.Touch(f, x + 8, y + 9);
}

void TouchMenuPosition(Player& p, const Frame& f, double n) {
    const MenuPosition at = ElementAt(MenuPositions, n);
    p.Touch(f, at.X + 21, at.Y + 20);
}

// Queues a single press per call, so the caller repeats it on later frames once the player is
// ready again. SelectedIndex is read afresh each time, so a selection that overshoots is brought
// back.
void StepToIndex(Player& p, const Frame& f, double target) {
    if (SelectedIndex < target)
        p.Press(f, ButtonCode::Right);
    else if (SelectedIndex > target)
        p.Press(f, ButtonCode::Left);
    else
        p.Press(f, ButtonCode::B);
}

char NextHiddenLetter() {
    for (size_t i = 0; i < DisplayedWord.Bytes.size(); ++i)
        if (DisplayedWord.Bytes[i] == '-') {
            // The same byte index is used in both words, so they must line up byte for byte.
            unsigned char c = static_cast<unsigned char>(SecretWord.Bytes[i]);
            // A hidden byte outside A to Z is answered with E, the key that stands for the
            // accented letters in MissingLetter. With no '-' left the result is 0.
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c) : 'E';
        }
    return 0;
}

char MissingLetter() {
    for (char c = 'A'; c <= 'Z'; ++c) {
        bool inWord = SecretWord.Bytes.find(c) != std::string::npos;
        // 201 and 233 are the Latin-1 codes of É and é. A word holding either counts as containing
        // E, so E is not offered as a miss.
        if (c == 'E')
            for (unsigned char b : SecretWord.Bytes) inWord = inWord || b == 201 || b == 233;
        // State 0 marks a key not used yet. When no letter qualifies the result is 0, which
        // callers must not touch as a key.
        if (!inWord && ElementAt(Keys, KeyIndexOf(c)).State == 0) return c;
    }
    return 0;
}

// Compares bytes, so upper and lower case or accented forms count separately. "ANNA" gives 2.
int DistinctLetters(const std::string& word) {
    std::string seen;
    for (char c : word)
        if (seen.find(c) == std::string::npos) seen += c;
    return static_cast<int>(seen.size());
}

uint32_t SeedForFirstWord(double index) {
    for (uint32_t seed = 1; seed < 1000000; ++seed) {
        SeedRandom(seed);
        // Only the first draw after each seeding counts. The search leaves the generator changed,
        // which does not disturb RunGame because it seeds again on frame 1.
        if (RandomUpTo(909) == index) return seed;
    }
    ADD_FAILURE() << "no seed draws index " << index;
    return 1;
}

// ---------------------------------------------------------------------------
// Running
// ---------------------------------------------------------------------------

RunResult RunGame(const std::function<void(const Frame&)>& player, uint32_t seed,
                  const std::string& folder, double limitMs) {
    RunResult result;
    HeadlessReset();
    HeadlessSetProgramFolder(folder);
    HeadlessSetTimeLimitMs(limitMs);
    // The hook holds references to result and player, so it must not outlive this call.
    HeadlessOnFrame([&](long number) {
        if (number == 1) SeedRandom(seed);   // before the first word is drawn
        Frame f;
        f.Number = number;
        f.Kind = ClassifyScreen(number);
        f.TimeMs = HeadlessNowMs();
        // Recorded before the player runs, so the frame on which it throws StopPlaying is still in
        // the list.
        result.Screens.push_back(f.Kind);
        player(f);
    });
    char program[] = "game_tests";
    char* argv[] = {program};
    InitGlobals();
    BuildCommandLine(1, argv);
    try {
        GameSetup(0, 0, StringText(CommandLine), 0);
    } catch (const ProgramEnded& e) {
        result.Ended = true;
        result.ErrorCode = e.ErrorCode;
        result.EndTimeMs = HeadlessNowMs();
    } catch (const StopPlaying&) {
        // The player's exception travels out of the frame hook and through GameSetup to get here,
        // cutting the game short.
        result.Stopped = true;
    } catch (const HeadlessTimeout&) {
        result.TimedOut = true;
    }
    // Unhooked before EndProgram, so that closing down cannot call the player again.
    HeadlessOnFrame(nullptr);
    // A stopped or timed-out game has not been through EndProgram. Ended stays false after this
    // call, so tests can tell such a run from one that finished by itself.
    if (!result.Ended) {
        // Close the runtime the way the end of the program does.
        try {
            EndProgram();
        } catch (const ProgramEnded&) {
        }
    }
    return result;
}

int Transitions(const RunResult& r, Screen a, Screen b) {
    int n = 0;
    // Compares neighbouring frames only, so fewer than two frames give 0. Menu, Menu, Dive, Game
    // counts one change from Menu to Dive and none from Menu to Game.
    for (size_t i = 1; i < r.Screens.size(); ++i)
        if (r.Screens[i - 1] == a && r.Screens[i] == b) ++n;
    return n;
}

}  // namespace plv_test
