// wks.h - WKS, the game's widget library.
//
// Pixel font and text, text helpers, frames and bevels, push buttons and
// windows, library start-up with per-frame key states and waits, the modal
// message box, the on-screen keyboard layout and its text-entry dialog.
// Everything draws through the runtime's primitives; all numbers are doubles.
#pragma once

#include "runtime/runtime.h"

// ---------------------------------------------------------------------------
// Types and their values
// ---------------------------------------------------------------------------

// KeyState: what UpdateKeyStates made of one key code in this frame.
using KeyState = double;
constexpr KeyState KeyStatePressed = 2;     // down now, up at the update before
constexpr KeyState KeyStateHeld = 1;        // down now and at the update before
constexpr KeyState KeyStateReleased = -1;   // up now, down at the update before
constexpr KeyState KeyStateUp = 0;          // up now and at the update before

// ButtonState: the look DrawButton gives a push button. It must equal one of
// these exactly; any other value (2.5, 5, -1) draws nothing.
using ButtonState = double;
constexpr ButtonState ButtonStateNormal = 0;
// Golden bevel, dotted frame, caption 1 pixel right and down.
constexpr ButtonState ButtonStateFocused = 1;
constexpr ButtonState ButtonStateSameAsNormal = 2;   // drawn as ButtonStateNormal
// Normal bevel, light border, grey caption.
constexpr ButtonState ButtonStateDisabled = 3;
// ButtonStateDisabled with the dotted frame of ButtonStateFocused.
constexpr ButtonState ButtonStateDisabledFocused = 4;

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// One key of the on-screen keyboard layout.
struct KeyRecord {
    RtString Caption;
    RtString ShiftedCaption;
    double X = 0;
    double Y = 0;
    // Layout: 1 when the restricted text entry takes the key without Shift.
    // The game's letter board keeps a ButtonState here instead.
    double State = 0;
    double ShiftAllowed = 0;   // 1 when it takes the key with Shift
    double UpIndex = 0;
    double DownIndex = 0;
};

// One button of the message box's row.
struct DialogButton {
    RtString Caption;
    double Left = 0;
    double Right = 0;
    double Reserved = 0;
};

// ---------------------------------------------------------------------------
// Globals of the library
// ---------------------------------------------------------------------------

extern double TouchEnabled;

extern double KeyCodeNone, KeyCodeVolBoth, KeyCodeVolUp, KeyCodeVolDown,
    KeyCodeSelect, KeyCodeStart, KeyCodeR, KeyCodeL, KeyCodeY, KeyCodeX,
    KeyCodeB, KeyCodeA, KeyCodeRight, KeyCodeLeft, KeyCodeDown, KeyCodeUp,
    KeyCodeStickClick;

// Sizes of the library's arrays; the game gives them these before WksInit.
constexpr double KeyCodeCount = 256;   // KeyStates and KeyWasDown, codes 0..255
constexpr double FontGlyphs = 128;     // PixelFont: glyphs x columns x rows
constexpr double GlyphColumns = 6;
constexpr double GlyphRows = 8;
constexpr double KeyRecordCount = 128;   // Keys

extern RtArray<KeyState> KeyStates;   // 256, one per key code
extern RtArray<double> KeyWasDown;    // 256: 1 when down at the last update
extern SpriteSlot ScreenSaveSlot;     // 100
extern RtArray<double> PixelFont;     // 128 x 6 x 8
extern RtArray<KeyRecord> Keys;       // 128, layout in 0..57
extern RtArray<DialogButton> DialogButtons;
extern double MoveDelayMs;            // 175

// The game's touch globals, which the message box writes while it runs.
extern double TouchButton1;
extern double TouchButton2;

// Gives every WKS global its start value (called once at program start).
void InitWksGlobals();

// ---------------------------------------------------------------------------
// Pixel font and text
// ---------------------------------------------------------------------------

// Reads the 128 glyphs of "PFont.bpa" into PixelFont (WksInit calls it).
double LoadPixelFont();
// The first character of ch in one cell with its top-left corner at (x, y);
// w, h, italic, underline and colour as for DrawText.
double DrawGlyph(const RtString& ch, double x, double y, double w, double h,
                 double italic, double underline, double colour);
// One line of text, a cell per byte, the first cell's top-left corner at
// (x, y). w and h are the size of one character cell in pixels: every font
// pixel becomes a block of int(w / 6) x int(h / 8) pixels and the cells
// follow each other every 6 int(w / 6) pixels, so 6 x 8 draws the font at
// its own size and 12 x 16 at twice that; a cell narrower than 6 or lower
// than 8 draws nothing. shadow not 0 puts a black copy of each cell at
// (+1, +1) beneath it; italic and underline act only when exactly 1. The
// text is neither wrapped nor clipped: pixels off the screen are dropped.
double DrawText(const RtString& s, double x, double y, double w, double h,
                double shadow, double italic, double underline, double colour);
// The character a code 0..255 is drawn as: itself below 128, the unaccented
// letter in its own case for a Latin-1 letter (201 "E", 233 "e"), and -1 for
// a code the font has no glyph for.
double FoldLatin1(double code);

// ---------------------------------------------------------------------------
// Text helpers
// ---------------------------------------------------------------------------

RtString CenterText(const RtString& s, double width);
RtString RepeatText(const RtString& s, double n);
RtString ReplicateText(double n, const RtString& s);
RtString ReplaceCharAt(const RtString& s, double index, const RtString& t);
RtString ChooseText(const RtString& a, const RtString& b, double flag);
RtString TrimLeft(const RtString& s);
RtString ShiftReverseText(const RtString& s);
RtString UnshiftReverseText(const RtString& s);

// ---------------------------------------------------------------------------
// Frames, bevels and ellipses
// ---------------------------------------------------------------------------

double DrawFrameRect(double x1, double y1, double x2, double y2, double colour);
double DrawBevelBox(double x1, double y1, double x2, double y2,
                    double topLeftColour, double bottomRightColour, double fillColour);
double DrawRoundedFrame(double x1, double y1, double x2, double y2,
                        double topLeftColour, double bottomRightColour);
double DrawEllipse(double cx, double cy, double rx, double ry, double colour);
double FillEllipse(double x, double y, double w, double h, double colour);
double SplitColour(double colour, double& r, double& g, double& b);

// ---------------------------------------------------------------------------
// Push buttons and windows
// ---------------------------------------------------------------------------

// A push button with its top-left corner at (x, y), covering up to
// (x + 10 + 6 len, y + 18) for a caption of len bytes; its look is the
// ButtonState (see above), and a state that is none of them draws nothing.
double DrawButton(double x, double y, ButtonState state, const RtString& caption);
// A window from (x1, y1) to (x2, y2), corners included, with golden rings,
// filled with colour; a title other than "" gets a title bar.
double DrawWindow(double x1, double y1, double x2, double y2, const RtString& title,
                  double colour);

// ---------------------------------------------------------------------------
// Start-up, key states and waiting
// ---------------------------------------------------------------------------

double WksInit(double touch);
double SetKeyCodes();
// Called first in every frame: samples every key code once.
double UpdateKeyStates();
KeyState GetKeyState(double code);
double ResetKeyStates();
double WaitKeysReleased();
double WaitTouchRelease();
double DelayMs(double ms);
double PointInBox(double px, double py, double bx, double by, double bw, double bh);
// Called after everything of a frame is drawn and before PresentFrame.
double SaveScreen();
double RestoreScreen();
double FalseValue();
double TrueValue();

// ---------------------------------------------------------------------------
// Dialogs and the keyboard layout
// ---------------------------------------------------------------------------

// Modal: a window centred on the screen over the saved screen, with the
// title, one text line per element of lines and a row of buttons, one per
// element of captions, filled with colour. Returns the 0-based index of the
// chosen button: the one touched, or the focused one when B is pressed
// (LEFT and RIGHT move the focus, which starts on button 0). A pen already
// down when it opens chooses nothing until it has been lifted. Waits for every
// key to be released before its first frame and after its last, clearing
// the key states both times, and for the pen to lift at the end.
double MessageBox(RtArray<RtString>& lines, RtArray<RtString>& captions,
                  const RtString& title, double colour);
// Fills Keys 0..57 with the on-screen keyboard (WksInit calls it).
void InitKeyboardLayout();
// Modal: one line typed on the on-screen keyboard with the joypad (it reads
// no touch, so a pen down when it opens does nothing either). Returns
// the text when "Enter" is chosen, "" when "Esc" is.
// - restricted: exactly 1 allows only the keys that the layout flags for the
//   current shift mode (State without Shift, ShiftAllowed with Shift or Caps
//   Lock); the others are drawn disabled. Any other value allows every key.
// - maxLength: a character key types only while the text is shorter than
//   this; the space bar has its own limit of 40 characters.
// - tabFlag: exactly 1 labels key 40 "Tab   " for the call, where choosing
//   it does nothing, and gives it back its "Shift " at the end. Any other
//   value leaves key 40 a Shift key.
RtString TextEntryDialog(double restricted, double maxLength, double tabFlag);
