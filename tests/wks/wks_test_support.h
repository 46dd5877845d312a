// wks_test_support.h - shared fixtures of the WKS tests: a fresh headless
// state with the library's arrays sized as the game sizes them, the pixels
// that differ between two screens, small fixture fonts and a per-frame input
// script for the modal dialogs. Screen copies, PNG files and the reference
// comparison come from the tests' support library.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/buttons.h"
#include "runtime/headless.h"
#include "runtime/runtime.h"
#include "support/files.h"
#include "support/pictures.h"
#include "wks/wks.h"

namespace wks_test {

using namespace plv_test;

// Headless state from scratch, WKS globals at their start values, arrays
// sized, key codes and keyboard layout set, an empty (all-zero) font.
inline void ResetWks() {
    HeadlessReset();
    HeadlessSetTimeLimitMs(10 * 60 * 1000);
    ClearRuntimeError();
    InitWksGlobals();
    SizeArray(KeyStates, 256);
    SizeArray(KeyWasDown, 256);
    SizeArray(PixelFont, 128, 6, 8);
    SizeArray(Keys, 128);
    SizeArray(DialogButtons, 0);
    SetKeyCodes();
    InitKeyboardLayout();
    ClearSprite(ScreenSaveSlot);
    ClearBackBuffer();
}

// ---------------------------------------------------------------------------
// Pixels
// ---------------------------------------------------------------------------

// Pixels that differ between two frames.
struct Diff {
    int Count = 0;
    int MinX = ScreenW, MinY = ScreenH, MaxX = -1, MaxY = -1;
};
inline Diff Compare(const ScreenCopy& a, const ScreenCopy& b) {
    Diff d;
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x)
            if (a[y * ScreenW + x] != b[y * ScreenW + x]) {
                ++d.Count;
                d.MinX = std::min(d.MinX, x);
                d.MinY = std::min(d.MinY, y);
                d.MaxX = std::max(d.MaxX, x);
                d.MaxY = std::max(d.MaxY, y);
            }
    return d;
}

// ---------------------------------------------------------------------------
// Fonts
// ---------------------------------------------------------------------------

// Every printable glyph gets its top-left pixel set, so a text's first cell
// shows exactly where it starts.
inline void UseMarkerFont() {
    SizeArray(PixelFont, 128, 6, 8);
    for (int g = 32; g < 127; ++g) ElementAt(PixelFont, g, 0, 0) = 1;
}

// The generated font, read from the program folder by the library itself.
inline void UseGeneratedFont() {
    WorkingFolder data(PLV_DATA_DIR);
    SizeArray(PixelFont, 128, 6, 8);
    LoadPixelFont();
}

// ---------------------------------------------------------------------------
// Per-frame input for the modal dialogs
// ---------------------------------------------------------------------------

struct FrameInput {
    std::vector<int> Buttons;
    int Pen = 0;
    double PenX = 0, PenY = 0;
};

// Plan[k] is the input seen during the (k+1)-th frame the dialog presents:
// Plan[0] is set at Start, and the hook after frame k sets Plan[k]. Past the
// plan everything is released. Every presented frame is kept with the
// virtual time at which it was shown.
struct DialogScript {
    std::vector<FrameInput> Plan;
    std::vector<ScreenCopy> Frames;
    std::vector<double> Times;
    long Base = 0;
    std::vector<int> Held;

    // A key held on from one frame to the next stays down in between, as a
    // held key does: only the keys that change are let go or pressed.
    void Apply(size_t k) {
        const std::vector<int> next = k < Plan.size() ? Plan[k].Buttons : std::vector<int>{};
        for (int code : Held)
            if (std::find(next.begin(), next.end(), code) == next.end()) HeadlessSetButton(code, false);
        for (int code : next) HeadlessSetButton(code, true);
        Held = next;
        if (k < Plan.size()) {
            HeadlessSetPen(Plan[k].Pen, Plan[k].PenX, Plan[k].PenY);
        } else {
            HeadlessSetPen(0, 0, 0);
        }
    }
    void Start() {
        Base = HeadlessFrameCount();
        Apply(0);
        HeadlessOnFrame([this](long frame) {
            Frames.push_back(CopyPresented());
            Times.push_back(HeadlessNowMs());
            Apply(static_cast<size_t>(frame - Base));
        });
    }
    ~DialogScript() { HeadlessOnFrame(nullptr); }
};

}  // namespace wks_test
