// input_rule_test.cpp - which presses a read reports, on the headless backend
// (the same cases run on the desktop in desktop_input_rule.cpp).
#include "input_rule_cases.h"

#include "runtime/headless.h"

namespace {

bool PenDown = false;

void Key(int code, bool down) { HeadlessSetButton(code, down); }
void Pen(bool down, double x, double y) {
    PenDown = down;
    HeadlessSetPen(down ? 1 : 0, x, y);
}
void Move(double x, double y) { HeadlessSetPen(PenDown ? 1 : 0, x, y); }
void Settle() {}

TEST(InputRule, EveryCaseOnTheHeadlessBackend) {
    const input_rule::Injector headless{Key, Pen, Move, Settle};
    for (const input_rule::Case& c : input_rule::Cases()) {
        HeadlessReset();
        input_rule::RunCase(headless, c);
    }
}

}  // namespace
