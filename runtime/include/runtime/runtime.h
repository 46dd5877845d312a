// runtime.h - our stand-in for the console's game runtime library.
//
// Everything the game and WKS call beneath themselves: the counted byte string,
// bounds-checked arrays, the single fatal path (SetRuntimeError + EndProgram),
// the 320 x 240 RGB565 frame buffer with its drawing primitives, sprite slots,
// picture loading, buttons, the touch screen, the millisecond clock, random
// numbers and the eight file channels.
//
// Numbers are doubles, as the game sees them; coordinates and indices are
// truncated toward zero here, in the runtime. The backend part (window or
// headless script, clock, input) is in backend.h and is chosen at link time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Errors and the end of the program
// ---------------------------------------------------------------------------

// Records a runtime error number: 9 index out of range, 7 storage exhausted or
// bad channel, 3 file read failed, 0 the VOL+ / VOL- chord.
void SetRuntimeError(double code);
double LastRuntimeError();   // the code stored last (0 when none); tests read it
void ClearRuntimeError();    // clears the error record (GameSetup does this)

// Never returns. Deletes the media container's temporary files, closes the
// display and hands the console back to its menu program ("gp2xmenu" beside
// the executable, else in /usr/gp2x); when neither can be started it prints
// "exit" and exits with 0, or on the desktop after a runtime error with that
// error's status and a line on standard error naming it. The headless
// backend throws ProgramEnded instead.
[[noreturn]] void EndProgram();

// ---------------------------------------------------------------------------
// RtString: counted byte string with value semantics
// ---------------------------------------------------------------------------

struct RtString {
    std::string Bytes;
    RtString() = default;
    RtString(const char* text) : Bytes(text ? text : "") {}
    RtString(std::string bytes) : Bytes(std::move(bytes)) {}
};

void StringAssignText(RtString& s, const char* text);
void StringAssign(RtString& s, const RtString& t);
double StringLength(const RtString& s);
// Up to count bytes from start; empty when start < 0, start > length or none left.
RtString Substring(const RtString& s, double start, double count);
// One byte, code truncated and AND 255 (negative counts as 0); byte 0 gives "".
RtString CharFromCode(double code);
// Code of the first byte, 0..255, or 0 for the empty string.
double CodeOfFirstChar(const RtString& s);

double StringsEqual(const RtString& a, const RtString& b);
double StringEqualsText(const RtString& a, const char* text);
double StringsDiffer(const RtString& a, const RtString& b);
double StringDiffersFromText(const RtString& a, const char* text);

RtString ConcatStringText(const RtString& a, const char* text);
RtString ConcatStrings(const RtString& a, const RtString& b);
RtString ConcatTextString(const char* text, const RtString& b);
RtString ConcatStringNumber(const RtString& a, double n);
RtString ConcatTextNumber(const char* text, double n);

// Up to 10 significant digits, no trailing zeros or point, no 0 before the
// point (0.5 gives ".5"); whole numbers as plain digits.
RtString NumberToText(double n);

void StringAppendText(RtString& s, const char* text);
const char* StringText(const RtString& s);   // "" when empty
char* StringBuffer(RtString& s, double n);   // room for n bytes, writable

// ---------------------------------------------------------------------------
// RtArray: 1 to 4 dimensions, every access bounds-checked
// ---------------------------------------------------------------------------

[[noreturn]] void ArrayIndexFault();   // SetRuntimeError(9) + EndProgram

template <typename T>
struct RtArray {
    std::vector<T> Elements;
    int Dims[4] = {0, 0, 0, 0};
    int DimCount = 0;
};

// Sizes are element counts per dimension (910 gives indices 0..909). Resets
// every element. Storage exhausted: error 7 and EndProgram.
void ArrayStorageFault();   // SetRuntimeError(7) + EndProgram
template <typename T>
void SizeArray(RtArray<T>& a, double d0, double d1 = -1, double d2 = -1, double d3 = -1);
// Elements that lie in both the old and the new shape keep their values.
template <typename T>
void ResizeArrayKeep(RtArray<T>& a, double d0, double d1 = -1, double d2 = -1, double d3 = -1);
// Number of elements along dimension 0 (0 for an unsized array).
template <typename T>
double ArrayLength(const RtArray<T>& a) { return a.DimCount ? a.Dims[0] : 0; }

template <typename T>
T& ElementAt(RtArray<T>& a, double i0, double i1 = 0, double i2 = 0, double i3 = 0);

// ---------------------------------------------------------------------------
// Frame buffer and drawing. Colour = r + 256 g + 65536 b; shown as RGB565.
// ---------------------------------------------------------------------------

constexpr int ScreenW = 320;
constexpr int ScreenH = 240;

// The colours that the game and WKS share by name.
namespace Colour {
constexpr double Black = 0;
constexpr double Red = 255;          // r 255
constexpr double Green = 65280;      // g 255
constexpr double Yellow = 65535;     // r 255, g 255
constexpr double Blue = 16711680;    // b 255
constexpr double White = 16777215;   // r, g, b 255
}  // namespace Colour

// The back buffer, the frame being drawn (row-major, RGB565).
uint16_t* BackBuffer();
uint16_t ColourToRgb565(double colour);
double Rgb565ToColour(uint16_t pixel);   // components expanded to 0..255

void PlotPixel(double x, double y, double colour);
void DrawLineSegment(double x1, double y1, double x2, double y2, double colour);
void FillBox(double x, double y, double w, double h, double colour);
void ClearBackBuffer();   // black

// ---------------------------------------------------------------------------
// Sprites and pictures
// ---------------------------------------------------------------------------

// SpriteSlot: the number of a picture held by the runtime, 0 to 65535
// (truncated); any other number names no slot.
using SpriteSlot = double;
constexpr int SpriteSlotCount = 65536;
// Pixels of this colour in a loaded picture are transparent.
constexpr double TransparentColour = 8388863;   // r 255, g 0, b 128

void BlitSprite(SpriteSlot slot, double x, double y);
void CaptureScreenToSprite(SpriteSlot slot, double x, double y, double w, double h);

// Reading a slot back and emptying it: the game never does, the tests do.
// Width and height of a slot's picture, 0 x 0 when empty.
void SpriteSize(SpriteSlot slot, double& w, double& h);
bool SpriteIsEmpty(SpriteSlot slot);
// Colour of a sprite pixel, or -1 when transparent or outside.
double SpritePixel(SpriteSlot slot, double x, double y);
void ClearSprite(SpriteSlot slot);

// Names the packed media container that LoadPicture looks in.
void UseMediaContainer(const RtString& name, const RtString& secondName);
// Empties the slot, finds the file (plain or in the container) and decodes a
// PNG or BMP into it. Not found: "LOADSPRITE: failed to open file: %s\n".
void LoadPicture(const RtString& path, SpriteSlot slot);

// ---------------------------------------------------------------------------
// Presenting, input and time
// ---------------------------------------------------------------------------

// VOL+ with VOL- down: SetRuntimeError(0), EndProgram. Otherwise shows the
// back buffer, clears the new back buffer to black and waits for the next
// deadline, one period (1000 / RuntimeSettings.FramesPerSecond ms) after the
// last; deadlines already passed are skipped.
void PresentFrame();

// x, y calibrated and clamped to the screen; pen 1 or 0; second always 0.
void ReadTouch(double& x, double& y, double& pen, double& second);
// 1 when the button with this key code (AND 255) is down now, else 0.
double IsButtonDown(double code);
void SetPointerFlag(double flag);
double PointerFlag();   // the flag as set last; tests read it

double ElapsedMs();   // ms since start-up, with fraction
double RandomUpTo(double n);   // whole number 0..n inclusive
void SeedRandom(uint32_t seed);

double BoxesOverlap(double x1, double y1, double w1, double h1,
                    double x2, double y2, double w2, double h2);
double SquareRoot(double n);

// Touch calibration of a raw touch device ("/etc/pointercal": a0 .. a6).
struct TouchCalibration {
    double A[7] = {6203, 0, -1501397, 0, -4200, 16132680, 65536};
};
// Missing, short or malformed file, or a6 = 0: the defaults.
TouchCalibration ReadPointerCal(const char* path);
void CalibrateTouch(const TouchCalibration& cal, double rawX, double rawY,
                    double& x, double& y);

// ---------------------------------------------------------------------------
// File channels 0 to 7
// ---------------------------------------------------------------------------

// FileChannel: the number of one of the eight channels, 0 to 7 (truncated).
using FileChannel = double;

// forReading 1: opens for reading as bytes (last component's case ignored);
// only a regular file opens, and the open never blocks. Closes what the
// channel had open first. Channel outside 0..7: error 7.
double OpenChannel(FileChannel channel, const RtString& path, double forReading);
// Next byte 0..255 into v and returned; no file or no byte left: error 3.
double ReadChannelByte(FileChannel channel, double& v);
void CloseChannel(FileChannel channel);

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

struct RuntimeSettingsRecord {
    int32_t ScreenWidth = 320;
    int32_t ScreenHeight = 240;
    int32_t FramesPerSecond = 30;
    int32_t FullScreen = 0;
    int32_t PointerOff = 0;
    int32_t DisplayOption = 0;
    int32_t EndReport = 0;
};
extern RuntimeSettingsRecord RuntimeSettings;

// Registers EndProgram for process exit, opens the display, seeds the random
// generator from the clock, makes the executable's folder the working
// directory, presents one "Loading..." frame, then starts ElapsedMs at 0 and
// sets the pointer flag to 1 - PointerOff.
void StartRuntime(double first, double second, char* commandLineBuffer, double fourth,
                  const char* applicationName);

#include "runtime_array.inl"
