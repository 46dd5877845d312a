// dialogs.cpp - the game's message boxes: help, info and quit, and the end
// of a word, won (congratulation) or lost (the dive, then the game-over
// question).
#include "game/game.h"

namespace {

using Colour::Red;
using Colour::Yellow;
constexpr double AnswerNo = 1;   // of "Yes" (0) and "No"

// HelpDialog repeats the count 12 in its sizing and its loop, so adding a line here means changing
// both.
constexpr const char* HelpLines[12] = {
    "For play this game use touchscreen for F200",
    "or JoyPad for F100. Originary the Hangman",
    "is a paper and pencil guessing game for two",
    "players. One player thinks of a word and the ",
    "other tries to guess it by suggesting letters.",
    "In this version GP2X thinks of a word and you",
    "tries to guess the words by push the buttons ",
    "with a pen or with JoyPad and (B) for choice.",
    "Into game use SELECT for (?) and START for (X)",
    "There are a 7 dictionary in English, Italian ",
    "French,Brazilian,Spanish,Dutch and German.",
    "You must save Pim from dangerous well!",
};

constexpr const char* InfoLines[6] = {
    "GP2X PLV V.1.1.2",
    "Made by the PLV team",
    "Free hangman for GP2X",
    "Play fair, save Pim!",
    "---===[]===---",
    "Thanks to our Dutch word helpers",
};

// Every line and caption of the previous dialog is replaced.
void SizeDialog(double lines, double buttons) {
    // All the dialogs share these two arrays, so a caller must fill each element it sizes here
    // before MessageBox reads them.
    ResizeArrayKeep(DialogLines, lines);
    ResizeArrayKeep(DialogButtonCaptions, buttons);
}

void SetLine(double i, const RtString& text) { StringAssign(ElementAt(DialogLines, i), text); }

void SetCaption(double i, const char* text) {
    StringAssignText(ElementAt(DialogButtonCaptions, i), text);
}

// Needs SizeDialog with two buttons and the question's lines set first. Callers compare the result
// with AnswerNo, so the caption order must match it.
double AskYesNo(const char* title) {
    SetCaption(0, "Yes");
    SetCaption(1, "No");
    return MessageBox(DialogLines, DialogButtonCaptions, title, Red);
}

// Pim falls into the well over the last saved game frame; nothing is read.
void PlayDive() {
    // Frames 1 to 9 come from slots 10 to 18 and take at least 1.8 seconds together.
    for (LoopIndex = 1; LoopIndex <= DiveFrameCount; ++LoopIndex) {
        // Wipes the previous picture. The saved frame has no Pim in it, since DrawPim draws
        // nothing once AttemptsLeft is 0.
        RestoreScreen();
        BlitSprite(DiveSlotBefore + LoopIndex, 92, 142);
        PresentFrame();
        DelayMs(200);
    }
}

}  // namespace

void HelpDialog() {
    SizeDialog(12, 1);
    for (int i = 0; i < 12; ++i) SetLine(i, CenterText(HelpLines[i], 45));
    SetCaption(0, "OK");
    MessageBox(DialogLines, DialogButtonCaptions, "How to play!", Yellow);
    // Keeps GameMain's menu loop going once the box closes.
    MenuRunning = 1;
}

void InfoDialog() {
    SizeDialog(6, 1);
    for (int i = 0; i < 6; ++i) SetLine(i, CenterText(InfoLines[i], 38));
    SetCaption(0, "OK");
    MessageBox(DialogLines, DialogButtonCaptions, "Info", Red);
}

void QuitDialog() {
    SizeDialog(2, 2);
    SetLine(0, CenterText("Are you sure you want to quit", 38));
    SetLine(1, CenterText("game and return to main menu?", 38));
    // "No" gives 1 and the same word goes on. Any other answer gives 0: PlayWord returns without a
    // win or game-over box and the session loop ends.
    const double stay = AskYesNo("Quit") == AnswerNo ? 1 : 0;
    RoundRunning = stay;
    SessionRunning = stay;
}

void WinSequence() {
    SizeDialog(4, 1);
    SetLine(0, CenterText("You have been found the word.", 38));
    SetLine(1, "");
    SetLine(2, CenterText(ConcatStringText(ConcatTextString("The hidden word is : ", SecretWord), "!"),
                          38));
    SetLine(3, " ");
    SetCaption(0, "OK");
    MessageBox(DialogLines, DialogButtonCaptions, "Congratulations!!", Yellow);
    // Counted after the box closes, so the panel first shows it with the next word.
    WordsFound = WordsFound + 1;
}

void GameOverSequence() {
    PlayDive();
    SizeDialog(4, 2);
    SetLine(0, CenterText("Sorry,You have run out of attempts.", 38));
    SetLine(1, CenterText(ConcatTextString("The correct word is : ", SecretWord), 38));
    SetLine(2, " ");
    SetLine(3, CenterText("Do you want continue ?", 38));
    if (AskYesNo("Game Over") == AnswerNo) {
        // MenuRunning is still 1 from PlayWord, so ending the session leads back to the language
        // menu.
        RoundRunning = 0;
        ProgramRunning = 1;
        SessionRunning = 0;
    } else {
        RoundRunning = 1;
        ProgramRunning = 1;
        SessionRunning = 1;
    }
    // Runs for both answers. WordsFound must be cleared here because StartSession leaves it alone.
    TotErrors = 0;
    WordsFound = 0;
    TotAttempts = 0;
    TotLetters = 0;
}
