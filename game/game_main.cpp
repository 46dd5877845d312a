// game_main.cpp - GameMain: the resources of the game and its four loops
// (program, language menu, session of words, round of frames).
#include <iterator>

#include "game/game.h"

namespace {

struct PictureSlot {
    const char* Path;
    SpriteSlot Slot;
};

// Loaded in this order.
constexpr PictureSlot GamePictures[] = {
    {"grafica/mainmenu2.png", MenuPictureSlot},
    {"grafica/PLV_sfondo.png", BackgroundSlot},
    {"grafica/pim2.png", PimSlot},
    {"grafica/tastini.png", SmallButtonsSlot},
    {"grafica/m1.png", MissSlotBefore + 1},
    {"grafica/m2.png", MissSlotBefore + 2},
    {"grafica/m3.png", MissSlotBefore + 3},
    {"grafica/tuffo01.png", DiveSlotBefore + 1},
    {"grafica/tuffo02.png", DiveSlotBefore + 2},
    {"grafica/tuffo03.png", DiveSlotBefore + 3},
    {"grafica/tuffo04.png", DiveSlotBefore + 4},
    {"grafica/tuffo05.png", DiveSlotBefore + 5},
    {"grafica/tuffo06.png", DiveSlotBefore + 6},
    {"grafica/tuffo07.png", DiveSlotBefore + 7},
    {"grafica/tuffo08.png", DiveSlotBefore + 8},
    {"grafica/tuffo09.png", DiveSlotBefore + 9},
};

// Top-left corners of the menu's buttons: seven languages, help, quit.
constexpr MenuPosition MenuPositionTable[] = {
    {4, 136}, {49, 136}, {94, 136}, {139, 136}, {184, 136},
    {229, 136}, {274, 136}, {0, 199}, {278, 199},
};
static_assert(std::size(MenuPositionTable) == MenuPositionCount);

void LoadResources() {
    SizeArray(KeyWasDown, KeyCodeCount);
    SizeArray(KeyStates, KeyCodeCount);
    SizeArray(PixelFont, FontGlyphs, GlyphColumns, GlyphRows);
    SizeArray(Keys, KeyRecordCount);
    SizeArray(WordList, WordListSize);
    UseMediaContainer("GP2X_PLV.sbx", "");
    for (const PictureSlot& picture : GamePictures) LoadPicture(picture.Path, picture.Slot);
    SizeArray(DialogLines, 4);
    SizeArray(DialogButtonCaptions, 3);
    SizeArray(MenuPositions, MenuPositionCount);
    double k = 0;
    for (const MenuPosition& at : MenuPositionTable) ElementAt(MenuPositions, k++) = at;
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
    AttemptsLeft = AttemptsPerWord;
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
