// headless.h - test control of the headless backend.
//
// Tests script buttons and the pen on a timeline keyed to the virtual clock,
// watch every presented frame, read pixels back and catch the end of the
// program. Every poll of the clock, a button or the pen advances virtual time
// a little, so waits that present no frame still see the script move on.
// Presses are reported as on the desktop: one released before the next read
// of it is still seen by that read, unless a frame was presented in between
// with no read of it (the program was not looking).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Thrown by EndProgram in the headless build; the own code never catches it.
struct ProgramEnded {
    double ErrorCode;
};

// Runs f and returns the error code the program ended with, or NotEnded when
// f returned without ending the program.
constexpr double NotEnded = -1;
template <typename F>
double EndCodeOf(F&& f) {
    try {
        f();
    } catch (const ProgramEnded& e) {
        return e.ErrorCode;
    }
    return NotEnded;
}

// One step of the input script: the buttons held and the pen, for a span of
// virtual time. Steps follow one another; after the last, nothing is held.
struct InputStep {
    std::vector<int> Buttons;   // key codes held (e.g. 32 for B)
    int Pen = 0;                // 1 while the pen touches
    double PenX = 0, PenY = 0;  // screen coordinates
    double DurationMs = 0;
};

// Resets the whole headless state: clock 0, no script, no hooks, empty
// output and warnings, frame count 0, touch screen present; no picture has
// had its warning yet.
void HeadlessReset();
// A step queued while nothing is scripted begins at once when queued from the
// frame hook (the shown frame has read its input), else with the current
// frame period (at the last frame deadline; at once when no frame came for a
// whole period). Steps of whole frame periods thus cover whole frames.
void HeadlessQueue(const InputStep& step);
// Convenience: hold these buttons (and pen) for n frame periods of
// 1000 / RuntimeSettings.FramesPerSecond ms each.
void HeadlessHoldFrames(int frames, std::vector<int> buttons = {}, int pen = 0,
                        double penX = 0, double penY = 0);
// Current virtual time (without advancing it).
double HeadlessNowMs();
// Sets the input directly (overrides the script until the next step begins).
void HeadlessSetButton(int code, bool down);
void HeadlessSetPen(int pen, double x, double y);
void HeadlessSetHasTouch(bool hasTouch);

// Called after each presented frame with its number (1 for the first).
void HeadlessOnFrame(std::function<void(long frame)> hook);
long HeadlessFrameCount();
// The last presented frame, RGB565 row-major 320 x 240.
const uint16_t* HeadlessPresentedFrame();
double HeadlessPixel(int x, int y);   // colour of the last presented frame
bool HeadlessSaveFramePng(const std::string& path);   // last presented frame
// Ends the program (throws a HeadlessTimeout) once virtual time passes this.
void HeadlessSetTimeLimitMs(double ms);
struct HeadlessTimeout {};

// Everything the runtime printed on standard output since the reset.
const std::string& HeadlessOutput();
void HeadlessClearOutput();

// The lines that the desktop writes on standard error after "plv: " about
// problems it goes on with, each ended by "\n", since the reset: one for each
// picture that could not be loaded, once per name ("picture grafica/pim2.png:
// missing").
const std::string& HeadlessWarnings();
void HeadlessClearWarnings();

// True between the display's opening (StartRuntime) and its closing (EndProgram).
bool HeadlessDisplayOpen();
// Folder that StartRuntime makes the working directory; "" (the default after
// a reset) leaves the working directory alone.
void HeadlessSetProgramFolder(const std::string& folder);
