// input_test.cpp - console button codes and the touch screen reading.
#include <gtest/gtest.h>

#include "runtime/headless.h"
#include "runtime/runtime.h"

namespace {

// Starts each test from a fresh headless backend, so keys and pen set by one test do not reach the
// next.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { HeadlessReset(); }
};

TEST_F(InputTest, ButtonCodes) {
    struct Case {
        std::vector<int> Held;   // codes the platform reports down
        double Asked;
        double Down;
    };
    // Down is the answer wanted for Asked while the codes in Held are down. On the wrapped rows,
    // -226 + 256 = 30 and -55 + 256 = 201, so the held key answers. 29.999 truncates to 29, which
    // pairs with 31 and not with the held 30, so it reads as up.
    const Case cases[] = {
        // every console button answers for both of its codes
        {{30}, 30, 1}, {{30}, 44, 1}, {{44}, 30, 1},
        {{32}, 45, 1}, {{45}, 32, 1},
        {{29}, 31, 1}, {{31}, 29, 1},
        {{17}, 58, 1}, {{58}, 17, 1},
        {{30}, 32, 0}, {{44}, 45, 0},
        {{28}, 28, 1}, {{15}, 15, 1}, {{42}, 42, 1}, {{54}, 54, 1}, {{57}, 57, 1},
        {{28}, 15, 0}, {{42}, 54, 0},
        // a diagonal of the stick counts for both of its directions
        {{200, 203}, 200, 1}, {{200, 203}, 203, 1},
        {{200, 203}, 208, 0}, {{200, 203}, 205, 0},
        {{208, 205}, 208, 1}, {{208, 205}, 205, 1},
        // truncated, then AND 255
        {{30}, 30.9, 1}, {{30}, 286, 1}, {{30}, 30 + 4 * 256, 1}, {{30}, -226, 1},
        {{201}, -55, 1}, {{30}, 29.999, 0},
        // both volume buttons
        {{201, 209}, 1, 1}, {{201}, 1, 0}, {{209}, 1, 0},
        {{1}, 201, 1}, {{1}, 209, 1}, {{201}, 209, 0},
        // codes that name no console button read as up
        {{18}, 18, 0}, {{0}, 0, 0}, {{255}, 255, 0}, {{44}, 44 + 0.5, 1},
        {{}, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << testing::PrintToString(c.Held) << ", asked "
                                        << c.Asked);
        // A key stays down until it is set up again, so without this reset a row would still see
        // the keys of the rows before it.
        HeadlessReset();
        for (int code : c.Held) HeadlessSetButton(code, true);
        EXPECT_EQ(IsButtonDown(c.Asked), c.Down);
    }
}

// None of these values fits an int. Code 30 is held too, so a conversion that happened to land on
// a real button would show as 1.
TEST_F(InputTest, OddNumbersReadAsCodeZero) {
    HeadlessSetButton(0, true);
    HeadlessSetButton(30, true);
    const double odd[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300};
    for (double code : odd) EXPECT_EQ(IsButtonDown(code), 0) << code;
}

TEST_F(InputTest, TouchIsClampedToTheScreen) {
    struct Case {
        int Pen;
        double X, Y;
        double WantX, WantY, WantPen;
    };
    // The last pixel is 319, 239, so 400 becomes 319 and -0.5 becomes 0. The last two rows show
    // that a lifted pen still reports its clamped position.
    const Case cases[] = {
        {1, 10, 20, 10, 20, 1},
        {1, 12.7, 34.2, 12, 34, 1},
        {1, -5, -0.5, 0, 0, 1},
        {1, 400, 300, 319, 239, 1},
        {1, 319.9, 239.9, 319, 239, 1},
        {1, 0, 239, 0, 239, 1},
        {0, 150, 60, 150, 60, 0},
        {0, -40, 1000, 0, 239, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pen " << c.Pen << " at " << c.X << ", " << c.Y);
        HeadlessSetPen(c.Pen, c.X, c.Y);
        // -1 is no possible answer, so an output that ReadTouch left unwritten fails the checks.
        double x = -1, y = -1, pen = -1, second = -1;
        ReadTouch(x, y, pen, second);
        EXPECT_EQ(x, c.WantX);
        EXPECT_EQ(y, c.WantY);
        EXPECT_EQ(pen, c.WantPen);
        EXPECT_EQ(second, 0);
    }
}

TEST_F(InputTest, WithoutATouchScreenThePenIsUpAt100) {
    // The pen is then set down at 5, 7 to show that its state is ignored.
    HeadlessSetHasTouch(false);
    HeadlessSetPen(1, 5, 7);
    double x = -1, y = -1, pen = -1, second = -1;
    ReadTouch(x, y, pen, second);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(pen, 0);
    EXPECT_EQ(second, 0);
}

}  // namespace
