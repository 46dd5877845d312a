// backend_headless.cpp - the platform part for tests: no window, a virtual
// clock and a scripted input timeline.
//
// Every poll (clock, button, pen) moves the virtual clock on by PollStepMs, so
// a busy-wait or a wait for released buttons always sees the script move on.
// Waiting for a frame deadline jumps the clock straight there. Ending the
// program throws ProgramEnded, which the test catches.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <unistd.h>

#include "backend.h"
#include "input_latch.h"
#include "runtime/headless.h"
#include "runtime/runtime.h"
#include "runtime_internal.h"

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

namespace {

constexpr double PollStepMs = 0.01;
// Step ends within this of a frame deadline count as reached at the deadline,
// so that sums of frame periods and sums of deadlines agree.
constexpr double StepToleranceMs = 0.001;
constexpr double DefaultTimeLimitMs = 10.0 * 60.0 * 1000.0;

struct HeadlessState {
    double Now = 0;
    double TimeLimit = DefaultTimeLimitMs;
    // The earlier of the next step change and the time limit: polls compare
    // the clock against this one number only.
    double NextEvent = DefaultTimeLimitMs;
    double LastWaitTarget = 0;

    std::deque<InputStep> Script;   // queued steps; the front one is running
    bool StepRunning = false;
    double StepEnd = 0;

    // The script's input, reported as the desktop reports its keyboard and
    // mouse: a step shorter than the gap between two reads is still seen.
    ButtonLatches Buttons;
    PenLatch Pen;
    bool HasTouch = true;

    bool DisplayOpen = false;
    bool InFrameHook = false;
    long Frames = 0;
    uint16_t Frame[ScreenW * ScreenH] = {};
    std::function<void(long)> OnFrame;
    std::string Output;
    std::string Warnings;
    std::string ProgramFolder;
};

// Made on first use (any static initialiser may poll) and never freed, so
// that it outlives every exit hook.
HeadlessState* TheState = nullptr;

inline HeadlessState& State() {
    if (__builtin_expect(TheState == nullptr, 0)) TheState = new HeadlessState;
    return *TheState;
}

void ApplyStep(HeadlessState& s, const InputStep& step) {
    for (bool& key : s.Buttons.KeyDown) key = false;
    for (int code : step.Buttons) s.Buttons.KeyDown[code & 255] = true;
    LatchButtons(s.Buttons);
    LatchPenPlace(s.Pen, step.Pen != 0, step.PenX, step.PenY);
}

void ReleaseAll(HeadlessState& s) {
    LatchReleaseAll(s.Buttons);
    LatchSet(s.Pen.Touch, false);
}

void UpdateNextEvent(HeadlessState& s) {
    s.NextEvent = s.TimeLimit;
    if (s.StepRunning) s.NextEvent = std::min(s.NextEvent, s.StepEnd - StepToleranceMs);
}

void BeginFrontStep(HeadlessState& s, double start) {
    s.StepRunning = true;
    s.StepEnd = start + s.Script.front().DurationMs;
    ApplyStep(s, s.Script.front());
}

// Moves the script on to the step that runs at the current time.
void AdvanceScript(HeadlessState& s) {
    while (s.StepRunning && s.Now >= s.StepEnd - StepToleranceMs) {
        double end = s.StepEnd;
        s.Script.pop_front();
        if (s.Script.empty()) {
            s.StepRunning = false;
            ReleaseAll(s);
        } else {
            BeginFrontStep(s, end);
        }
    }
}

// The slow path of every clock movement: step changes and the time limit.
void HandleEvents(HeadlessState& s) {
    AdvanceScript(s);
    UpdateNextEvent(s);
    if (s.Now > s.TimeLimit) throw HeadlessTimeout{};
}

inline void Poll(HeadlessState& s) {
    s.Now += PollStepMs;
    if (s.Now >= s.NextEvent) HandleEvents(s);
}

}  // namespace

// ---------------------------------------------------------------------------
// Backend
// ---------------------------------------------------------------------------

void BackendOpen(int width, int height, int fullScreen) {
    (void)width;
    (void)height;
    (void)fullScreen;
    State().DisplayOpen = true;
}

void BackendClose() { State().DisplayOpen = false; }

void BackendShowFrame(const uint16_t* pixels) {
    HeadlessState& s = State();
    std::memcpy(s.Frame, pixels, sizeof s.Frame);
    ++s.Frames;
    if (s.OnFrame) {
        // Copy first: the hook may replace itself.
        std::function<void(long)> hook = s.OnFrame;
        s.InFrameHook = true;
        try {
            hook(s.Frames);
        } catch (...) {
            s.InFrameHook = false;
            throw;
        }
        s.InFrameHook = false;
    }
}

double BackendNowMs() {
    HeadlessState& s = State();
    Poll(s);
    return s.Now;
}

void BackendWaitUntil(double deadlineMs) {
    HeadlessState& s = State();
    if (deadlineMs > s.Now) s.Now = deadlineMs;
    s.LastWaitTarget = s.Now;
    HandleEvents(s);
}

int BackendButtonDown(int code) {
    HeadlessState& s = State();
    Poll(s);
    return LatchRead(s.Buttons.Codes[code & 255]);
}

int BackendVolumeChordDown() {
    HeadlessState& s = State();
    Poll(s);
    return LatchRead(s.Buttons.VolumeChord);
}

void BackendReadPen(double& x, double& y, int& pen, int& hasTouch) {
    HeadlessState& s = State();
    Poll(s);
    pen = LatchPenRead(s.Pen, x, y);
    hasTouch = s.HasTouch ? 1 : 0;
}

void BackendEndProgram(double errorCode) { throw ProgramEnded{errorCode}; }

void BackendWriteOutput(const char* text) { State().Output += text; }

void BackendWriteWarning(const char* line) {
    State().Warnings += line;
    State().Warnings += '\n';
}

void BackendAtProcessExit() {
    // A test process may end with the runtime started: run the end of the
    // program for its clean-up, but nothing may leave an exit handler.
    try {
        EndProgram();
    } catch (...) {
    }
}

void BackendEnterProgramFolder() {
    const std::string& folder = State().ProgramFolder;
    if (!folder.empty() && chdir(folder.c_str()) != 0)
        std::fprintf(stderr, "headless: cannot enter %s\n", folder.c_str());
}

void BackendMakeTempFolder() {}

// ---------------------------------------------------------------------------
// Test control
// ---------------------------------------------------------------------------

void HeadlessReset() {
    HeadlessState& s = State();
    s.Now = 0;
    s.TimeLimit = DefaultTimeLimitMs;
    s.LastWaitTarget = 0;
    s.Script.clear();
    s.StepRunning = false;
    s.StepEnd = 0;
    s.Buttons = ButtonLatches{};
    s.Pen = PenLatch{};
    s.HasTouch = true;
    s.DisplayOpen = false;
    s.InFrameHook = false;
    s.Frames = 0;
    std::memset(s.Frame, 0, sizeof s.Frame);
    s.OnFrame = nullptr;
    s.Output.clear();
    s.Warnings.clear();
    s.ProgramFolder.clear();
    UpdateNextEvent(s);
    RuntimeClockReset();
    RuntimeForgetReportedPictures();
}

void HeadlessQueue(const InputStep& step) {
    HeadlessState& s = State();
    bool idle = s.Script.empty();
    s.Script.push_back(step);
    if (!idle) return;
    // From the frame hook the script starts at once: the frame being shown
    // has read its input. Otherwise a script started within a frame period
    // begins with that period, so that steps of whole frame periods line up
    // with the frame deadlines.
    double start = s.Now;
    if (!s.InFrameHook && s.Now - s.LastWaitTarget < FramePeriodMs()) start = s.LastWaitTarget;
    BeginFrontStep(s, start);
    HandleEvents(s);
}

void HeadlessHoldFrames(int frames, std::vector<int> buttons, int pen, double penX, double penY) {
    InputStep step;
    step.Buttons = std::move(buttons);
    step.Pen = pen;
    step.PenX = penX;
    step.PenY = penY;
    step.DurationMs = frames * FramePeriodMs();
    HeadlessQueue(step);
}

double HeadlessNowMs() { return State().Now; }

void HeadlessSetButton(int code, bool down) { LatchKey(State().Buttons, code, down); }

void HeadlessSetPen(int pen, double x, double y) { LatchPenPlace(State().Pen, pen != 0, x, y); }

void HeadlessSetHasTouch(bool hasTouch) { State().HasTouch = hasTouch; }

void HeadlessOnFrame(std::function<void(long frame)> hook) { State().OnFrame = std::move(hook); }

long HeadlessFrameCount() { return State().Frames; }

const uint16_t* HeadlessPresentedFrame() { return State().Frame; }

double HeadlessPixel(int x, int y) {
    if (x < 0 || x >= ScreenW || y < 0 || y >= ScreenH) return -1;
    return Rgb565ToColour(State().Frame[y * ScreenW + x]);
}

bool HeadlessSaveFramePng(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return false;
    }
    static uint8_t row[ScreenW * 3];
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, ScreenW, ScreenH, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const uint16_t* frame = State().Frame;
    for (int y = 0; y < ScreenH; ++y) {
        for (int x = 0; x < ScreenW; ++x) {
            uint32_t colour = static_cast<uint32_t>(Rgb565ToColour(frame[y * ScreenW + x]));
            row[x * 3 + 0] = colour & 255;
            row[x * 3 + 1] = (colour >> 8) & 255;
            row[x * 3 + 2] = (colour >> 16) & 255;
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

void HeadlessSetTimeLimitMs(double ms) {
    HeadlessState& s = State();
    s.TimeLimit = ms;
    UpdateNextEvent(s);
}

const std::string& HeadlessOutput() { return State().Output; }

void HeadlessClearOutput() { State().Output.clear(); }

const std::string& HeadlessWarnings() { return State().Warnings; }

void HeadlessClearWarnings() { State().Warnings.clear(); }

bool HeadlessDisplayOpen() { return State().DisplayOpen; }

void HeadlessSetProgramFolder(const std::string& folder) { State().ProgramFolder = folder; }
