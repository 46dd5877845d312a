// input_rule_cases.h - which presses a read reports, as a table of input and
// reads that runs on both backends: headless (input_rule_test.cpp, through
// the script's setters) and on the desktop (desktop_input_rule.cpp, through
// real SDL key and mouse events). Each case starts with nothing down and
// nothing kept.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend.h"
#include "runtime/buttons.h"
#include "runtime/runtime.h"

namespace input_rule {

using namespace ButtonCode;

enum class Do {
    KeyDown,   // a key that sends Code goes down
    KeyUp,
    PenDown,   // at X, Y
    PenUp,     // at X, Y
    PenMove,   // to X, Y
    Read,      // IsButtonDown(Code) must be Want
    ReadPen,   // ReadTouch must be Want, and at X, Y when down
    ReadChord, // the frame's VOL+ with VOL- reading must be Want
    Frames,    // Code frames presented, 100 ms apart, with no read but the
               // frame's own (the volume chord)
};

struct Step {
    Do What;
    int Code = 0;
    double X = 0, Y = 0;
    double Want = 0;
};

inline Step Down(int code) { return {Do::KeyDown, code}; }
inline Step Up(int code) { return {Do::KeyUp, code}; }
inline Step Touch(double x, double y) { return {Do::PenDown, 0, x, y}; }
inline Step Lift(double x, double y) { return {Do::PenUp, 0, x, y}; }
inline Step Drag(double x, double y) { return {Do::PenMove, 0, x, y}; }
inline Step Reads(int code, double want) { return {Do::Read, code, 0, 0, want}; }
inline Step PenReads(double want, double x = 0, double y = 0) { return {Do::ReadPen, 0, x, y, want}; }
inline Step ChordReads(double want) { return {Do::ReadChord, 0, 0, 0, want}; }
inline Step FramesUnread(int n) { return {Do::Frames, n}; }

struct Case {
    const char* How;
    std::vector<Step> Steps;
};

// The input side of a backend: how a test makes a key or the pen move, and
// how it waits for the backend to have taken in what it made.
struct Injector {
    void (*Key)(int code, bool down);
    void (*Pen)(bool down, double x, double y);
    void (*Move)(double x, double y);
    void (*Settle)();
};

inline const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"a tap between two reads is read once",
         {Reads(B, 0), Down(B), Up(B), Reads(B, 1), Reads(B, 0), Reads(B, 0)}},
        {"a tap is read once however late the next read comes",
         {Reads(B, 0), Down(B), Up(B), FramesUnread(9), Reads(B, 1), Reads(B, 0)}},
        {"a held button reads down at every read",
         {Down(B), Reads(B, 1), Reads(B, 1), FramesUnread(2), Reads(B, 1), Up(B), Reads(B, 0), Reads(B, 0)}},
        {"a release and a new press between two reads read as a release, then a press",
         {Down(B), Reads(B, 1), Up(B), Down(B), Reads(B, 0), Reads(B, 1), Reads(B, 1), Up(B), Reads(B, 0)}},
        {"a release and a tap between two reads read as a release, a press and a release",
         {Down(B), Reads(B, 1), Up(B), Down(B), Up(B), Reads(B, 0), Reads(B, 1), Reads(B, 0)}},
        {"a tap read after it was let go, then another tap: both are read",
         {Down(B), Up(B), Reads(B, 1), Down(B), Up(B), Reads(B, 0), Reads(B, 1), Reads(B, 0)}},
        {"two taps before any read count as one press",
         {Down(B), Up(B), Down(B), Up(B), Reads(B, 1), Reads(B, 0), Reads(B, 0)}},
        {"a tap and then a hold before any read count as the hold",
         {Down(B), Up(B), Down(B), Reads(B, 1), Reads(B, 1), Up(B), Reads(B, 0)}},
        {"B's second key tapped right after its first is let go reads as a new press",
         {Down(B), Reads(B, 1), Up(B), Down(BSecond), Up(BSecond), Reads(B, 0), Reads(B, 1), Reads(B, 0)}},
        {"B's two keys held in turn without a gap are one hold",
         {Down(B), Reads(B, 1), Down(BSecond), Up(B), Reads(B, 1), Reads(BSecond, 1), Up(BSecond),
          Reads(B, 0), Reads(BSecond, 0)}},
        {"each code of a button reads every press, whatever the other code read",
         {Down(BSecond), Up(BSecond), Reads(B, 1), Reads(BSecond, 1), Reads(B, 0), Reads(BSecond, 0)}},
        {"the volume chord tapped between two frames is read once",
         {ChordReads(0), Down(VolUp), Down(VolDown), Up(VolUp), Up(VolDown), ChordReads(1), ChordReads(0)}},
        {"the volume chord is read even after the buttons' own reads took their presses",
         {Down(VolUp), Down(VolDown), Up(VolDown), Up(VolUp), Reads(VolUp, 1), Reads(VolDown, 1),
          Reads(BothVolume, 1), ChordReads(1), ChordReads(0)}},
        {"VOL- and VOL+ tapped one after the other are no chord",
         {Down(VolDown), Up(VolDown), Down(VolUp), Up(VolUp), ChordReads(0), Reads(VolDown, 1), Reads(VolUp, 1),
          Reads(BothVolume, 0)}},
        {"the volume chord held reads down until either button is let go",
         {Down(VolDown), ChordReads(0), Down(VolUp), ChordReads(1), ChordReads(1), Up(VolDown), ChordReads(0)}},
        {"a pen tap is read once, where it touched",
         {PenReads(0), Touch(40, 50), Lift(40, 50), Drag(250, 10), PenReads(1, 40, 50), PenReads(0)}},
        {"a pen tap is read once however late the next read comes",
         {PenReads(0), Touch(40, 50), Lift(40, 50), FramesUnread(9), PenReads(1, 40, 50), PenReads(0)}},
        {"a held pen follows a drag",
         {Touch(10, 20), PenReads(1, 10, 20), Drag(100, 120), PenReads(1, 100, 120), Drag(300, 200),
          Drag(200, 150), PenReads(1, 200, 150), Lift(200, 150), PenReads(0)}},
        {"a held pen lifted and put down again between two reads reads as lifted, then touching",
         {Touch(10, 20), PenReads(1, 10, 20), Lift(10, 20), Touch(150, 160), PenReads(0), PenReads(1, 150, 160),
          PenReads(1, 150, 160), Lift(150, 160), PenReads(0)}},
        {"a pen held, lifted and tapped again between two reads reads lifted, touching, lifted",
         {Touch(10, 20), PenReads(1, 10, 20), Lift(10, 20), Touch(60, 70), Lift(60, 70), Drag(0, 0), PenReads(0),
          PenReads(1, 60, 70), PenReads(0)}},
        {"a pen tapped and then held before any read is the hold",
         {Touch(10, 20), Lift(10, 20), Touch(60, 70), PenReads(1, 60, 70), PenReads(1, 60, 70), Lift(60, 70),
          PenReads(0)}},
    };
    return cases;
}

// Brings every key and the pen up and reads until nothing is kept.
inline void StartClean(const Injector& in) {
    for (int code : {int(B), int(BSecond), int(VolDown), int(VolUp)}) in.Key(code, false);
    in.Pen(false, 0, 0);
    in.Settle();
    for (int k = 0; k < 3; ++k) {
        for (int code : {int(B), int(BSecond), int(VolDown), int(VolUp), int(BothVolume)}) IsButtonDown(code);
        BackendVolumeChordDown();
        double x, y, pen, second;
        ReadTouch(x, y, pen, second);
    }
}

inline void RunCase(const Injector& in, const Case& c) {
    SCOPED_TRACE(c.How);
    StartClean(in);
    int n = 0;
    for (const Step& s : c.Steps) {
        SCOPED_TRACE(testing::Message() << "step " << ++n);
        switch (s.What) {
            case Do::KeyDown:
            case Do::KeyUp: in.Key(s.Code, s.What == Do::KeyDown); break;
            case Do::PenDown:
            case Do::PenUp: in.Pen(s.What == Do::PenDown, s.X, s.Y); break;
            case Do::PenMove: in.Move(s.X, s.Y); break;
            case Do::Read:
                in.Settle();
                EXPECT_EQ(IsButtonDown(s.Code), s.Want) << "code " << s.Code;
                break;
            case Do::ReadPen: {
                in.Settle();
                double x = -1, y = -1, pen = -1, second = -1;
                ReadTouch(x, y, pen, second);
                EXPECT_EQ(pen, s.Want);
                if (s.Want == 1) {
                    EXPECT_EQ(x, s.X);
                    EXPECT_EQ(y, s.Y);
                }
                break;
            }
            case Do::ReadChord:
                in.Settle();
                EXPECT_EQ(BackendVolumeChordDown(), s.Want);
                break;
            case Do::Frames:
                in.Settle();
                for (int k = 0; k < s.Code; ++k) {
                    // As the dive does: a frame, then a wait on the clock alone.
                    PresentFrame();
                    const double start = ElapsedMs();
                    while (ElapsedMs() - start < 100) {
                    }
                }
                break;
        }
    }
}

}  // namespace input_rule
