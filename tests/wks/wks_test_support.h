// wks_test_support.h - shared fixtures of the WKS tests: a fresh headless
// state with the library's arrays sized as the game sizes them, pixel access
// to the back buffer, small fixture fonts, a per-frame input script for the
// modal dialogs and reference-picture comparison.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/headless.h"
#include "runtime/runtime.h"
#include "wks/wks.h"

namespace wks_test {

constexpr int KeyB = 32;
constexpr int KeyLeft = 203;
constexpr int KeyRight = 205;
constexpr int KeyUp = 200;
constexpr int KeyDown = 208;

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

inline uint16_t BackRaw(int x, int y) { return BackBuffer()[y * ScreenW + x]; }
// True when the back-buffer pixel shows this colour (compared as RGB565).
inline bool BackIs(int x, int y, double colour) { return BackRaw(x, y) == ColourToRgb565(colour); }

using Frame = std::vector<uint16_t>;

inline Frame CopyBack() { return Frame(BackBuffer(), BackBuffer() + ScreenW * ScreenH); }
inline Frame CopyPresented() {
    return Frame(HeadlessPresentedFrame(), HeadlessPresentedFrame() + ScreenW * ScreenH);
}
inline bool FrameIs(const Frame& f, int x, int y, double colour) {
    return f[y * ScreenW + x] == ColourToRgb565(colour);
}

// Pixels that differ between two frames.
struct Diff {
    int Count = 0;
    int MinX = ScreenW, MinY = ScreenH, MaxX = -1, MaxY = -1;
};
inline Diff Compare(const Frame& a, const Frame& b) {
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

inline void FillScreen(double colour) { FillBox(0, 0, ScreenW, ScreenH, colour); }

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
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(PLV_DATA_DIR), 0);
    SizeArray(PixelFont, 128, 6, 8);
    LoadPixelFont();
    ASSERT_EQ(chdir(cwd), 0);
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
    std::vector<Frame> Frames;
    std::vector<double> Times;
    long Base = 0;
    std::vector<int> Held;

    void Apply(size_t k) {
        for (int code : Held) HeadlessSetButton(code, false);
        Held.clear();
        if (k < Plan.size()) {
            for (int code : Plan[k].Buttons) HeadlessSetButton(code, true);
            Held = Plan[k].Buttons;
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

// ---------------------------------------------------------------------------
// Reference pictures (PLV_UPDATE_REFERENCES=1 rewrites them)
// ---------------------------------------------------------------------------

inline bool WritePng(const std::string& path, const Frame& f) {
    std::vector<uint8_t> rgb(ScreenW * ScreenH * 3);
    for (int i = 0; i < ScreenW * ScreenH; ++i) {
        const auto c = static_cast<uint32_t>(Rgb565ToColour(f[i]));
        rgb[i * 3] = c & 255;
        rgb[i * 3 + 1] = (c >> 8) & 255;
        rgb[i * 3 + 2] = (c >> 16) & 255;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = ScreenW;
    image.height = ScreenH;
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

inline bool ReadPng(const std::string& path, std::vector<uint8_t>& rgb) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    if (image.width != ScreenW || image.height != ScreenH) {
        png_image_free(&image);
        return false;
    }
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

// Compares a frame with tests/wks/reference/<name>, pixel for pixel. On a
// mismatch the frame is written as <name>.actual.png in the working folder.
inline void ExpectMatchesReference(const Frame& f, const std::string& name) {
    const std::string path = std::string(PLV_TEST_DIR) + "/reference/" + name;
    const char* update = std::getenv("PLV_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(WritePng(path, f)) << path;
        return;
    }
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(ReadPng(path, rgb)) << "cannot read " << path;
    int differing = 0, firstX = -1, firstY = -1;
    for (int i = 0; i < ScreenW * ScreenH; ++i) {
        const auto c = static_cast<uint32_t>(Rgb565ToColour(f[i]));
        if (rgb[i * 3] != (c & 255) || rgb[i * 3 + 1] != ((c >> 8) & 255) ||
            rgb[i * 3 + 2] != ((c >> 16) & 255)) {
            if (differing++ == 0) {
                firstX = i % ScreenW;
                firstY = i / ScreenW;
            }
        }
    }
    if (differing) WritePng(name + ".actual.png", f);
    EXPECT_EQ(differing, 0) << name << ": first difference at (" << firstX << ", " << firstY
                            << "); actual written to " << name << ".actual.png";
}


}  // namespace wks_test
