// start_test.cpp - what StartRuntime leaves behind, and the end of the program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <string>

#include "runtime/headless.h"
#include "runtime/runtime.h"
#include "support/files.h"

namespace {

// StartRuntime may move the working folder: each test goes back at its end.
class StartTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        // The settings are global, and the pointer test changes them; each test starts again from
        // the defaults.
        RuntimeSettings = RuntimeSettingsRecord{};
    }
    void Start() {
        char buffer[256] = "plv ";
        StartRuntime(0, 0, buffer, 0, "GP2X_PLV");
    }
    // As a fixture member it outlives the test body and is destroyed even when an ASSERT returns
    // early.
    plv_test::WorkingFolder stay_;
};

TEST_F(StartTest, PresentsOneLoadingFrameCentred) {
    Start();
    ASSERT_EQ(HeadlessFrameCount(), 1);
    // The bounds start inside out, so the first lit pixel sets all four of them.
    int left = ScreenW, right = -1, top = ScreenH, bottom = -1, lit = 0;
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x) {
            if (HeadlessPixel(x, y) == 0) continue;
            ++lit;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    // A line of text, not a blot: ten characters wide, one high.
    ASSERT_GT(lit, 100);
    EXPECT_LT(lit, 2000);
    EXPECT_GT(right - left, 80);
    EXPECT_LT(bottom - top, 30);
    // Compares the left margin with the right one: text in columns 115 to 204 has 115 free columns
    // on the left and 319 - 204 = 115 on the right.
    EXPECT_NEAR(left, ScreenW - 1 - right, 2);
    EXPECT_NEAR(top, ScreenH - 1 - bottom, 4);
    // The picture of "Loading..." never changes between start-ups.
    std::vector<uint16_t> first(HeadlessPresentedFrame(), HeadlessPresentedFrame() + ScreenW * ScreenH);
    HeadlessReset();
    FillBox(0, 0, 320, 240, 255);   // whatever was drawn before does not show
    Start();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), HeadlessPresentedFrame()));
}

TEST_F(StartTest, ClockStartsAtZeroAfterTheLoadingFrame) {
    Start();
    double atStart = ElapsedMs();
    EXPECT_GE(atStart, 0);
    EXPECT_LT(atStart, 0.1);
    // The headless clock still counts the loading frame, while ElapsedMs starts after it, so the
    // two differ by about one frame of 33.3 ms.
    EXPECT_GT(HeadlessNowMs(), 30);   // the loading frame took its period
    PresentFrame();
    EXPECT_NEAR(ElapsedMs(), 1000.0 / 30, 0.1);
}

TEST_F(StartTest, PointerFlagIsOneMinusPointerOff) {
    struct Case {
        int32_t PointerOff;
        double Flag;
    };
    const Case cases[] = {{1, 0}, {0, 1}};
    for (const Case& c : cases) {
        HeadlessReset();
        RuntimeSettings.PointerOff = c.PointerOff;
        // 7 is neither expected result, so a start that left the flag alone would fail both cases.
        SetPointerFlag(7);
        Start();
        EXPECT_EQ(PointerFlag(), c.Flag) << "PointerOff " << c.PointerOff;
    }
}

TEST_F(StartTest, OpensTheDisplayAndEndProgramClosesIt) {
    EXPECT_FALSE(HeadlessDisplayOpen());
    Start();
    EXPECT_TRUE(HeadlessDisplayOpen());
    // Set before the end so that the exception has a code to carry out.
    SetRuntimeError(3);
    try {
        EndProgram();
        // Reached only if EndProgram returns; the expected way out is the ProgramEnded exception.
        FAIL() << "EndProgram returned";
    } catch (const ProgramEnded& e) {
        EXPECT_EQ(e.ErrorCode, 3);
    }
    EXPECT_FALSE(HeadlessDisplayOpen());
    // The error code is shared by the whole process and would otherwise still be 3 in later tests.
    ClearRuntimeError();
}

TEST_F(StartTest, WorkingFolderOnlyChangesWhenAsked) {
    Start();
    char now[PATH_MAX];
    ASSERT_NE(getcwd(now, sizeof now), nullptr);
    EXPECT_EQ(now, stay_.Previous);

    std::string target = testing::TempDir();
    HeadlessReset();
    HeadlessSetProgramFolder(target);
    Start();
    ASSERT_NE(getcwd(now, sizeof now), nullptr);
    char want[PATH_MAX];
    // getcwd reports a path without symbolic links or a trailing slash, so the target is resolved
    // the same way before the two are compared.
    ASSERT_NE(realpath(target.c_str(), want), nullptr);
    EXPECT_STREQ(now, want);
}

TEST_F(StartTest, RandomNumbersAreSeededFromTheClock) {
    auto draw = [this] {
        HeadlessReset();
        Start();
        std::vector<double> v;
        // Four draws from a wide range make an accidental match between two differently seeded
        // runs very unlikely.
        for (int i = 0; i < 4; ++i) v.push_back(RandomUpTo(1000000));
        return v;
    };
    std::vector<double> a = draw();
    // Lets at least 2 ms of real time pass, so that a clock read in milliseconds gives another
    // seed.
    usleep(2000);
    std::vector<double> b = draw();
    EXPECT_NE(a, b);
}

}  // namespace
