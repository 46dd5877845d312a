// headless_test.cpp - the scripted input timeline, frame readback, output and
// the guard against a hanging test.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/buttons.h"
#include "runtime/headless.h"
#include "runtime/runtime.h"
#include "runtime_internal.h"
#include "support/pictures.h"

namespace {

const double Period = 1000.0 / 30;

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        RuntimeSettings = RuntimeSettingsRecord{};
    }
};

TEST_F(HeadlessTest, ScriptMovesOnDuringAWaitThatPresentsNoFrame) {
    HeadlessQueue({{32}, 0, 0, 0, 50});
    HeadlessQueue({{30}, 0, 0, 0, 20});
    ASSERT_EQ(IsButtonDown(32), 1);
    while (IsButtonDown(32)) {
    }
    EXPECT_GE(HeadlessNowMs(), 50 - 0.01);
    EXPECT_LT(HeadlessNowMs(), 50.1);
    EXPECT_EQ(IsButtonDown(30), 1);
    // a wait for every button to be released
    while (IsButtonDown(30) || IsButtonDown(32)) {
    }
    EXPECT_NEAR(HeadlessNowMs(), 70, 0.1);
    EXPECT_EQ(HeadlessFrameCount(), 0);
}

TEST_F(HeadlessTest, PenLiftWaitEnds) {
    HeadlessQueue({{}, 1, 40, 50, 25});
    double x, y, pen = 1, second;
    ReadTouch(x, y, pen, second);
    EXPECT_EQ(pen, 1);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
    while (pen) ReadTouch(x, y, pen, second);
    EXPECT_NEAR(HeadlessNowMs(), 25, 0.1);
}

// What the game sees at the start of each frame, as UpdateKeyStates would.
std::vector<double> HeldPerFrame(int frames, double code) {
    std::vector<double> seen;
    for (int i = 0; i < frames; ++i) {
        seen.push_back(IsButtonDown(code));
        for (int k = 0; k < 300; ++k) IsButtonDown(k);   // a frame's worth of polls
        PresentFrame();
    }
    return seen;
}

TEST_F(HeadlessTest, WholeFrameStepsLineUpWithFrames) {
    PresentFrame();
    for (int k = 0; k < 100; ++k) IsButtonDown(k);   // polls inside the frame
    HeadlessHoldFrames(2, {32});
    HeadlessHoldFrames(1);
    HeadlessHoldFrames(1, {32});
    EXPECT_EQ(HeldPerFrame(6, 32), (std::vector<double>{1, 1, 0, 1, 0, 0}));
}

TEST_F(HeadlessTest, StepsQueuedFromTheFrameHookStartAtOnce) {
    double queuedAt = -1;
    HeadlessOnFrame([&](long frame) {
        if (frame != 2) return;
        queuedAt = HeadlessNowMs();
        HeadlessHoldFrames(2, {45});
    });
    // the frame being shown has read its input: the next two frames see it
    EXPECT_EQ(HeldPerFrame(6, 32), (std::vector<double>{0, 0, 1, 1, 0, 0}));

    // and it is let go exactly two periods after it was queued
    HeadlessReset();
    HeadlessOnFrame([&](long frame) {
        if (frame != 1) return;
        queuedAt = HeadlessNowMs();
        HeadlessHoldFrames(2, {32});
    });
    for (int k = 0; k < 100; ++k) IsButtonDown(k);
    PresentFrame();
    while (IsButtonDown(32)) {
    }
    EXPECT_NEAR(HeadlessNowMs(), queuedAt + 2 * Period, 0.02);
}

TEST_F(HeadlessTest, SetButtonHoldsUntilTheNextStepBegins) {
    HeadlessQueue({{30}, 0, 0, 0, 10});
    HeadlessQueue({{}, 0, 0, 0, 10});
    HeadlessSetButton(57, true);
    EXPECT_EQ(IsButtonDown(57), 1);
    EXPECT_EQ(IsButtonDown(30), 1);
    while (ElapsedMs() < 10) {
    }
    EXPECT_EQ(IsButtonDown(57), 0);
    EXPECT_EQ(IsButtonDown(30), 0);
    // after the script, what is set stays set
    while (ElapsedMs() < 21) {
    }
    HeadlessSetButton(57, true);
    while (ElapsedMs() < 100) {
    }
    EXPECT_EQ(IsButtonDown(57), 1);
}

// ---------------------------------------------------------------------------
// Which presses are reported
// ---------------------------------------------------------------------------

// One stretch of a program's input handling: read the input (as a frame's
// UpdateKeyStates or ReadTouch does), present a frame, or wait on the clock
// alone (as DelayMs does).
enum class Act { Read, Frame, Wait };
struct Action {
    Act What;
    double Ms = 0;
};

// The readings of the B button or of the pen over a run of actions; a pen
// reading that is down also notes where.
struct Readings {
    std::vector<double> Down;
    std::vector<double> Times;
    double X = -1, Y = -1;
};

Readings Perform(const std::vector<Action>& actions, bool pen) {
    Readings r;
    for (const Action& a : actions) {
        if (a.What == Act::Frame) {
            PresentFrame();
        } else if (a.What == Act::Wait) {
            const double start = ElapsedMs();
            while (ElapsedMs() - start < a.Ms) {
            }
        } else if (pen) {
            r.Times.push_back(HeadlessNowMs());
            double x, y, down, second;
            ReadTouch(x, y, down, second);
            r.Down.push_back(down);
            if (down == 1) {
                r.X = x;
                r.Y = y;
            }
        } else {
            r.Times.push_back(HeadlessNowMs());
            r.Down.push_back(IsButtonDown(ButtonCode::B));
        }
    }
    return r;
}

int Count(const std::vector<double>& v, double value) {
    int n = 0;
    for (double d : v) n += d == value;
    return n;
}

// A tap of 25 ms, starting `at` ms after the start of the run, then a
// different place for the pointer: B, or the pen at (40, 50).
void QueueTap(double at, bool pen) {
    HeadlessQueue({{}, 0, 200, 200, at});
    if (pen)
        HeadlessQueue({{}, 1, 40, 50, 25});
    else
        HeadlessQueue({{ButtonCode::B}, 0, 0, 0, 25});
    HeadlessQueue({{}, 0, 250, 10, 1});
}

// In a frame loop that reads the input every frame, a tap between two reads
// is seen once, by the next read, wherever the frame's time goes: at any
// moment of an ordinary frame and of a miss frame (100 ms more on the clock).
TEST_F(HeadlessTest, ATapBetweenTwoReadsOfAFrameLoopIsSeenOnce) {
    struct Loop {
        const char* How;
        double WaitMs;   // in each frame, after the read
    };
    const Loop loops[] = {{"ordinary frames", 0}, {"frames of the miss animation", 100}};
    for (const Loop& loop : loops)
        for (bool pen : {false, true})
            for (double at = 1; at < 150; at += 3.5) {
                SCOPED_TRACE(testing::Message() << loop.How << (pen ? ", pen" : ", B") << ", tap at " << at);
                HeadlessReset();
                PresentFrame();
                HeadlessReset();   // the clock at 0 right after a frame
                QueueTap(at, pen);
                std::vector<Action> actions;
                for (int frame = 0; frame < 8; ++frame) {
                    actions.push_back({Act::Read});
                    if (loop.WaitMs > 0) actions.push_back({Act::Wait, loop.WaitMs});
                    actions.push_back({Act::Frame});
                }
                const Readings r = Perform(actions, pen);
                EXPECT_EQ(Count(r.Down, 1), 1);
                if (pen) {
                    EXPECT_EQ(r.X, 40);
                    EXPECT_EQ(r.Y, 50);
                }
            }
}

// While frames are presented without a read (the dive animation: a frame,
// then 200 ms on the clock, nine times), a tap made at any moment is kept for
// the next read, however late it comes, and read once, where it was made; a
// press still held at the first read is down.
TEST_F(HeadlessTest, APressMadeWhileFramesGoByUnreadIsReportedAtTheNextRead) {
    std::vector<Action> dive{{Act::Read}, {Act::Frame}};   // the last frame that reads
    for (int step = 0; step < 9; ++step) {
        dive.push_back({Act::Frame});
        dive.push_back({Act::Wait, 200});
    }
    for (int frame = 0; frame < 3; ++frame) {
        dive.push_back({Act::Read});
        dive.push_back({Act::Wait, 40});
        dive.push_back({Act::Frame});
    }
    const double nextRead = Perform(dive, false).Times.at(1);
    ASSERT_GT(nextRead, 9 * 200);
    for (bool pen : {false, true}) {
        // From right after the last read to the last moment before the next.
        for (double at = 1; at + 25 < nextRead; at += 37) {
            SCOPED_TRACE(testing::Message() << (pen ? "pen" : "B") << ", tap at " << at);
            HeadlessReset();
            QueueTap(at, pen);
            const Readings r = Perform(dive, pen);
            EXPECT_EQ(r.Down, (std::vector<double>{0, 1, 0, 0}));
            if (pen) {
                EXPECT_EQ(r.X, 40);
                EXPECT_EQ(r.Y, 50);
            }
        }
        SCOPED_TRACE(pen ? "pen held" : "B held");
        HeadlessReset();
        HeadlessQueue({{}, 0, 0, 0, 1000});
        HeadlessQueue({{pen ? 0 : ButtonCode::B}, pen ? 1 : 0, 40, 50, nextRead + 10 - 1000});
        const Readings r = Perform(dive, pen);
        EXPECT_EQ(r.Down, (std::vector<double>{0, 1, 0, 0}));
    }
}

TEST_F(HeadlessTest, HookSeesEveryFrameInOrder) {
    std::vector<long> seen;
    std::vector<double> corner;
    HeadlessOnFrame([&](long frame) {
        seen.push_back(frame);
        corner.push_back(HeadlessPixel(0, 0));
    });
    for (int i = 0; i < 3; ++i) {
        PlotPixel(0, 0, i == 1 ? 255 : 16777215);
        PresentFrame();
    }
    EXPECT_EQ(seen, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(corner, (std::vector<double>{Rgb565ToColour(ColourToRgb565(16777215)),
                                           Rgb565ToColour(ColourToRgb565(255)),
                                           Rgb565ToColour(ColourToRgb565(16777215))}));
    EXPECT_EQ(HeadlessFrameCount(), 3);
}

TEST_F(HeadlessTest, TimeLimitStopsAHangingWait) {
    HeadlessSetTimeLimitMs(2000);
    HeadlessSetButton(32, true);
    EXPECT_THROW(
        while (IsButtonDown(32)) {}, HeadlessTimeout);
    EXPECT_GT(HeadlessNowMs(), 2000);
    EXPECT_LT(HeadlessNowMs(), 2001);

    HeadlessReset();
    HeadlessSetTimeLimitMs(990);
    long frames = 0;
    EXPECT_THROW(
        for (;;) {
            PresentFrame();
            ++frames;
        },
        HeadlessTimeout);
    EXPECT_EQ(frames, 29);   // the 30th frame's deadline, 1000 ms, lies past it
}

TEST_F(HeadlessTest, SavedFrameReadsBackPixelForPixel) {
    for (int x = 0; x < ScreenW; ++x)
        for (int y = 0; y < ScreenH; ++y) PlotPixel(x, y, (x * 3) + 256 * (y & 255) + 65536 * ((x ^ y) & 255));
    PresentFrame();
    std::string path = testing::TempDir() + "headless_frame.png";
    ASSERT_TRUE(HeadlessSaveFramePng(path));

    plv_test::PngImage image;
    ASSERT_TRUE(plv_test::ReadPng(path, image));
    std::remove(path.c_str());
    ASSERT_EQ(image.W, 320);
    ASSERT_EQ(image.H, 240);
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x) {
            const uint8_t* p = &image.Rgba[(y * ScreenW + x) * 4];
            ASSERT_EQ(p[0] + 256.0 * p[1] + 65536.0 * p[2], HeadlessPixel(x, y)) << x << "," << y;
        }
    EXPECT_FALSE(HeadlessSaveFramePng("/nonexistent-folder/x.png"));
}

TEST_F(HeadlessTest, OutputIsCollected) {
    RuntimePrint("LOADSPRITE: failed to open file: %s\n", "grafica/x.png");
    RuntimePrint("%d%s", 7, "");
    EXPECT_EQ(HeadlessOutput(), "LOADSPRITE: failed to open file: grafica/x.png\n7");
    std::string longText(3000, 'w');
    HeadlessClearOutput();
    RuntimePrint("<%s>", longText.c_str());
    EXPECT_EQ(HeadlessOutput(), "<" + longText + ">");
}

TEST_F(HeadlessTest, ResetStartsAfresh) {
    HeadlessHoldFrames(5, {32}, 1, 30, 40);
    RuntimePrint("x");
    PresentFrame();
    PresentFrame();
    HeadlessOnFrame([](long) { ADD_FAILURE() << "hook survived the reset"; });
    HeadlessSetHasTouch(false);
    HeadlessSetTimeLimitMs(1);

    HeadlessReset();
    EXPECT_EQ(HeadlessNowMs(), 0);
    EXPECT_EQ(HeadlessFrameCount(), 0);
    EXPECT_EQ(HeadlessOutput(), "");
    EXPECT_EQ(HeadlessPixel(0, 0), 0);
    EXPECT_EQ(IsButtonDown(32), 0);
    double x, y, pen, second;
    ReadTouch(x, y, pen, second);
    EXPECT_EQ(pen, 0);
    EXPECT_EQ(x, 0);
    PresentFrame();   // neither the old hook nor the old limit
    EXPECT_NEAR(HeadlessNowMs(), Period, 1e-9);
    EXPECT_NEAR(ElapsedMs(), Period, 0.1);
}

}  // namespace
