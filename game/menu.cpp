// menu.cpp - the language menu: one frame of the menu loop, and its choices.
//
// The buttons are part of the menu picture; the game draws only the title
// lines and the red frame around the selected button. Touch is read right
// after presenting; keys act on the press (key state 2).
#include "game/game.h"

namespace {

struct TitleLine {
    const char* Text;
    double Y;
    double Colour;
};

constexpr TitleLine TitleLines[] = {
    {"Pim L'Vordanelo Version 1.1.2 del 8/12/2007", 30, 65535},
    {"by the PLV developers", 40, 65535},
    {"Another version of Hangman stylegame", 191, 16777215},
    {"for GP2X F100 and F200 version", 201, 16777215},
};

// Language n (1..7) fills the word list with its words.
using WordListLoader = void (*)();
constexpr WordListLoader LanguageLists[7] = {
    LoadItalianWords, LoadEnglishWords, LoadFrenchWords, LoadGermanWords,
    LoadDutchWords,   LoadSpanishWords, LoadBrazilianWords,
};

constexpr double HelpPosition = 7;
constexpr double QuitPosition = 8;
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
    BlitSprite(0, 0, 0);
    for (const TitleLine& line : TitleLines)
        DrawText(CenterText(line.Text, 53), 0, line.Y, 6, 8, 0, 0, 0, line.Colour);

    // Red selection frame, three pixels thick.
    const MenuPosition at = ElementAt(MenuPositions, SelectedIndex);
    DrawFrameRect(at.X, at.Y, at.X + 41, at.Y + 40, 255);
    DrawFrameRect(at.X + 1, at.Y + 1, at.X + 40, at.Y + 39, 255);
    DrawFrameRect(at.X + 2, at.Y + 2, at.X + 39, at.Y + 38, 255);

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

    if (GetKeyState(KeyCodeLeft) == 2) {
        SelectedIndex = SelectedIndex - 1;
        if (SelectedIndex < 0) SelectedIndex = 8;
    }
    if (GetKeyState(KeyCodeRight) == 2) {
        SelectedIndex = SelectedIndex + 1;
        if (SelectedIndex > 8) SelectedIndex = 0;
    }
    if (GetKeyState(KeyCodeB) == 2) ActOnPosition(SelectedIndex);
}
