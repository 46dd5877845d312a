// input.cpp - WKS start-up, the library's globals, per-frame key states,
// the busy waits, the touch hit test and the saved screen.
//
// Key states are edges computed from the runtime's "down now" reading: the
// frame loops call UpdateKeyStates once at the top of each frame, so a state
// of 2 (just pressed) or -1 (just released) lasts exactly one frame.
#include "runtime/buttons.h"
#include "wks/wks.h"

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------

// constinit: the game gives start values from its own static start-up, which
// may run before this file's; constant initialization makes that safe.
constinit double TouchEnabled = 0;

constinit double KeyCodeNone = 0, KeyCodeVolBoth = 0, KeyCodeVolUp = 0, KeyCodeVolDown = 0,
                 KeyCodeSelect = 0, KeyCodeStart = 0, KeyCodeR = 0, KeyCodeL = 0, KeyCodeY = 0,
                 KeyCodeX = 0, KeyCodeB = 0, KeyCodeA = 0, KeyCodeRight = 0, KeyCodeLeft = 0,
                 KeyCodeDown = 0, KeyCodeUp = 0, KeyCodeStickClick = 0;

constinit RtArray<KeyState> KeyStates;
constinit RtArray<double> KeyWasDown;
constinit SpriteSlot ScreenSaveSlot = 100;
constinit RtArray<double> PixelFont;
constinit RtArray<KeyRecord> Keys;
constinit RtArray<DialogButton> DialogButtons;
constinit double MoveDelayMs = 175;

void InitWksGlobals() {
    TouchEnabled = 0;
    KeyCodeNone = KeyCodeVolBoth = KeyCodeVolUp = KeyCodeVolDown = 0;
    KeyCodeSelect = KeyCodeStart = KeyCodeR = KeyCodeL = KeyCodeY = KeyCodeX = 0;
    KeyCodeB = KeyCodeA = KeyCodeRight = KeyCodeLeft = KeyCodeDown = KeyCodeUp = 0;
    KeyCodeStickClick = 0;
    KeyStates = RtArray<KeyState>{};
    KeyWasDown = RtArray<double>{};
    ScreenSaveSlot = 100;
    PixelFont = RtArray<double>{};
    Keys = RtArray<KeyRecord>{};
    DialogButtons = RtArray<DialogButton>{};
    MoveDelayMs = 175;
    TouchButton1 = 0;
    TouchButton2 = 0;
}

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

double WksInit(double touch) {
    if (touch != 0) {
        TouchEnabled = 1;
        SetPointerFlag(1);
    } else {
        TouchEnabled = 0;
    }
    LoadPixelFont();
    SetKeyCodes();
    InitKeyboardLayout();
    return 0;
}

double SetKeyCodes() {
    KeyCodeNone = 0;
    KeyCodeVolBoth = ButtonCode::BothVolume;
    KeyCodeVolUp = ButtonCode::VolUp;
    KeyCodeVolDown = ButtonCode::VolDown;
    KeyCodeSelect = ButtonCode::Select;
    KeyCodeStart = ButtonCode::Start;
    KeyCodeR = ButtonCode::R;
    KeyCodeL = ButtonCode::L;
    KeyCodeY = ButtonCode::Y;
    KeyCodeX = ButtonCode::X;
    KeyCodeB = ButtonCode::B;
    KeyCodeA = ButtonCode::A;
    KeyCodeRight = ButtonCode::Right;
    KeyCodeLeft = ButtonCode::Left;
    KeyCodeDown = ButtonCode::Down;
    KeyCodeUp = ButtonCode::Up;
    KeyCodeStickClick = ButtonCode::StickPush;
    return 0;
}

// ---------------------------------------------------------------------------
// Key states
// ---------------------------------------------------------------------------

double UpdateKeyStates() {
    for (double code = 0; code < KeyCodeCount; code += 1) {
        const bool down = IsButtonDown(code) != 0;
        double& was = ElementAt(KeyWasDown, code);
        KeyState& state = ElementAt(KeyStates, code);
        if (down) {
            state = (was != 0) ? KeyStateHeld : KeyStatePressed;
            was = 1;
        } else {
            state = (was != 0) ? KeyStateReleased : KeyStateUp;
            was = 0;
        }
    }
    return 0;
}

KeyState GetKeyState(double code) { return ElementAt(KeyStates, code); }

double ResetKeyStates() {
    for (double code = 0; code < KeyCodeCount; code += 1) ElementAt(KeyWasDown, code) = 0;
    for (double code = 0; code < KeyCodeCount; code += 1) ElementAt(KeyStates, code) = KeyStateUp;
    return 0;
}

// ---------------------------------------------------------------------------
// Waits: busy loops without a time-out, nothing drawn meanwhile
// ---------------------------------------------------------------------------

double WaitKeysReleased() {
    for (;;) {
        double count = 0;
        for (double code = 0; code < KeyCodeCount; code += 1)
            if (IsButtonDown(code) != 0) count += 1;
        if (count == 0) return 0;
    }
}

double WaitTouchRelease() {
    double x = 0, y = 0, pen = 0, second = 0;
    do {
        ReadTouch(x, y, pen, second);
    } while (pen != 0);
    return 0;
}

double DelayMs(double ms) {
    const double start = ElapsedMs();
    while (ms > ElapsedMs() - start) {
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Touch hit test, saved screen, constants
// ---------------------------------------------------------------------------

// The pen counts as a 2 x 2 box, so the sensitive area reaches 2 pixels past
// the target's left and top edges.
double PointInBox(double px, double py, double bx, double by, double bw, double bh) {
    return BoxesOverlap(px, py, 2, 2, bx, by, bw, bh) == 1 ? 1 : 0;
}

double SaveScreen() {
    CaptureScreenToSprite(ScreenSaveSlot, 0, 0, ScreenW, ScreenH);
    return 0;
}

double RestoreScreen() {
    BlitSprite(ScreenSaveSlot, 0, 0);
    return 0;
}

double FalseValue() { return 0; }
double TrueValue() { return 1; }
