// frame.cpp - presenting frames, buttons, the touch screen, the clock and the
// start of the runtime.
//
// The part that does not depend on the platform: frame pacing, the console's
// button codes, touch clamping and start-up order. The platform itself (window
// or headless script) sits behind backend.h.
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <string>

#include "backend.h"
#include "runtime/runtime.h"
#include "runtime_internal.h"

RuntimeSettingsRecord RuntimeSettings;

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

namespace {

double LastDeadline = 0;   // backend ms of the last frame deadline
double StartMs = 0;        // backend ms at which ElapsedMs was 0
double PointerFlagValue = 0;

std::string& TempFolderValue() {
    static std::string* folder = new std::string("/mnt/sd/");   // used by exit hooks too
    return *folder;
}

// ---------------------------------------------------------------------------
// The "Loading..." frame: the runtime has no font of its own, so it carries
// just these glyphs, 5 wide and 9 high (two rows below the base line).
// ---------------------------------------------------------------------------

struct Glyph {
    char Ch;
    uint8_t Rows[9];   // bit 4 is the leftmost column
};

const Glyph LoadingGlyphs[] = {
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F, 0x00, 0x00}},
    {'o', {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E, 0x00, 0x00}},
    {'a', {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F, 0x00, 0x00}},
    {'d', {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F, 0x00, 0x00}},
    {'i', {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E, 0x00, 0x00}},
    {'n', {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11, 0x00, 0x00}},
    {'g', {0x00, 0x00, 0x0F, 0x11, 0x11, 0x11, 0x0F, 0x01, 0x0E}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C, 0x00, 0x00}},
};

constexpr int GlyphScale = 2;
constexpr int GlyphAdvance = 6 * GlyphScale;
constexpr int GlyphHeight = 9 * GlyphScale;

const Glyph* FindGlyph(char ch) {
    for (const Glyph& g : LoadingGlyphs)
        if (g.Ch == ch) return &g;
    return nullptr;
}

// Leftmost and rightmost inked column of a glyph (0..4).
void InkColumns(const Glyph* glyph, int& first, int& last) {
    uint8_t all = 0;
    for (uint8_t row : glyph->Rows) all |= row;
    first = 0;
    while (first < 4 && !(all & (0x10 >> first))) ++first;
    last = 4;
    while (last > 0 && !(all & (0x10 >> last))) --last;
}

// Centres the ink, not the character cells: "..." would pull it to the left.
void DrawLoadingText(const char* text, uint16_t colour) {
    int length = 0;
    while (text[length]) ++length;
    const Glyph* firstGlyph = length ? FindGlyph(text[0]) : nullptr;
    const Glyph* lastGlyph = length ? FindGlyph(text[length - 1]) : nullptr;
    if (!firstGlyph || !lastGlyph) return;
    int inkLeft, unused, inkRight;
    InkColumns(firstGlyph, inkLeft, unused);
    InkColumns(lastGlyph, unused, inkRight);
    int inkWidth = (length - 1) * GlyphAdvance + (inkRight - inkLeft + 1) * GlyphScale;
    uint16_t* pixels = BackBuffer();
    int left = (ScreenW - inkWidth) / 2 - inkLeft * GlyphScale;
    int top = (ScreenH - GlyphHeight) / 2;
    for (int i = 0; i < length; ++i) {
        const Glyph* glyph = FindGlyph(text[i]);
        if (!glyph) continue;
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col < 5; ++col) {
                if (!(glyph->Rows[row] & (0x10 >> col))) continue;
                for (int dy = 0; dy < GlyphScale; ++dy)
                    for (int dx = 0; dx < GlyphScale; ++dx) {
                        int x = left + i * GlyphAdvance + col * GlyphScale + dx;
                        int y = top + row * GlyphScale + dy;
                        if (x >= 0 && x < ScreenW && y >= 0 && y < ScreenH) pixels[y * ScreenW + x] = colour;
                    }
            }
    }
}

void EndProgramAtExit() { BackendAtProcessExit(); }

}  // namespace

// ---------------------------------------------------------------------------
// Presenting, input and time
// ---------------------------------------------------------------------------

double FramePeriodMs() {
    const int fps = RuntimeSettings.FramesPerSecond;
    return 1000.0 / (fps > 0 ? fps : RuntimeSettingsRecord{}.FramesPerSecond);
}

void PresentFrame() {
    if (BackendVolumeChordDown()) {
        SetRuntimeError(0);
        EndProgram();
    }
    BackendShowFrame(BackBuffer());
    ClearBackBuffer();

    double period = FramePeriodMs();
    double now = BackendNowMs();
    // A deadline more than a period ahead means the clock started again.
    if (LastDeadline > now + period) LastDeadline = now;
    double deadline = LastDeadline + period;
    BackendWaitUntil(deadline);   // returns at once when the frame ends late
    // Late: the deadlines already passed are skipped, so that the next frame
    // gets its whole period and the loop never hurries to catch up.
    if (deadline < now) deadline += std::floor((now - deadline) / period) * period;
    LastDeadline = deadline;
}

void ReadTouch(double& x, double& y, double& pen, double& second) {
    double px = 0, py = 0;
    int down = 0, hasTouch = 0;
    BackendReadPen(px, py, down, hasTouch);
    second = 0;
    if (!hasTouch) {
        x = 100;
        y = 100;
        pen = 0;
        return;
    }
    // A pen off the screen is clamped to its edge; one without a place at all
    // (NaN, infinite) reads 0.
    x = std::isfinite(px) ? static_cast<double>(WholeClamped(px, 0, ScreenW - 1, 0)) : 0;
    y = std::isfinite(py) ? static_cast<double>(WholeClamped(py, 0, ScreenH - 1, 0)) : 0;
    pen = down ? 1 : 0;
}

double IsButtonDown(double code) {
    // The key code as the console reads it: truncated, then AND 255. The
    // backend answers for the whole console button (both of its codes, and
    // "both volume buttons" as the pair held together).
    return BackendButtonDown(WholeLowBits(code) & 255) ? 1 : 0;
}

void SetPointerFlag(double flag) { PointerFlagValue = flag; }

double PointerFlag() { return PointerFlagValue; }

double ElapsedMs() { return BackendNowMs() - StartMs; }

void RuntimeClockReset() {
    LastDeadline = 0;
    StartMs = 0;
}

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

void StartRuntime(double first, double second, char* commandLineBuffer, double fourth,
                  const char* applicationName) {
    (void)first;
    (void)second;
    (void)commandLineBuffer;
    (void)fourth;
    (void)applicationName;

    static bool exitHookRegistered = false;
    if (!exitHookRegistered) {
        exitHookRegistered = true;
        std::atexit(EndProgramAtExit);
    }
    // The "Loading..." frame's period runs from here: opening the display
    // is part of it, so the first menu frame follows as soon as it can.
    LastDeadline = BackendNowMs();
    BackendOpen(RuntimeSettings.ScreenWidth, RuntimeSettings.ScreenHeight, RuntimeSettings.FullScreen);

    auto wall = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count();
    SeedRandom(static_cast<uint32_t>(ticks ^ (ticks >> 32)));

    // The temporary folder first, so that a relative TMPDIR means the folder
    // the program was started in.
    BackendMakeTempFolder();
    BackendEnterProgramFolder();

    ClearBackBuffer();
    DrawLoadingText("Loading...", ColourToRgb565(Colour::White));
    PresentFrame();

    StartMs = BackendNowMs();
    PointerFlagValue = 1 - RuntimeSettings.PointerOff;
}

const std::string& TempFolder() { return TempFolderValue(); }

void SetTempFolder(const std::string& folder) { TempFolderValue() = folder; }

void RuntimePrint(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return;
    }
    if (static_cast<size_t>(length) < sizeof small) {
        va_end(again);
        BackendWriteOutput(small);
        return;
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    BackendWriteOutput(text.c_str());
}
