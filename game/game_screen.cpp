// game_screen.cpp - one frame of the game screen: window, background, the
// statistics panel, the letter board (where guesses are taken), Pim, the word
// panel; then, after presenting, the two small buttons, SELECT and START.
//
// Guesses are taken while the board is drawn, so the word panel (drawn after
// the board) shows a guess in the same frame and the statistics panel (drawn
// before it) from the next frame on.
#include "game/game.h"

namespace {

using Colour::Black;
using Colour::Green;
using Colour::Red;
using Colour::White;
using Colour::Yellow;
constexpr double DarkGrey = 3618615;   // 55, 55, 55
constexpr double Grey = 10197915;      // 155, 155, 155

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

// The touch test of letter key LoopIndex at (KeyDrawX, KeyDrawY): a touch on
// the key, when it is free and no key was taken by touch just before, takes
// it, waits for the pen to lift and makes the guess. Every other case drops
// the latch.
void TakeTouchedLetter() {
    KeyRecord& key = ElementAt(Keys, LoopIndex);
    if (PointInBox(TouchX, TouchY, KeyDrawX, KeyDrawY, 16, 18) == 1 && TouchLatch == 0 &&
        TouchButton1 == 1 && key.State == LetterFree) {
        TouchLatch = 1;
        StringAssign(ChosenLetter, key.Caption);
        key.State = LetterUsed;
        WaitTouchRelease();
        MakeGuess();
    } else {
        TouchLatch = 0;
    }
}

// Letter key LoopIndex at (KeyDrawX, KeyDrawY), with the selection frame
// around it when it is selected.
void DrawLetterKey() {
    const KeyRecord& key = ElementAt(Keys, LoopIndex);
    DrawButton(KeyDrawX, KeyDrawY, key.State, key.Caption);
    if (SelectedIndex == LoopIndex)
        DrawFrameRect(KeyDrawX - 1, KeyDrawY - 1, KeyDrawX + 17, KeyDrawY + 19, Red);
}

// The joypad on the board: moves the selection, and B just pressed takes the
// selected key when it is free and makes the guess.
void HandleJoypad() {
    MoveSelectionSideways(LastLetterKey);
    if (GetKeyState(KeyCodeUp) == KeyStatePressed) SelectedIndex = BoardIndexUp(SelectedIndex);
    if (GetKeyState(KeyCodeDown) == KeyStatePressed) SelectedIndex = BoardIndexDown(SelectedIndex);
    if (GetKeyState(KeyCodeB) == KeyStatePressed) {
        KeyRecord& key = ElementAt(Keys, SelectedIndex);
        if (key.State == LetterFree) {
            StringAssign(ChosenLetter, key.Caption);
            key.State = LetterUsed;
            MakeGuess();
        }
    }
}

void DrawPim() {
    if (AttemptsLeft > 0) BlitSprite(PimSlot, 99, 64 + DropOffset);
}

// Pim; while a miss animates, first its next step (Pim one pixel lower),
// then Pim, the step's picture and a pause of 100 ms.
void AnimatePim() {
    if (MissAnimating == 0) {
        DrawPim();
    } else if (MissAnimating == 1) {
        const double step = StepMissAnimation();
        DrawPim();
        BlitSprite(MissSlotBefore + step, 34, 119);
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

void MoveSelectionSideways(double lastIndex) {
    if (GetKeyState(KeyCodeLeft) == KeyStatePressed) {
        SelectedIndex = SelectedIndex - 1;
        if (SelectedIndex < 0) SelectedIndex = lastIndex;
    }
    if (GetKeyState(KeyCodeRight) == KeyStatePressed) {
        SelectedIndex = SelectedIndex + 1;
        if (SelectedIndex > lastIndex) SelectedIndex = 0;
    }
}

double BoardIndexUp(double i) {
    if (i <= 7) return i + 18;   // to the bottom row
    if (i == 8) return LastLetterKey;
    return i - 9;
}

double BoardIndexDown(double i) {
    if (i <= 16) return i + 9;
    if (i == 17) return LastLetterKey;
    return i - 18;   // to the top row
}

void GameFrame() {
    UpdateKeyStates();
    DrawWindow(0, 0, 319, 239,
               ConcatTextString("GP2X PLV(Pim L'Vordanelo)", LanguageName(LanguageNumber)), Grey);
    BlitSprite(SmallButtonsSlot, 287, 1);
    BlitSprite(BackgroundSlot, 4, 14);

    // One reading for every touch test of this frame.
    TouchButton1 = 0;
    TouchX = 1;
    TouchY = 0;
    ReadTouch(TouchX, TouchY, TouchButton1, TouchButton2);

    DrawStatsPanel();
    // Each key's touch test comes before the key is drawn, so that a key
    // taken by touch shows as used in this very frame.
    for (LoopIndex = 0; LoopIndex <= LastLetterKey; ++LoopIndex) {
        LetterKeyCorner(LoopIndex, KeyDrawX, KeyDrawY);
        TakeTouchedLetter();
        DrawLetterKey();
    }
    HandleJoypad();
    AnimatePim();
    DrawWordPanel();

    SaveScreen();
    PresentFrame();

    // A dialog opened here may change TouchButton1 for the tests after it.
    if (PointInBox(TouchX, TouchY, 307, 2, 8, 8) == 1 && TouchButton1 == 1) QuitDialog();
    if (PointInBox(TouchX, TouchY, 291, 2, 8, 8) == 1 && TouchButton1 == 1) InfoDialog();
    if (GetKeyState(KeyCodeSelect) == KeyStatePressed) InfoDialog();
    if (GetKeyState(KeyCodeStart) == KeyStatePressed) QuitDialog();
}
