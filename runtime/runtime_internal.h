// runtime_internal.h - what the runtime's own files share beneath runtime.h:
// the whole-number conversions, the sprite store, the frame period, the
// console print, the folder for temporary files and the case-insensitive
// open. Only runtime/ (and its white-box tests) sees it; the game and WKS go
// through runtime.h alone.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/runtime.h"

// ---------------------------------------------------------------------------
// Whole numbers from the game's doubles
// ---------------------------------------------------------------------------
// Every number the runtime needs whole is truncated toward zero, through one
// of these. They differ only in what becomes of a number without a whole
// value in reach (NaN, the infinities, the far ends): an index fails, a
// coordinate or count is clamped, a code keeps its low bits.

// trunc(v) when -1 < v < count (sprite slots, pixels), otherwise -1; NaN
// fails both tests.
inline int64_t WholeIndex(double v, int64_t count) {
    return v > -1.0 && v < static_cast<double>(count) ? static_cast<int64_t>(v) : -1;
}

// trunc(v) clamped to lo..hi (coordinates, positions, counts); NaN gives
// nanValue.
inline int64_t WholeClamped(double v, int64_t lo, int64_t hi, int64_t nanValue) {
    if (v > static_cast<double>(lo) && v < static_cast<double>(hi)) return static_cast<int64_t>(v);
    if (v <= static_cast<double>(lo)) return lo;
    return v >= static_cast<double>(hi) ? hi : nanValue;
}

// trunc(v) as a number (touch calibration): NaN gives 0, the infinities stay.
inline double WholeOrZero(double v) { return v != v ? 0 : std::trunc(v); }

// The low bits of trunc(v) in two's complement (colours, key codes, character
// codes). NaN, the infinities and every |v| >= 9.2e18 give 0; doubles that
// large are multiples of 2^10, so for a low byte 0 is the true value.
inline uint64_t WholeLowBits(double v) {
    if (!(v > -9.2e18 && v < 9.2e18)) return 0;
    return static_cast<uint64_t>(static_cast<int64_t>(v));
}

// ---------------------------------------------------------------------------
// Sprite store (sprites.cpp keeps the slots, picture.cpp fills them)
// ---------------------------------------------------------------------------

struct SpriteImage {
    int W = 0, H = 0;
    bool AllOpaque = false;
    std::vector<uint16_t> Pixels;   // RGB565, row-major
    std::vector<uint8_t> Opaque;    // 1 drawn, 0 transparent
};

// TransparentColour's red, green and blue, for decoders that test a pixel
// byte by byte.
constexpr uint8_t TransparentRed = static_cast<uint32_t>(TransparentColour) & 255;
constexpr uint8_t TransparentGreen = static_cast<uint32_t>(TransparentColour) >> 8 & 255;
constexpr uint8_t TransparentBlue = static_cast<uint32_t>(TransparentColour) >> 16 & 255;

// The slot for a number (truncated), or nullptr outside 0..65535.
SpriteImage* SpriteSlotAt(SpriteSlot slot);
// Replaces the slot's picture with w x h pixels and their mask.
void StoreSprite(SpriteImage& image, int w, int h, std::vector<uint16_t>&& pixels,
                 std::vector<uint8_t>&& opaque);

// ---------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------

// One frame period in ms, 1000 / RuntimeSettings.FramesPerSecond (at the
// start value's rate when that is not positive). PresentFrame paces by it on
// every backend, and the headless script counts its frames in it.
double FramePeriodMs();

// ---------------------------------------------------------------------------
// Console output
// ---------------------------------------------------------------------------

// Text printed on standard output by the runtime and the container (tests
// read it back through the headless backend).
void RuntimePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

// Folder for the container's temporary files, with a trailing "/": "/mnt/sd/"
// on the console, a private folder made at start-up on the desktop ("" when
// none could be made).
const std::string& TempFolder();
void SetTempFolder(const std::string& folder);

// Desktop: makes a private temporary folder (mode 0700) under TMPDIR (else
// /tmp; a relative TMPDIR is taken from the working directory) and sets
// TempFolder to it, after removing the folders of earlier runs that were
// killed. When none can be made it says so on standard error and sets
// TempFolder to "": the container's entries then count as missing.
// RemovePrivateTempFolder removes the folder and what is left inside it.
void CreatePrivateTempFolder();
void RemovePrivateTempFolder();

// Opens for reading with the exact path first, then with the last component
// matched without regard to ASCII case; writing modes open the exact path.
// Prints the console's messages on the way. Only a regular file opens for
// reading, and the open never blocks.
FILE* fopen_case(const char* path, const char* mode);
// The same lookup for reading ("rb"), without a message: the file channels.
FILE* OpenIgnoringCaseQuietly(const char* path);

// ---------------------------------------------------------------------------
// Errors
// ---------------------------------------------------------------------------

// What the stored runtime error concerns, such as the file a channel could
// not read; SetRuntimeError clears it.
void SetRuntimeErrorDetail(const std::string& detail);
// One line naming a runtime error and its detail, without a line end:
// "runtime error 3 (file read failed): PFont.bpa cannot be opened".
std::string RuntimeErrorLine(double code);
