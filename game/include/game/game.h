// game.h - the hangman game: globals, entry, main routine, screens, rules and
// dialogs. All numbers are doubles; flags hold 1 or 0.
#pragma once

#include "runtime/runtime.h"
#include "wks/wks.h"
#include "wordlists/wordlists.h"

// ---------------------------------------------------------------------------
// Constants of the rules
// ---------------------------------------------------------------------------

// Attempts at the start of every word.
constexpr double AttemptsPerWord = 10;

// The letter board: keys 0 to 25 of the WKS layout, relabelled "A" to "Z".
constexpr double LetterKeyCount = 26;
constexpr double LastLetterKey = LetterKeyCount - 1;
// A letter key's State: free, or used for the rest of the word (drawn
// disabled).
constexpr ButtonState LetterFree = ButtonStateNormal;
constexpr ButtonState LetterUsed = ButtonStateDisabled;

// Sprite slots of the game's pictures, which GameMain loads; 7 to 9 stay
// empty and 100 is WKS's saved screen.
constexpr SpriteSlot MenuPictureSlot = 0;
constexpr SpriteSlot BackgroundSlot = 1;
constexpr SpriteSlot PimSlot = 2;
constexpr SpriteSlot SmallButtonsSlot = 3;   // the two at the top right
constexpr SpriteSlot MissSlotBefore = 3;     // miss step k (1..3) in slot 3 + k
constexpr SpriteSlot DiveSlotBefore = 9;     // dive frame k (1..9) in slot 9 + k
constexpr double MissStepCount = 3;
constexpr double DiveFrameCount = 9;

// Top-left corner of one button of the language menu.
struct MenuPosition {
    double X = 0;
    double Y = 0;
};
// Languages 1 to 7, each with its word list; the menu's buttons are the
// seven languages at positions 0 to 6, then help and quit.
constexpr double LanguageCount = 7;
constexpr double MenuPositionCount = LanguageCount + 2;

// ---------------------------------------------------------------------------
// Globals (start values are given by InitGlobals)
// ---------------------------------------------------------------------------

extern RtString CommandLine;

extern double AttemptsLeft, WordsFound, TotAttempts, TotLetters, TotErrors;
extern RtString SecretWord, DisplayedWord, ChosenLetter;
extern double WordLength, DropOffset, MissFrame, MissAnimating;
extern double LanguageNumber, SelectedIndex;
extern double ProgramRunning, MenuRunning, SessionRunning, RoundRunning;
extern double TouchX, TouchY;   // TouchButton1 and TouchButton2 live in wks.h
extern double RawTouchX, RawTouchY, RawTouchButton1;
extern double TouchLatch, KeyDrawX, KeyDrawY, LoopIndex;
extern RtArray<RtString> DialogLines;
extern RtArray<RtString> DialogButtonCaptions;
extern RtArray<MenuPosition> MenuPositions;

// Gives every global of the game and of WKS its start value.
void InitGlobals();

// ---------------------------------------------------------------------------
// Entry and main routine
// ---------------------------------------------------------------------------

[[noreturn]] void GameSetup(double first, double second, const char* commandLineText,
                            double fourth);
void GameMain();
double EmptyStub();
double ApplyScreenSettings();

// ---------------------------------------------------------------------------
// Start-up helpers
// ---------------------------------------------------------------------------

// Appends each argument word and one blank to CommandLine (main's loop).
void BuildCommandLine(int argc, char** argv);

// ---------------------------------------------------------------------------
// Screens: one frame each, the bodies of GameMain's menu and round loops
// ---------------------------------------------------------------------------

// One frame of the language menu: draws, presents, then reacts to the touch
// and to keys just pressed.
void MenuFrame();
// The menu's two choices that end the menu loop.
void ChooseLanguage(double n);
void QuitFromMenu();

// LEFT and RIGHT just pressed move SelectedIndex by one, from 0 round to
// lastIndex and back (the menu and the letter board).
void MoveSelectionSideways(double lastIndex);

// One frame of the game screen: takes guesses while it draws the letter
// board, presents, then handles the two small buttons, SELECT and START.
void GameFrame();
// Top-left corner of letter key i (0..25) on the board.
void LetterKeyCorner(double i, double& x, double& y);
// The joypad selection after UP or DOWN on the board.
double BoardIndexUp(double i);
double BoardIndexDown(double i);

// ---------------------------------------------------------------------------
// Round rules and statistics
// ---------------------------------------------------------------------------

void StartNewWord(double languageNumber);
void ResetLetterKeys();
// Uncovers ChosenLetter in DisplayedWord; returns the positions uncovered.
// A letter also uncovers its accented Latin-1 forms, the ones the font draws
// as that letter (FoldLatin1): "E" uncovers the bytes 201 and 233 that end
// nine words of the lists, so that those words can be completed on the A to
// Z board.
double RevealLetter();
// The guess of ChosenLetter: a hit or a miss, counted in the statistics.
void MakeGuess();
// One step of the miss animation: advances MissFrame and DropOffset and
// returns the step to show (1..3); the animation stops after step 3.
double StepMissAnimation();
RtString LanguageName(double n);

// ---------------------------------------------------------------------------
// Dialogs and the end of a word
// ---------------------------------------------------------------------------

void HelpDialog();
void InfoDialog();
void QuitDialog();
void WinSequence();
void GameOverSequence();
