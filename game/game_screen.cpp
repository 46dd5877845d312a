// game_screen.cpp - one frame of the game screen: window, background, the
// statistics panel, the letter board (where guesses are taken), Pim, the word
// panel; then, after presenting, the two small buttons, SELECT and START.
//
// Guesses are taken while the board is drawn, so the word panel (drawn after
// the board) shows a guess in the same frame and the statistics panel (drawn
// before it) from the next frame on.
#include "game/game.h"

namespace {

constexpr double Black = 0;
constexpr double Red = 255;
constexpr double Green = 65280;
constexpr double Yellow = 65535;
constexpr double White = 16777215;
constexpr double DarkGrey = 3618615;
constexpr double Grey = 10197915;

// One statistic of the panel: its label, its sunken box and its value.
struct StatRow {
    const char* Label;
    double LabelWidth;
    double LabelX, LabelY;
    const double* Value;
    double ValueColour;
    double BoxY1, BoxY2;
    double ValueY;
};

const StatRow StatRows[] = {
    {"Words found", 12, 245, 38, &WordsFound, Green, 47, 68, 51},
    {"Tot Attempts", 12, 235, 73, &TotAttempts, Yellow, 82, 103, 86},
    {"Tot Letters", 12, 245, 108, &TotLetters, Green, 117, 138, 121},
    {"Tot Errors", 11, 245, 143, &TotErrors, Red, 152, 173, 156},
};

void DrawSunkenBox(double x1, double y1, double x2, double y2) {
    DrawBevelBox(x1, y1, x2, y2, DarkGrey, White, Grey);
}

void DrawStatsPanel() {
    DrawText(CenterText("GAME STATS", 12), 241, 18, 6, 8, 1, 0, 0, Red);
    for (const StatRow& row : StatRows) {
        DrawText(CenterText(row.Label, row.LabelWidth), row.LabelX, row.LabelY, 6, 8, 0, 0, 0,
                 Black);
        DrawSunkenBox(246, row.BoxY1, 310, row.BoxY2);
        DrawText(CenterText(NumberToText(*row.Value), 6), 245, row.ValueY, 12, 16, 0, 0, 0,
                 row.ValueColour);
    }
}

// Key LoopIndex: a touch on it takes it (when free and not latched), then it
// is drawn, with the selection frame around it when selected.
void DrawLetterKey() {
    LetterKeyCorner(LoopIndex, KeyDrawX, KeyDrawY);
    KeyRecord& key = ElementAt(Keys, LoopIndex);
    if (PointInBox(TouchX, TouchY, KeyDrawX, KeyDrawY, 16, 18) == 1 && TouchLatch == 0 &&
        TouchButton1 == 1 && key.State == 0) {
        TouchLatch = 1;
        StringAssign(ChosenLetter, key.Caption);
        key.State = 3;
        WaitTouchRelease();
        MakeGuess();
    } else {
        TouchLatch = 0;
    }
    DrawButton(KeyDrawX, KeyDrawY, key.State, key.Caption);
    if (SelectedIndex == LoopIndex)
        DrawFrameRect(KeyDrawX - 1, KeyDrawY - 1, KeyDrawX + 17, KeyDrawY + 19, Red);
}

void HandleJoypad() {
    if (GetKeyState(KeyCodeLeft) == 2) {
        SelectedIndex = SelectedIndex - 1;
        if (SelectedIndex < 0) SelectedIndex = 25;
    }
    if (GetKeyState(KeyCodeRight) == 2) {
        SelectedIndex = SelectedIndex + 1;
        if (SelectedIndex > 25) SelectedIndex = 0;
    }
    if (GetKeyState(KeyCodeUp) == 2) SelectedIndex = BoardIndexUp(SelectedIndex);
    if (GetKeyState(KeyCodeDown) == 2) SelectedIndex = BoardIndexDown(SelectedIndex);
    if (GetKeyState(KeyCodeB) == 2) {
        KeyRecord& key = ElementAt(Keys, SelectedIndex);
        if (key.State == 0) {
            StringAssign(ChosenLetter, key.Caption);
            key.State = 3;
            MakeGuess();
        }
    }
}

void DrawPim() {
    if (AttemptsLeft > 0) BlitSprite(2, 99, 64 + DropOffset);
}

void DrawPimAndMiss() {
    if (MissAnimating == 0) {
        DrawPim();
    } else if (MissAnimating == 1) {
        const double step = StepMissAnimation();
        DrawPim();
        BlitSprite(3 + step, 34, 119);
        DelayMs(100);
    }
}

void DrawWordPanel() {
    DrawSunkenBox(180, 175, 315, 235);
    DrawText(ConcatTextString("Attempt:", NumberToText(AttemptsLeft)), 190, 180, 12, 16, 0, 0, 0,
             Red);
    DrawText(DisplayedWord, 190, 220, 12, 16, 0, 0, 0, Black);
}

}  // namespace

void LetterKeyCorner(double i, double& x, double& y) {
    if (i <= 8) {
        x = 8 + 19 * i;
        y = 175;
    } else if (i <= 17) {
        x = 8 + 19 * (i - 9);
        y = 196;
    } else {
        x = 18 + 19 * (i - 18);
        y = 217;
    }
}

double BoardIndexUp(double i) {
    if (i <= 7) return i + 18;   // to the bottom row
    if (i == 8) return 25;
    return i - 9;
}

double BoardIndexDown(double i) {
    if (i <= 16) return i + 9;
    if (i == 17) return 25;
    return i - 18;   // to the top row
}

void GameFrame() {
    UpdateKeyStates();
    DrawWindow(0, 0, 319, 239,
               ConcatTextString("GP2X PLV(Pim L'Vordanelo)", LanguageName(LanguageNumber)), Grey);
    BlitSprite(3, 287, 1);
    BlitSprite(1, 4, 14);

    // One reading for every touch test of this frame.
    TouchButton1 = 0;
    TouchX = 1;
    TouchY = 0;
    ReadTouch(TouchX, TouchY, TouchButton1, TouchButton2);

    DrawStatsPanel();
    for (LoopIndex = 0; LoopIndex <= 25; ++LoopIndex) DrawLetterKey();
    HandleJoypad();
    DrawPimAndMiss();
    DrawWordPanel();

    SaveScreen();
    PresentFrame();

    // A dialog opened here may change TouchButton1 for the tests after it.
    if (PointInBox(TouchX, TouchY, 307, 2, 8, 8) == 1 && TouchButton1 == 1) QuitDialog();
    if (PointInBox(TouchX, TouchY, 291, 2, 8, 8) == 1 && TouchButton1 == 1) InfoDialog();
    if (GetKeyState(KeyCodeSelect) == 2) InfoDialog();
    if (GetKeyState(KeyCodeStart) == 2) QuitDialog();
}
