// buttons.h - the console's buttons and their key codes, named once.
//
// A key code is a number 0..255 naming a button for IsButtonDown. Four
// buttons answer to a second code as well (the console's two keyboard
// layouts); "both volume buttons" has a code of its own. The runtime's key
// map, the desktop's key bindings, WKS's key-code constants and the tests all
// read their numbers from here.
#pragma once

#include <cstdint>

namespace ButtonCode {
constexpr uint8_t A = 30, ASecond = 44;
constexpr uint8_t B = 32, BSecond = 45;
constexpr uint8_t X = 31, XSecond = 29;
constexpr uint8_t Y = 17, YSecond = 58;
constexpr uint8_t Start = 28;
constexpr uint8_t Select = 15;
constexpr uint8_t L = 42;
constexpr uint8_t R = 54;
constexpr uint8_t StickPush = 57;
constexpr uint8_t VolDown = 201;
constexpr uint8_t VolUp = 209;
constexpr uint8_t BothVolume = 1;
constexpr uint8_t Up = 200;
constexpr uint8_t Down = 208;
constexpr uint8_t Left = 203;
constexpr uint8_t Right = 205;
}  // namespace ButtonCode

// One console button: its code and the second code it also answers to (the
// same code again when it has only one).
struct ConsoleButton {
    uint8_t Code;
    uint8_t SecondCode;
};

constexpr ConsoleButton ConsoleButtons[] = {
    {ButtonCode::A, ButtonCode::ASecond},
    {ButtonCode::B, ButtonCode::BSecond},
    {ButtonCode::X, ButtonCode::XSecond},
    {ButtonCode::Y, ButtonCode::YSecond},
    {ButtonCode::Start, ButtonCode::Start},
    {ButtonCode::Select, ButtonCode::Select},
    {ButtonCode::L, ButtonCode::L},
    {ButtonCode::R, ButtonCode::R},
    {ButtonCode::StickPush, ButtonCode::StickPush},
    {ButtonCode::VolDown, ButtonCode::VolDown},
    {ButtonCode::VolUp, ButtonCode::VolUp},
    {ButtonCode::Up, ButtonCode::Up},
    {ButtonCode::Down, ButtonCode::Down},
    {ButtonCode::Left, ButtonCode::Left},
    {ButtonCode::Right, ButtonCode::Right},
};
