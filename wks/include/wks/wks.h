// wks.h - WKS, the game's widget library.
//
// Pixel font and text, text helpers, frames and bevels, push buttons and
// windows, library start-up with per-frame key states and waits, the modal
// message box, the on-screen keyboard layout and its text-entry dialog.
// Everything draws through the runtime's primitives; all numbers are doubles.
#pragma once

#include "runtime/runtime.h"

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// One key of the on-screen keyboard layout.
struct KeyRecord {
    RtString Caption;
    RtString ShiftedCaption;
    double X = 0;
    double Y = 0;
    double State = 0;
    double ShiftAllowed = 0;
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

extern RtArray<double> KeyStates;    // 256: 2 pressed, 1 held, -1 released, 0 up
extern RtArray<double> KeyWasDown;   // 256
extern double ScreenSaveSlot;        // 100
extern RtArray<double> PixelFont;    // 128 x 6 x 8
extern RtArray<KeyRecord> Keys;      // 128, layout in 0..57
extern RtArray<DialogButton> DialogButtons;
extern double MoveDelayMs;           // 175

// The game's touch globals, which the message box writes while it runs.
extern double TouchButton1;
extern double TouchButton2;

// Gives every WKS global its start value (called once at program start).
void InitWksGlobals();

// ---------------------------------------------------------------------------
// Pixel font and text
// ---------------------------------------------------------------------------

double LoadPixelFont();
double DrawGlyph(const RtString& ch, double x, double y, double w, double h,
                 double italic, double underline, double colour);
double DrawText(const RtString& s, double x, double y, double w, double h,
                double shadow, double italic, double underline, double colour);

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

double DrawButton(double x, double y, double state, const RtString& caption);
double DrawWindow(double x1, double y1, double x2, double y2, const RtString& title,
                  double colour);

// ---------------------------------------------------------------------------
// Start-up, key states and waiting
// ---------------------------------------------------------------------------

double WksInit(double touch);
double SetKeyCodes();
// Called first in every frame: samples every key code once.
double UpdateKeyStates();
double GetKeyState(double code);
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

double MessageBox(RtArray<RtString>& lines, RtArray<RtString>& captions,
                  const RtString& title, double colour);
void InitKeyboardLayout();
RtString TextEntryDialog(double restricted, double maxLength, double tabFlag);
