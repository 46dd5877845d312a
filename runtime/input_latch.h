// input_latch.h - which presses the backends report, the same rule for both.
//
// Every reader of a button or of the pen is told each press once, however
// long it takes to read again. A read reports, in this order:
//   1. the release of a press it has already reported, when that press has
//      been let go since (so a release followed by a new press reads as a
//      release and then a press, never as one long hold);
//   2. a press it has not reported yet, even one already let go (a quick tap
//      between two reads is seen once, by the next read);
//   3. otherwise, whether the input is down now.
// Two presses that both come before a read has reported the first count as
// one: a double tap quicker than the reads is one press, and a tap followed
// by a hold is the hold. Nothing is kept for longer than that, so a dialog
// that first waits to see the pen up is never answered by a touch made
// before it was shown (see the message box).
//
// Per console button: B is one button, whichever of its keys is down, and
// each key code that names a button reads it through a latch of its own, so
// that a frame's reads of one code never take a press from another code's
// reads. The volume chord has a latch of its own besides, for the frame's
// check (VOL+ with VOL−), which no other read takes a press from.
//
// The desktop feeds its keyboard and mouse events through these, the headless
// backend its scripted steps, so the tests see what the desktop does.
#pragma once

#include <cstdint>

#include "runtime/buttons.h"

struct InputLatch {
    uint8_t Down = 0;          // down now
    uint8_t Reported = 0;      // what the last read reported
    uint8_t PressKept = 0;     // a press no read has reported yet
    uint8_t ReleaseKept = 0;   // the release of a reported press, not reported yet
};

inline void LatchSet(InputLatch& in, bool down) {
    if (down == (in.Down != 0)) return;
    in.Down = down ? 1 : 0;
    if (down)
        in.PressKept = 1;
    else if (in.Reported && !in.PressKept)
        in.ReleaseKept = 1;
}

inline int LatchRead(InputLatch& in) {
    if (in.ReleaseKept) {
        in.ReleaseKept = 0;
        in.Reported = 0;
        return 0;
    }
    if (in.PressKept) {
        in.PressKept = 0;
        in.Reported = 1;
        // A tap already let go: its release is the next thing to report.
        if (!in.Down) in.ReleaseKept = 1;
        return 1;
    }
    in.Reported = in.Down;
    return in.Down;
}

// ---------------------------------------------------------------------------
// The console's buttons, from the key codes the keys send
// ---------------------------------------------------------------------------

// For each code, whether it names a console button, and the other code of
// the same button (itself when it has none). A code that names no button
// always reads as up. A volume button also reads as down while "both volume
// buttons" (code 1, held by a headless script) is held.
struct PartnerTable {
    bool Named[256] = {};
    uint8_t Of[256] = {};
    constexpr PartnerTable() {
        for (int code = 0; code < 256; ++code) Of[code] = static_cast<uint8_t>(code);
        for (const ConsoleButton& button : ConsoleButtons) {
            Of[button.Code] = button.SecondCode;
            Of[button.SecondCode] = button.Code;
            Named[button.Code] = Named[button.SecondCode] = true;
        }
        Named[ButtonCode::BothVolume] = true;
        Of[ButtonCode::VolDown] = ButtonCode::BothVolume;
        Of[ButtonCode::VolUp] = ButtonCode::BothVolume;
    }
};

inline constexpr PartnerTable PartnerCodes;

struct ButtonLatches {
    bool KeyDown[256] = {};    // by the code the key sends
    InputLatch Codes[256];     // what a read of each code reports
    InputLatch VolumeChord;    // VOL+ with VOL−, for the frame's own check
};

inline bool BothVolumeHeld(const ButtonLatches& b) {
    return b.KeyDown[ButtonCode::BothVolume] ||
           (b.KeyDown[ButtonCode::VolDown] && b.KeyDown[ButtonCode::VolUp]);
}

// Hands the keys' state on to every code's latch (call after changing
// KeyDown; one key or many).
inline void LatchButtons(ButtonLatches& b) {
    const bool both = BothVolumeHeld(b);
    for (int code = 0; code < 256; ++code)
        LatchSet(b.Codes[code], code == ButtonCode::BothVolume
                                    ? both
                                    : PartnerCodes.Named[code] &&
                                          (b.KeyDown[code] || b.KeyDown[PartnerCodes.Of[code]]));
    LatchSet(b.VolumeChord, both);
}

inline void LatchKey(ButtonLatches& b, int code, bool down) {
    b.KeyDown[code & 255] = down;
    LatchButtons(b);
}

inline void LatchReleaseAll(ButtonLatches& b) {
    for (bool& key : b.KeyDown) key = false;
    LatchButtons(b);
}

// ---------------------------------------------------------------------------
// The pen
// ---------------------------------------------------------------------------

// The pen, with where it is and where it last touched: a tap that is
// reported after it was lifted is reported where it was made, wherever the
// pointer went after it; a pen that is down is reported where it is now.
struct PenLatch {
    InputLatch Touch;
    double X = 0, Y = 0;
    double TouchX = 0, TouchY = 0;
};

inline void LatchPenMove(PenLatch& pen, double x, double y) {
    pen.X = x;
    pen.Y = y;
    if (pen.Touch.Down) {
        pen.TouchX = x;
        pen.TouchY = y;
    }
}

// Lifted where it left the screen, or put down where it touches it.
inline void LatchPenPlace(PenLatch& pen, bool down, double x, double y) {
    LatchSet(pen.Touch, down);
    pen.X = x;
    pen.Y = y;
    if (down) {
        pen.TouchX = x;
        pen.TouchY = y;
    }
}

inline int LatchPenRead(PenLatch& pen, double& x, double& y) {
    const int down = LatchRead(pen.Touch);
    const bool liftedTap = down && !pen.Touch.Down;
    x = liftedTap ? pen.TouchX : pen.X;
    y = liftedTap ? pen.TouchY : pen.Y;
    return down;
}
