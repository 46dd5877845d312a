// misc_test.cpp - random numbers, the box test, square roots, touch calibration.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "media_container.h"
#include "runtime/headless.h"
#include "runtime/runtime.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using namespace plv_test;

// The results are whole numbers from 0 to n cut to a whole number, and a negative n gives just 0.
// The seed is fixed, so a run either passes every time or fails every time.
TEST(RandomUpTo, StaysWithinZeroToNAndReachesBothEnds) {
    SeedRandom(12345);
    struct Case {
        double n;
        double top;   // largest value that may come
    };
    const Case cases[] = {{909, 909}, {1, 1}, {2.9, 2}, {0, 0}, {-5, 0}, {0.5, 0}};
    for (const Case& c : cases) {
        std::set<double> seen;
        // For n = 909 there are 910 possible values, so each is expected about 22 times in 20000
        // draws. Far fewer draws could miss a value by chance and fail the count below.
        for (int k = 0; k < 20000; ++k) {
            double r = RandomUpTo(c.n);
            ASSERT_GE(r, 0) << c.n;
            ASSERT_LE(r, c.top) << c.n;
            ASSERT_EQ(r, std::trunc(r)) << c.n;
            seen.insert(r);
        }
        // With all results whole and within 0..top, top + 1 different values means that none was
        // left out, both ends included.
        EXPECT_EQ(seen.size(), size_t(c.top + 1)) << c.n;
    }
}

// Ten values share 100000 draws, so 10000 of each are expected. A value drawn 10100 times adds 100
// * 100 / 10000 = 1 to chi.
TEST(RandomUpTo, EveryValueEquallyLikely) {
    SeedRandom(777);
    const int n = 9, draws = 100000;
    std::vector<int> counts(n + 1, 0);
    for (int k = 0; k < draws; ++k) counts[int(RandomUpTo(n))]++;
    // Chi-square with 9 degrees of freedom: 27.9 is the 0.1% point.
    double expected = double(draws) / (n + 1), chi = 0;
    for (int c : counts) chi += (c - expected) * (c - expected) / expected;
    EXPECT_LT(chi, 27.9);
}

TEST(RandomUpTo, SeedDecidesTheSequence) {
    // Seeds afresh on each call, so the 16 numbers depend on the seed alone and not on what was
    // drawn before.
    auto draw = [](uint32_t seed) {
        SeedRandom(seed);
        std::vector<double> v;
        for (int k = 0; k < 16; ++k) v.push_back(RandomUpTo(909));
        return v;
    };
    EXPECT_EQ(draw(1), draw(1));
    EXPECT_NE(draw(1), draw(2));
    // Seed 0 must have a sequence of its own and not share that of seed 1.
    EXPECT_NE(draw(0), draw(1));
}

TEST(BoxesOverlap, EdgesIncludedAndNegativeSizes) {
    struct Case {
        double x1, y1, w1, h1, x2, y2, w2, h2;
        double want;
    };
    // A box covers x to x + w with both ends counted, and a negative size reaches back from x: 10
    // with -5 covers 5..10. In the key rows, 98 + 2 = 100 just meets the left edge, and 100 + 16 =
    // 116 is the last x that hits.
    const Case cases[] = {
        {0, 0, 10, 10, 5, 5, 10, 10, 1},
        {0, 0, 10, 10, 10, 10, 5, 5, 1},     // corners touch
        {0, 0, 10, 10, 11, 0, 5, 5, 0},
        {0, 0, 10, 10, 0, 11, 5, 5, 0},
        {0, 0, 10, 10, 2, 2, 2, 2, 1},       // one inside the other
        {10, 10, -10, -10, 0, 0, 0, 0, 1},   // spans 0..10 both ways
        {10, 10, -5, -5, 0, 0, 4, 4, 0},     // 5..10 against 0..4
        {10, 10, -5, -5, 0, 0, 5, 5, 1},
        {5, 5, 0, 0, 5, 5, 0, 0, 1},         // two points on one spot
        // The touch hit test: a 2 x 2 box at the point against a 16 x 18 key.
        {98, 50, 2, 2, 100, 50, 16, 18, 1},  // 2 to the left still hits
        {97, 50, 2, 2, 100, 50, 16, 18, 0},
        {116, 68, 2, 2, 100, 50, 16, 18, 1}, // right and bottom edges included
        {117, 50, 2, 2, 100, 50, 16, 18, 0},
        {100, 69, 2, 2, 100, 50, 16, 18, 0},
        {97.9, 50, 2, 2, 100, 50, 16, 18, 0},   // 99.9 stops short of 100
        {98, 50, 2, 2, 100, 50, 16, 18, 1},
        {116.1, 50, 2, 2, 100, 50, 16, 18, 0},  // fractions count: past 116
        {100, 68.1, 2, 2, 100, 50, 16, 18, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoxesOverlap(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2), c.want)
            << c.x1 << "," << c.y1 << " " << c.w1 << "x" << c.h1 << " / " << c.x2 << "," << c.y2
            << " " << c.w2 << "x" << c.h2;
        // The test is symmetric.
        EXPECT_EQ(BoxesOverlap(c.x2, c.y2, c.w2, c.h2, c.x1, c.y1, c.w1, c.h1), c.want);
    }
}

TEST(SquareRoot, OfNonNegativeNumbers) {
    struct Case {
        double n, root;
    };
    // A negative number gives 0, not the NaN that std::sqrt would return.
    const Case cases[] = {{0, 0}, {1, 1}, {4, 2}, {2, std::sqrt(2.0)}, {0.25, 0.5}, {1e10, 1e5}, {-4, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(SquareRoot(c.n), c.root) << c.n;
}

// Gives the tests a scratch folder in which a calibration file can be written or left out.
class PointerCalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so nothing is written under an
        // empty folder path.
        ASSERT_FALSE(Dir.empty());
    }
    // The name is the same on each call, so a new text replaces the one before it.
    std::string Write(const std::string& text) {
        const std::string path = Folder.File("pointercal");
        WriteFileBytes(path, text);
        return path;
    }
    // Must stay declared before Dir: members are initialised in the order of declaration, and Dir
    // copies Folder.Path.
    ScratchFolder Folder{"pointercal"};
    const std::string Dir = Folder.Path;
};

// The file counts as a whole or not at all: one bad word among the first seven gives all seven
// defaults, not a mix. Words after the seventh are ignored, as in the row that ends in 320 240.
TEST_F(PointerCalTest, ReadsSevenNumbersOrFallsBackToTheDefaults) {
    const TouchCalibration defaults;
    struct Case {
        const char* text;   // nullptr: no file
        double want[7];     // all 0: the defaults
    };
    const Case cases[] = {
        {"1 2 3 4 5 6 7", {1, 2, 3, 4, 5, 6, 7}},
        {"-6000 10 1500000\n\t20 4300 -200000 65536\n", {-6000, 10, 1500000, 20, 4300, -200000, 65536}},
        {"6203 0 -1501397 0 -4200 16132680 65536 320 240\n", {6203, 0, -1501397, 0, -4200, 16132680, 65536}},
        {nullptr, {}},
        {"", {}},
        {"1 2 3 4 5 6", {}},          // short
        {"1 2 x 4 5 6 7", {}},        // not a number
        {"1 2 3 4 5 6 7x", {}},
        {"1 2 3.5 4 5 6 7", {}},      // not a whole number
        {"1 2 3 4 5 6 0", {}},        // a6 = 0 would divide by zero
        {"1 2 3 4 5 6 99999999999999999999999", {}},   // out of range
        // A word too long to hold is never split into two numbers.
        {"0000000000000000000000000000000001 2 3 4 5 6 7", {}},
        {"1 2 3 4 5 0000000000000000000000000000065536 7 8", {}},
        {"1 2 3 4 5 6 00000000000000000000000000000007", {}},
        {"1 2 3 4 5 6 0000000000000000000000000000007", {1, 2, 3, 4, 5, 6, 7}},   // 31 characters still fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        std::string path = c.text ? Write(c.text) : Dir + "/absent";
        TouchCalibration cal = ReadPointerCal(path.c_str());
        // The last wanted number can mark the default rows because it is the divisor, which is
        // never 0 in a calibration that is accepted.
        bool useDefaults = c.want[6] == 0;
        for (int k = 0; k < 7; ++k) EXPECT_EQ(cal.A[k], useDefaults ? defaults.A[k] : c.want[k]) << k;
    }
}

// A[0] to A[2] make x from rawX, rawY and a constant, A[3] to A[5] make y likewise, and both are
// divided by A[6]. With doubled, raw 50, 20 gives 2 * 50 - 10 = 90 and 3 * 20 + 5 = 65.
TEST(CalibrateTouch, ScalesAndClampsToTheScreen) {
    TouchCalibration defaults;
    TouchCalibration doubled;
    for (double& a : doubled.A) a = 0;
    doubled.A[0] = 2;
    doubled.A[2] = -10;
    doubled.A[4] = 3;
    doubled.A[5] = 5;
    doubled.A[6] = 1;
    // Copied once doubled is filled in, so it differs from doubled in the divisor alone.
    TouchCalibration zero = doubled;
    zero.A[6] = 0;
    struct Case {
        const TouchCalibration* cal;
        double rawX, rawY, x, y;
    };
    const Case cases[] = {
        // (6203 rx - 1501397) / 65536 and (-4200 ry + 16132680) / 65536.
        {&defaults, 2000, 2000, 166, 117},   // 166.39 and 117.99, truncated
        {&defaults, 242, 3841, 0, 0},        // -0.004 and 0.007
        {&defaults, 3624, 100, 319, 239},    // 320.1 clamped, 239.75 truncated
        {&defaults, 0, 0, 0, 239},           // -22.9 and 246.2 clamped
        {&defaults, 100000, -100000, 319, 239},
        {&doubled, 50, 20, 90, 65},
        {&doubled, 3, 300, 0, 239},          // -4 and 905 clamped
        {&zero, 3624, 100, 319, 239},        // a6 = 0: the defaults, no division by zero
    };
    for (const Case& c : cases) {
        double x = -1, y = -1;
        CalibrateTouch(*c.cal, c.rawX, c.rawY, x, y);
        EXPECT_EQ(x, c.x) << c.rawX << "," << c.rawY;
        EXPECT_EQ(y, c.y) << c.rawX << "," << c.rawY;
    }
}

// The stored error and RuntimeSettings are shared by the whole process, so they are put back
// before and after each test. TearDown also runs after a failed assertion, so EndReport does not
// stay on for tests elsewhere.
class EndProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        ClearRuntimeError();
        RuntimeSettings.EndReport = 0;
    }
    void TearDown() override {
        RuntimeSettings.EndReport = 0;
        ClearRuntimeError();
    }
};


// EndProgram passes on the stored error as the end code whatever EndReport is. With EndReport at 1
// it also prints the code and a newline, even for code 0; with 0 it prints nothing.
TEST_F(EndProgramTest, HandsOverTheStoredErrorEveryTime) {
    struct Case {
        double code;
        int endReport;
        const char* printed;
    };
    const Case cases[] = {{9, 0, ""}, {3, 1, "3\n"}, {7, 1, "7\n"}, {0, 1, "0\n"}, {0, 0, ""}};
    // Run twice: ending once must not keep the next end from working.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            // Emptied for each row, so that the comparison below sees just what this end printed.
            HeadlessClearOutput();
            RuntimeSettings.EndReport = c.endReport;
            SetRuntimeError(c.code);
            EXPECT_EQ(LastRuntimeError(), c.code);
            // EndCodeOf catches the end and returns its code, so the test process lives on to the
            // next row.
            EXPECT_EQ(EndCodeOf([] { EndProgram(); }), c.code);
            EXPECT_EQ(HeadlessOutput(), c.printed);
        }
    ClearRuntimeError();
    EXPECT_EQ(LastRuntimeError(), 0);
}

TEST_F(EndProgramTest, DeletesTheContainersTemporaryFile) {
    char pattern[] = "/tmp/plv-end-XXXXXX";
    // mkstemp creates the file and writes its real name over the X's in pattern, so pattern must
    // be a writable array. Only the name is needed afterwards, so the descriptor is closed at
    // once.
    int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    snprintf(MediaContainers[0].LastTempFile, sizeof MediaContainers[0].LastTempFile, "%s", pattern);
    // SetUp cleared the stored error, so the end code is 0. The end must delete the file and also
    // empty the name kept in the container.
    EXPECT_EQ(EndCodeOf([] { EndProgram(); }), 0);
    EXPECT_FALSE(fs::exists(pattern));
    EXPECT_EQ(MediaContainers[0].LastTempFile[0], '\0');
    fs::remove(pattern);   // in case it was left
}

}  // namespace
