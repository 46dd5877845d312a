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
