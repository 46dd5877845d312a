// game.h - the hangman game: globals, entry, main routine, screens, rules and
// dialogs. All numbers are doubles; flags hold 1 or 0.
#pragma once

#include "runtime/runtime.h"
#include "wks/wks.h"
#include "wordlists/wordlists.h"

// Top-left corner of one button of the language menu.
struct MenuPosition {
    double X = 0;
    double Y = 0;
};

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
// "E" also uncovers an accented last letter (bytes 201 and 233), so that
// those words can be completed on the A to Z board.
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
