// input_latch.h - which presses the backends report, the same rule for both.
//
// A button or the pen that goes down and up again between two reads of it is
// still reported as down by the next read, once: a quick tap between the
// reads of a frame loop is not lost, nor one in the longer frames of the miss
// animation. That holds only while the program keeps reading that input. A
// frame presented with no read of it since the frame before means nothing is
// looking at it (the dive animation, or any wait that shows frames and reads
// nothing): a press still kept then is dropped, and a press made and released
// from then until the next read is not kept at all. Whatever is down at a
// read is reported down.
//
// The desktop feeds its keyboard and mouse events through these, the headless
// backend its scripted steps, so the tests see what the desktop does.
#pragma once

#include <cstdint>

struct InputLatch {
    uint8_t Down = 0;      // down now
    uint8_t Pressed = 0;   // went down since the last read
    long LastRead = -1;    // frames shown at the last read; -1 before any
};

inline void LatchSet(InputLatch& in, bool down) {
    if (down && !in.Down) in.Pressed = 1;
    in.Down = down ? 1 : 0;
}

// framesShown: the frames presented so far. A press kept since the last read
// still counts when that read came after the frame before the latest one at
// the earliest: otherwise a whole frame went by without a read of this input,
// and whatever was pressed and let go before or since is dropped.
inline int LatchRead(InputLatch& in, long framesShown) {
    const bool recent = framesShown - in.LastRead <= 1;
    const int down = in.Down | (in.Pressed & recent);
    in.Pressed = 0;
    in.LastRead = framesShown;
    return down;
}

// The pen, with where it is and where it last touched: a tap that is kept is
// reported where it was made, wherever the pointer went after it.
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

inline int LatchPenRead(PenLatch& pen, long framesShown, double& x, double& y) {
    const bool tapOnly = !pen.Touch.Down && pen.Touch.Pressed;
    x = tapOnly ? pen.TouchX : pen.X;
    y = tapOnly ? pen.TouchY : pen.Y;
    return LatchRead(pen.Touch, framesShown);
}
