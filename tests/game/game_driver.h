// game_driver.h - plays the whole game under the headless backend.
//
// RunGame starts the game through GameSetup and calls the test's player after
// every presented frame, telling it what kind of screen the frame showed. The
// player answers with input the way a person would: it presses a button or
// touches the screen for a couple of frames, then lets go. Input queued from
// the frame hook starts with the next frame.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "runtime/headless.h"

namespace plv_test {

constexpr double FrameMs = 1000.0 / 30.0;

constexpr int KeyB = 32;
constexpr int KeyLeft = 203;
constexpr int KeyRight = 205;
constexpr int KeyUp = 200;
constexpr int KeyDown = 208;
constexpr int KeyStart = 28;
constexpr int KeySelect = 15;

enum class Screen { Loading, Menu, Game, Dive, Dialog };

inline const char* ScreenName(Screen s) {
    switch (s) {
        case Screen::Loading: return "Loading";
        case Screen::Menu: return "Menu";
        case Screen::Game: return "Game";
        case Screen::Dive: return "Dive";
        case Screen::Dialog: return "Dialog";
    }
    return "?";
}

struct Frame {
    long Number = 0;
    Screen Kind = Screen::Loading;
    double TimeMs = 0;
};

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

// ---------------------------------------------------------------------------
// Looking at the screen
// ---------------------------------------------------------------------------

inline double Shown(double colour) { return Rgb565ToColour(ColourToRgb565(colour)); }

// The frame loops save the screen right before presenting, so a presented
// frame that differs from the saved one was drawn by a dialog over it.
inline bool FrameEqualsSavedScreen() {
    const uint16_t* frame = HeadlessPresentedFrame();
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x)
            if (SpritePixel(100, x, y) != Rgb565ToColour(frame[y * ScreenW + x])) return false;
    return true;
}

inline Screen Classify(long number) {
    if (number == 1) return Screen::Loading;
    // The dive counts its frames in LoopIndex; a game frame leaves it at 26.
    if (AttemptsLeft <= 0 && RoundRunning == 1 && LoopIndex >= 1 && LoopIndex <= 9)
        return Screen::Dive;
    if (!FrameEqualsSavedScreen()) return Screen::Dialog;
    // The first menu runs before any word was drawn; later menus follow the
    // end of a session.
    if (SessionRunning == 0 || WordLength == 0) return Screen::Menu;
    return Screen::Game;
}

// Share of the opaque pixels of a slot that the presented frame shows at (x, y).
inline double SpriteShownAt(double slot, double x0, double y0) {
    double w = 0, h = 0;
    SpriteSize(slot, w, h);
    int opaque = 0, same = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double colour = SpritePixel(slot, x, y);
            if (colour < 0 || x0 + x >= ScreenW || y0 + y >= ScreenH) continue;
            ++opaque;
            if (HeadlessPixel(x0 + x, y0 + y) == colour) ++same;
        }
    return opaque ? double(same) / opaque : 0;
}

// 1 when every pixel of the box (x1..x2, y1..y2) of the presented frame
// equals the back buffer, where a test has drawn what it expects.
inline bool RegionMatchesBackBuffer(int x1, int y1, int x2, int y2) {
    const uint16_t* frame = HeadlessPresentedFrame();
    const uint16_t* drawn = BackBuffer();
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (frame[y * ScreenW + x] != drawn[y * ScreenW + x]) return false;
    return true;
}

// Draws the expected picture into the back buffer (which the runtime clears
// after the frame hook anyway) and compares the box with the presented frame.
inline bool RegionShows(int x1, int y1, int x2, int y2, const std::function<void()>& draw) {
    ClearBackBuffer();
    draw();
    bool same = RegionMatchesBackBuffer(x1, y1, x2, y2);
    ClearBackBuffer();
    return same;
}

// The menu's red selection frame, three pixels thick, around position p.
inline bool MenuFrameAround(double p) {
    const MenuPosition at = ElementAt(MenuPositions, p);
    const double red = Shown(255);
    for (int k = 0; k < 3; ++k) {
        if (HeadlessPixel(at.X + k, at.Y + 20) != red) return false;
        if (HeadlessPixel(at.X + 41 - k, at.Y + 20) != red) return false;
        if (HeadlessPixel(at.X + 20, at.Y + k) != red) return false;
        if (HeadlessPixel(at.X + 20, at.Y + 40 - k) != red) return false;
    }
    return true;
}

// The red frame one pixel outside letter key i.
inline bool KeyFrameAround(double i) {
    double x = 0, y = 0;
    LetterKeyCorner(i, x, y);
    const double red = Shown(255);
    return HeadlessPixel(x - 1, y - 1) == red && HeadlessPixel(x + 17, y + 19) == red &&
           HeadlessPixel(x + 8, y - 1) == red && HeadlessPixel(x - 1, y + 9) == red;
}

// ---------------------------------------------------------------------------
// Playing
// ---------------------------------------------------------------------------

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

inline void TouchKey(Player& p, const Frame& f, char letter) {
    double x = 0, y = 0;
    LetterKeyCorner(KeyIndexOf(letter), x, y);
    p.Touch(f, x + 8, y + 9);
}

// One step toward the selection target with the joypad (a letter key or a
// menu position): LEFT or RIGHT, or B once it is there.
inline void StepToIndex(Player& p, const Frame& f, double target) {
    if (SelectedIndex < target)
        p.Press(f, KeyRight);
    else if (SelectedIndex > target)
        p.Press(f, KeyLeft);
    else
        p.Press(f, KeyB);
}

inline void StepToKey(Player& p, const Frame& f, char letter) { StepToIndex(p, f, KeyIndexOf(letter)); }

inline void StepToMenuPosition(Player& p, const Frame& f, double n) { StepToIndex(p, f, n); }

inline void TouchMenuPosition(Player& p, const Frame& f, double n) {
    const MenuPosition at = ElementAt(MenuPositions, n);
    p.Touch(f, at.X + 21, at.Y + 20);
}

// The board letter that uncovers the first hidden position of the word.
inline char NextHiddenLetter() {
    for (size_t i = 0; i < DisplayedWord.Bytes.size(); ++i)
        if (DisplayedWord.Bytes[i] == '-') {
            unsigned char c = static_cast<unsigned char>(SecretWord.Bytes[i]);
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c) : 'E';
        }
    return 0;
}

// A free letter key that uncovers nothing of the secret word.
inline char MissingLetter() {
    for (char c = 'A'; c <= 'Z'; ++c) {
        bool inWord = SecretWord.Bytes.find(c) != std::string::npos;
        if (c == 'E')
            for (unsigned char b : SecretWord.Bytes) inWord = inWord || b == 201 || b == 233;
        if (!inWord && ElementAt(Keys, KeyIndexOf(c)).State == 0) return c;
    }
    return 0;
}

inline int DistinctLetters(const std::string& word) {
    std::string seen;
    for (char c : word)
        if (seen.find(c) == std::string::npos) seen += c;
    return static_cast<int>(seen.size());
}

// A seed for which the first word drawn is WordList[index].
inline uint32_t SeedForFirstWord(double index) {
    for (uint32_t seed = 1; seed < 1000000; ++seed) {
        SeedRandom(seed);
        if (RandomUpTo(909) == index) return seed;
    }
    ADD_FAILURE() << "no seed draws index " << index;
    return 1;
}

// Runs the game from GameSetup to its end (or until the player stops). The
// program folder is the data folder unless the test names another one. A
// whole test plays for a few virtual seconds; a player stuck in a loop runs
// into the time limit.
inline RunResult RunGame(const std::function<void(const Frame&)>& player, uint32_t seed = 7,
                         const std::string& folder = PLV_DATA_DIR, double limitMs = 60000) {
    RunResult result;
    HeadlessReset();
    HeadlessSetProgramFolder(folder);
    HeadlessSetTimeLimitMs(limitMs);
    HeadlessOnFrame([&](long number) {
        if (number == 1) SeedRandom(seed);   // before the first word is drawn
        Frame f;
        f.Number = number;
        f.Kind = Classify(number);
        f.TimeMs = HeadlessNowMs();
        result.Screens.push_back(f.Kind);
        player(f);
    });
    char program[] = "game_tests";
    char* argv[] = {program};
    InitGlobals();
    BuildCommandLine(1, argv);
    try {
        GameSetup(0, 0, StringText(CommandLine), 0);
    } catch (const ProgramEnded& e) {
        result.Ended = true;
        result.ErrorCode = e.ErrorCode;
        result.EndTimeMs = HeadlessNowMs();
    } catch (const StopPlaying&) {
        result.Stopped = true;
    } catch (const HeadlessTimeout&) {
        result.TimedOut = true;
    }
    HeadlessOnFrame(nullptr);
    if (!result.Ended) {
        // Close the runtime the way the end of the program does.
        try {
            EndProgram();
        } catch (const ProgramEnded&) {
        }
    }
    return result;
}

// Number of times the screen changed from kind a to kind b.
inline int Transitions(const RunResult& r, Screen a, Screen b) {
    int n = 0;
    for (size_t i = 1; i < r.Screens.size(); ++i)
        if (r.Screens[i - 1] == a && r.Screens[i] == b) ++n;
    return n;
}

// ---------------------------------------------------------------------------
// PNG files (reference screenshots, the game's pictures)
// ---------------------------------------------------------------------------

struct PngImage {
    int W = 0, H = 0;
    std::vector<uint8_t> Rgba;
};

inline bool ReadPng(const std::string& path, PngImage& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.W = static_cast<int>(image.width);
    out.H = static_cast<int>(image.height);
    out.Rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.Rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace plv_test
