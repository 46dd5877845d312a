// desktop_input_rule.cpp - which presses a read reports, on the desktop
// backend: the cases of input_rule_cases.h played as SDL key and mouse
// events into a real window of SDL's dummy video driver (no display needed),
// read back through the runtime as the game reads them.
//
// The program is a runtime program of its own: it starts the runtime, runs
// the tests, and ends through EndProgram, with status 0 when every test
// passed and 2 (a runtime error) when one failed.
#include <SDL.h>

#include <cstdlib>

#include "input_rule_cases.h"

namespace {

SDL_Scancode KeyOf(int code) {
    switch (code) {
        case ButtonCode::B: return SDL_SCANCODE_D;
        case ButtonCode::BSecond: return SDL_SCANCODE_X;
        case ButtonCode::VolDown: return SDL_SCANCODE_PAGEUP;
        case ButtonCode::VolUp: return SDL_SCANCODE_PAGEDOWN;
        default: ADD_FAILURE() << "no key for code " << code; return SDL_SCANCODE_UNKNOWN;
    }
}

// The window is 960 x 720, the screen three times enlarged with no border.
int WindowX(double x) { return static_cast<int>(x) * 3 + 1; }
int WindowY(double y) { return static_cast<int>(y) * 3 + 1; }

void Key(int code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = KeyOf(code);
    SDL_PushEvent(&e);
}

void Pen(bool down, double x, double y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = WindowX(x);
    e.button.y = WindowY(y);
    SDL_PushEvent(&e);
}

void Move(double x, double y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = WindowX(x);
    e.motion.y = WindowY(y);
    SDL_PushEvent(&e);
}

// The backend takes in the queued events at its next poll that is at least a
// millisecond after the one before.
void Settle() { SDL_Delay(3); }

TEST(InputRule, EveryCaseOnTheDesktopBackend) {
    const input_rule::Injector desktop{Key, Pen, Move, Settle};
    for (const input_rule::Case& c : input_rule::Cases()) input_rule::RunCase(desktop, c);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    char commandLine[256] = "";
    StartRuntime(0, 0, commandLine, 0, "INPUT");
    const int failed = RUN_ALL_TESTS();
    if (failed != 0) SetRuntimeError(2);
    EndProgram();
}
