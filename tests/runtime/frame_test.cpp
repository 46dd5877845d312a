// frame_test.cpp - frame pacing, the volume chord and the shown frame.
#include <gtest/gtest.h>

#include "runtime/headless.h"
#include "runtime/runtime.h"

namespace {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        RuntimeSettings = RuntimeSettingsRecord{};
        ClearRuntimeError();
    }
};

// Busy-waits like the game does, on the clock alone.
void WorkFor(double ms) {
    double start = ElapsedMs();
    while (ElapsedMs() - start < ms) {
    }
}

TEST_F(FrameTest, DeadlinesFollowOnePeriodAndSkipMissedOnes) {
    // A frame that ends late is shown and returns at once; the deadlines it
    // missed are skipped, so the frame after it gets a whole period.
    constexpr double AtOnce = -1;
    struct Case {
        int Fps;
        double WorkMs;        // time spent drawing the second frame
        double SecondEndMs;   // when the second PresentFrame returns
        double ThirdEndMs;    // an idle frame right after it
    };
    const double p = 1000.0 / 30;
    const Case cases[] = {
        {30, 0, 2 * p, 3 * p},
        {30, 20, 2 * p, 3 * p},
        {30, 40, AtOnce, 3 * p},    // late: 2p is skipped
        {30, 70, AtOnce, 4 * p},    // two deadlines missed
        {30, 100, AtOnce, 5 * p},   // ends just past 4p
        {50, 30, AtOnce, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Fps << " fps, work " << c.WorkMs);
        HeadlessReset();
        RuntimeSettings.FramesPerSecond = c.Fps;
        double period = 1000.0 / c.Fps;
        PresentFrame();
        EXPECT_NEAR(HeadlessNowMs(), period, 1e-9);
        WorkFor(c.WorkMs);
        double called = HeadlessNowMs();
        PresentFrame();
        if (c.SecondEndMs == AtOnce) {
            EXPECT_NEAR(HeadlessNowMs(), called, 0.1);
        } else {
            EXPECT_NEAR(HeadlessNowMs(), c.SecondEndMs, 1e-9);
        }
        PresentFrame();
        EXPECT_NEAR(HeadlessNowMs(), c.ThirdEndMs, 1e-9);
    }
}

TEST_F(FrameTest, FramesThatRunLateAreNotHeldBackFurther) {
    // Ten frames of 40 ms each at 30 fps: every one misses its deadline by a
    // little and follows the last at once, instead of waiting for the next.
    PresentFrame();
    for (int i = 0; i < 10; ++i) {
        WorkFor(40);
        PresentFrame();
    }
    EXPECT_NEAR(HeadlessNowMs(), 1000.0 / 30 + 10 * 40, 1);
    EXPECT_EQ(HeadlessFrameCount(), 11);
}

TEST_F(FrameTest, ManyFramesKeepTheRateWithoutDrift) {
    for (int i = 0; i < 300; ++i) PresentFrame();
    EXPECT_NEAR(HeadlessNowMs(), 10000.0, 1e-6);
    EXPECT_EQ(HeadlessFrameCount(), 300);
}

TEST_F(FrameTest, ShowsTheBackBufferThenClearsIt) {
    FillBox(10, 20, 3, 2, 65535);
    PresentFrame();
    EXPECT_EQ(HeadlessPixel(10, 20), Rgb565ToColour(ColourToRgb565(65535)));
    EXPECT_EQ(HeadlessPixel(12, 21), Rgb565ToColour(ColourToRgb565(65535)));
    EXPECT_EQ(HeadlessPixel(13, 21), 0);
    for (int i = 0; i < ScreenW * ScreenH; ++i) ASSERT_EQ(BackBuffer()[i], 0) << i;
    PresentFrame();
    EXPECT_EQ(HeadlessPixel(10, 20), 0);
}

TEST_F(FrameTest, VolumeChordEndsTheProgramWithErrorZero) {
    struct Case {
        std::vector<int> Held;
        bool Ends;
    };
    const Case cases[] = {
        {{209, 201}, true},
        {{1}, true},   // both volume buttons by their own code
        {{209}, false},
        {{201}, false},
        {{209, 200}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << testing::PrintToString(c.Held));
        HeadlessReset();
        SetRuntimeError(9);
        for (int code : c.Held) HeadlessSetButton(code, true);
        bool ended = false;
        double code = -1;
        try {
            PresentFrame();
        } catch (const ProgramEnded& e) {
            ended = true;
            code = e.ErrorCode;
        }
        EXPECT_EQ(ended, c.Ends);
        if (c.Ends) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(LastRuntimeError(), 0);
            EXPECT_EQ(HeadlessFrameCount(), 0);   // the frame is never shown
        } else {
            EXPECT_EQ(LastRuntimeError(), 9);
            EXPECT_EQ(HeadlessFrameCount(), 1);
        }
    }
}

}  // namespace
