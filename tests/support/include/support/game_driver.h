// game_driver.h - plays the whole game under the headless backend.
//
// RunGame starts the game through GameSetup and calls the test's player after
// every presented frame, telling it what kind of screen the frame showed, as
// told from its pixels alone. The player answers with input the way a person
// would: it presses a button or touches the screen for a frame or a few, then
// lets go. Input queued from the frame hook starts with the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "runtime/buttons.h"
#include "runtime/headless.h"
#include "support/pictures.h"

namespace plv_test {

constexpr double FrameMs = 1000.0 / 30.0;

// ---------------------------------------------------------------------------
// Looking at the screen
// ---------------------------------------------------------------------------

enum class Screen { Loading, Menu, Game, Dive, Dialog };

const char* ScreenName(Screen s);

// The kind of screen the last presented frame shows. The first frame is the
// runtime's "Loading...". The menu and game loops save the screen right
// before presenting, so a frame equal to the saved one is the menu or the
// game screen (the one with the golden title bar); a frame that differs from
// it only by a dive picture at its place is the dive, any other one a dialog
// drawn over the saved screen.
Screen ClassifyScreen(long frameNumber);

// The step (1 to 9) of the dive that the last presented frame shows over the
// saved screen, or 0 when it shows none.
int DiveStepShown();

// The menu's red selection frame, three pixels thick, around position p.
bool MenuFrameAround(double p);
// The red frame one pixel outside letter key i.
bool KeyFrameAround(double i);

// ---------------------------------------------------------------------------
// Playing
// ---------------------------------------------------------------------------

struct Frame {
    long Number = 0;
    Screen Kind = Screen::Loading;
    double TimeMs = 0;
};

// Paces the player: one action at a time, each followed by a release.
struct Player {
    long ReadyFrame = 0;

    bool Ready(const Frame& f) const { return f.Number >= ReadyFrame; }

    void Hold(const Frame& f, int code, int frames) {
        HeadlessHoldFrames(frames, {code});
        HeadlessHoldFrames(1);
        ReadyFrame = f.Number + frames + 2;
    }
    void Press(const Frame& f, int code) { Hold(f, code, 2); }

    void Touch(const Frame& f, double x, double y, int frames = 2) {
        HeadlessHoldFrames(frames, {}, 1, x, y);
        HeadlessHoldFrames(1);
        ReadyFrame = f.Number + frames + 2;
    }

    // Waits a number of frames without input.
    void Wait(const Frame& f, int frames) { ReadyFrame = f.Number + frames; }
};

inline double KeyIndexOf(char letter) { return letter - 'A'; }

void TouchKey(Player& p, const Frame& f, char letter);
void TouchMenuPosition(Player& p, const Frame& f, double n);

// One step toward the selection target with the joypad (a letter key or a
// menu position): LEFT or RIGHT, or B once it is there.
void StepToIndex(Player& p, const Frame& f, double target);
inline void StepToKey(Player& p, const Frame& f, char letter) { StepToIndex(p, f, KeyIndexOf(letter)); }
inline void StepToMenuPosition(Player& p, const Frame& f, double n) { StepToIndex(p, f, n); }

// The board letter that uncovers the first hidden position of the word.
char NextHiddenLetter();
// A free letter key that uncovers nothing of the secret word.
char MissingLetter();
int DistinctLetters(const std::string& word);
// A seed for which the first word drawn is WordList[index].
uint32_t SeedForFirstWord(double index);

// ---------------------------------------------------------------------------
// Running
// ---------------------------------------------------------------------------

// Thrown by a player that has seen enough; RunGame catches it.
struct StopPlaying {};

struct RunResult {
    bool Ended = false;   // EndProgram ran
    double ErrorCode = -1;
    bool Stopped = false;
    bool TimedOut = false;
    double EndTimeMs = 0;
    std::vector<Screen> Screens;   // the kind of every presented frame
};

// Runs the game from GameSetup to its end (or until the player stops). The
// program folder is the data folder unless the test names another one. A
// whole test plays for a few virtual seconds; a player stuck in a loop runs
// into the time limit.
RunResult RunGame(const std::function<void(const Frame&)>& player, uint32_t seed = 7,
                  const std::string& folder = PLV_DATA_DIR, double limitMs = 60000);

// Number of times the screen changed from kind a to kind b.
int Transitions(const RunResult& r, Screen a, Screen b);

}  // namespace plv_test
