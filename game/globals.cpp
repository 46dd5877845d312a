// globals.cpp - every global of the game with its start value.
//
// InitGlobals gives them (and, through InitWksGlobals, those of WKS) their
// start values; InitGlobalsEntry runs it once during static start-up, before
// main. Tests call InitGlobals again to start from a fresh program.
#include "game/game.h"

RtString CommandLine;

double AttemptsLeft = AttemptsPerWord;
double WordsFound = 0;
double TotAttempts = 0;
double TotLetters = 0;
double TotErrors = 0;
RtString SecretWord;
RtString DisplayedWord;
RtString ChosenLetter;
double WordLength = 0;
double DropOffset = 0;
double MissFrame = 0;
double MissAnimating = 0;
double LanguageNumber = 0;
double SelectedIndex = 0;
double ProgramRunning = 0;
double MenuRunning = 0;
double SessionRunning = 0;
double RoundRunning = 0;
double TouchX = 0;
double TouchY = 0;
double RawTouchX = 0;
double RawTouchY = 0;
double RawTouchButton1 = 0;
double TouchLatch = 0;
double KeyDrawX = 0;
double KeyDrawY = 0;
double LoopIndex = 0;
RtArray<RtString> DialogLines;
RtArray<RtString> DialogButtonCaptions;
RtArray<MenuPosition> MenuPositions;

void InitGlobals() {
    InitWksGlobals();

    StringAssignText(CommandLine, "");
    AttemptsLeft = AttemptsPerWord;
    WordsFound = 0;
    TotAttempts = 0;
    TotLetters = 0;
    TotErrors = 0;
    StringAssignText(SecretWord, "");
    StringAssignText(DisplayedWord, "");
    StringAssignText(ChosenLetter, "");
    WordLength = 0;
    DropOffset = 0;
    MissFrame = 0;
    MissAnimating = 0;
    LanguageNumber = 0;
    SelectedIndex = 0;
    ProgramRunning = 0;
    MenuRunning = 0;
    SessionRunning = 0;
    RoundRunning = 0;
    TouchX = 0;
    TouchY = 0;
    TouchButton1 = 0;
    TouchButton2 = 0;
    RawTouchX = 0;
    RawTouchY = 0;
    RawTouchButton1 = 0;
    TouchLatch = 0;
    KeyDrawX = 0;
    KeyDrawY = 0;
    LoopIndex = 0;
    // The word list is a global of the game even though the word lists own
    // its declaration; it starts without elements.
    WordList = RtArray<RtString>{};
    DialogLines = RtArray<RtString>{};
    DialogButtonCaptions = RtArray<RtString>{};
    MenuPositions = RtArray<MenuPosition>{};
}

// Static start-up hook: the globals hold their start values before main runs.
// The arrays and strings are released by their destructors at process exit.
static int InitGlobalsEntry() {
    InitGlobals();
    return 1;
}
static const int GlobalsReady = InitGlobalsEntry();
