// game_main.cpp - GameMain: the resources of the game and its four loops
// (program, language menu, session of words, round of frames).
#include "game/game.h"

namespace {

struct PictureSlot {
    const char* Path;
    double Slot;
};

// Loaded in this order; slots 7 to 9 stay empty and 100 belongs to WKS.
constexpr PictureSlot GamePictures[] = {
    {"grafica/mainmenu2.png", 0},  {"grafica/PLV_sfondo.png", 1}, {"grafica/pim2.png", 2},
    {"grafica/tastini.png", 3},    {"grafica/m1.png", 4},         {"grafica/m2.png", 5},
    {"grafica/m3.png", 6},         {"grafica/tuffo01.png", 10},   {"grafica/tuffo02.png", 11},
    {"grafica/tuffo03.png", 12},   {"grafica/tuffo04.png", 13},   {"grafica/tuffo05.png", 14},
    {"grafica/tuffo06.png", 15},   {"grafica/tuffo07.png", 16},   {"grafica/tuffo08.png", 17},
    {"grafica/tuffo09.png", 18},
};

// Top-left corners of the menu's buttons: seven languages, help, quit.
constexpr MenuPosition MenuPositionTable[9] = {
    {4, 136}, {49, 136}, {94, 136}, {139, 136}, {184, 136},
    {229, 136}, {274, 136}, {0, 199}, {278, 199},
};

void LoadResources() {
    SizeArray(KeyWasDown, 256);
    SizeArray(KeyStates, 256);
    SizeArray(PixelFont, 128, 6, 8);
    SizeArray(Keys, 128);
    SizeArray(WordList, 910);
    UseMediaContainer("GP2X_PLV.sbx", "");
    for (const PictureSlot& picture : GamePictures) LoadPicture(picture.Path, picture.Slot);
    SizeArray(DialogLines, 4);
    SizeArray(DialogButtonCaptions, 3);
    SizeArray(MenuPositions, 9);
    for (int i = 0; i < 9; ++i) ElementAt(MenuPositions, i) = MenuPositionTable[i];
    WksInit(1);
}

// After every end of the menu, quit included: nothing goes on while a button
// is still down or the pen still touches, and the per-session statistics
// start again (WordsFound survives until a game over). The bottom rows of the
// language buttons' touch boxes overlap the first row of letter keys, so the
// pen that chose a language would otherwise take a letter in the first frame.
void StartSession() {
    ResetKeyStates();
    WaitKeysReleased();
    WaitTouchRelease();
    SelectedIndex = 0;
    TotErrors = 0;
    AttemptsLeft = 10;
    TotAttempts = 0;
    TotLetters = 0;
}

// One pass of the session loop: one word, from the first frame to its end.
void PlayWord() {
    MenuRunning = 1;
    StartNewWord(LanguageNumber);
    ResetLetterKeys();
    RoundRunning = 1;
    MissFrame = 0;
    TouchLatch = 0;
    MissAnimating = 0;
    while (AttemptsLeft > 0 && StringsDiffer(DisplayedWord, SecretWord) != 0 && RoundRunning == 1)
        GameFrame();
    if (RoundRunning != 1) return;   // left through the quit dialog
    if (AttemptsLeft <= 0)
        GameOverSequence();
    else
        WinSequence();
}

}  // namespace

void GameMain() {
    LoadResources();
    LanguageNumber = 1;
    ProgramRunning = 1;
    SessionRunning = 1;
    RoundRunning = 1;
    MenuRunning = 1;

    while (ProgramRunning != 0) {
        SelectedIndex = 0;
        while (MenuRunning != 0) MenuFrame();
        StartSession();
        while (SessionRunning != 0) PlayWord();
    }
}
