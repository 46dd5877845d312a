// menu.cpp - the language menu: one frame of the menu loop, and its choices.
//
// The buttons are part of the menu picture; the game draws only the title
// lines and the red frame around the selected button. Touch is read right
// after presenting; keys act on the press (key state 2).
#include <iterator>

#include "game/game.h"

namespace {

struct TitleLine {
    const char* Text;
    double Y;
    double Colour;
};

constexpr TitleLine TitleLines[] = {
    {"Pim L'Vordanelo Version 1.1.2 del 8/12/2007", 30, Colour::Yellow},
    {"by the PLV developers", 40, Colour::Yellow},
    {"Another version of Hangman stylegame", 191, Colour::White},
    {"for GP2X F100 and F200 version", 201, Colour::White},
};

// Language n (1..7) fills the word list with its words.
using WordListLoader = void (*)();
constexpr WordListLoader LanguageLists[] = {
    LoadItalianWords, LoadEnglishWords, LoadFrenchWords, LoadGermanWords,
    LoadDutchWords,   LoadSpanishWords, LoadBrazilianWords,
};

static_assert(std::size(LanguageLists) == LanguageCount);

constexpr double HelpPosition = LanguageCount;
constexpr double QuitPosition = LanguageCount + 1;
constexpr double ButtonW = 42;
constexpr double ButtonH = 41;

// 1 when the latest reading touches the menu button at position p.
double TouchesPosition(double p) {
    const MenuPosition corner = ElementAt(MenuPositions, p);
    const bool hit = PointInBox(TouchX, TouchY, corner.X, corner.Y, ButtonW, ButtonH) == 1;
    return hit && TouchButton1 == 1 ? 1 : 0;
}

void ActOnPosition(double p) {
    if (p < HelpPosition)
        ChooseLanguage(p + 1);
    else if (p == HelpPosition)
        HelpDialog();
    else
        QuitFromMenu();
}

}  // namespace

void ChooseLanguage(double n) {
    LanguageLists[static_cast<int>(n) - 1]();
    RoundRunning = 1;
    LanguageNumber = n;
    ProgramRunning = 1;
    SessionRunning = 1;
    MenuRunning = 0;
}

void QuitFromMenu() {
    RoundRunning = 0;
    MenuRunning = 0;
    ProgramRunning = 0;
    SessionRunning = 0;
}

void MenuFrame() {
    UpdateKeyStates();
    BlitSprite(MenuPictureSlot, 0, 0);
    for (const TitleLine& line : TitleLines)
        DrawText(CenterText(line.Text, 53), 0, line.Y, 6, 8, 0, 0, 0, line.Colour);

    // Red selection frame, three pixels thick.
    const MenuPosition at = ElementAt(MenuPositions, SelectedIndex);
    DrawFrameRect(at.X, at.Y, at.X + 41, at.Y + 40, Colour::Red);
    DrawFrameRect(at.X + 1, at.Y + 1, at.X + 40, at.Y + 39, Colour::Red);
    DrawFrameRect(at.X + 2, at.Y + 2, at.X + 39, at.Y + 38, Colour::Red);

    SaveScreen();
    PresentFrame();

    ReadTouch(RawTouchX, RawTouchY, RawTouchButton1, TouchButton2);
    TouchY = RawTouchY;
    TouchX = RawTouchX;
    TouchButton1 = RawTouchButton1;

    // Every test runs even after an earlier one acted: the last choice stands.
    for (double p = 0; p < HelpPosition; ++p)
        if (TouchesPosition(p) == 1) ChooseLanguage(p + 1);
    if (TouchesPosition(QuitPosition) == 1) QuitFromMenu();
    if (TouchesPosition(HelpPosition) == 1) HelpDialog();

    MoveSelectionSideways(MenuPositionCount - 1);
    if (GetKeyState(KeyCodeB) == KeyStatePressed) ActOnPosition(SelectedIndex);
}
