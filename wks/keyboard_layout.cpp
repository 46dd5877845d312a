// keyboard_layout.cpp - the 58-key on-screen keyboard in five rows.
//
// The layout is a constant table; InitKeyboardLayout copies it into Keys.
// State / ShiftAllowed say whether the restricted text entry accepts a key
// without / with Shift; UpIndex / DownIndex are the joypad neighbours, which
// wrap between the top and the bottom row and are not all mutual.
#include "wks/wks.h"

namespace {

struct KeyLayoutEntry {
    const char* Caption;
    const char* ShiftedCaption;
    double X, Y, State, ShiftAllowed, UpIndex, DownIndex;
};

constexpr const char* SpaceBar = "          space          ";

constexpr KeyLayoutEntry KeyLayout[58] = {
    // Row 0
    {"\\", "|", 0, 0, 0, 0, 51, 14},
    {"1", "!", 19, 0, 1, 0, 52, 15},
    {"2", "\"", 38, 0, 1, 0, 53, 16},
    {"3", "#", 57, 0, 1, 0, 53, 17},
    {"4", "$", 76, 0, 1, 0, 53, 18},
    {"5", "%", 95, 0, 1, 0, 53, 19},
    {"6", "&", 114, 0, 1, 0, 53, 20},
    {"7", "@", 133, 0, 1, 0, 53, 21},
    {"8", "(", 152, 0, 1, 0, 53, 22},
    {"9", ")", 171, 0, 1, 0, 53, 23},
    {"0", "=", 190, 0, 1, 0, 54, 24},
    {"?", "'", 209, 0, 0, 0, 55, 25},
    {"[", "^", 228, 0, 0, 0, 56, 26},
    {"del", "del", 247, 0, 1, 1, 57, 27},
    // Row 1
    {"Esc", "Esc", 0, 20, 1, 1, 0, 28},
    {"a", "A", 31, 20, 1, 1, 1, 29},
    {"b", "B", 50, 20, 1, 1, 2, 30},
    {"c", "C", 69, 20, 1, 1, 3, 31},
    {"d", "D", 88, 20, 1, 1, 4, 32},
    {"e", "E", 107, 20, 1, 1, 5, 33},
    {"f", "F", 126, 20, 1, 1, 6, 34},
    {"g", "G", 145, 20, 1, 1, 7, 35},
    {"h", "H", 164, 20, 1, 1, 8, 36},
    {"i", "I", 183, 20, 1, 1, 9, 37},
    {"j", "J", 202, 20, 1, 1, 10, 38},
    {"]", "]", 221, 20, 0, 0, 11, 39},
    {"{", "{", 240, 20, 0, 0, 12, 39},
    {"}", "}", 259, 20, 0, 0, 13, 39},
    // Row 2
    {"CapsL", "CapsL", 0, 40, 1, 1, 14, 40},
    {"k", "K", 43, 40, 1, 1, 15, 41},
    {"l", "L", 62, 40, 1, 1, 16, 42},
    {"m", "M", 81, 40, 1, 1, 17, 43},
    {"n", "N", 100, 40, 1, 1, 18, 44},
    {"o", "O", 119, 40, 1, 1, 19, 45},
    {"p", "P", 138, 40, 1, 1, 20, 46},
    {"q", "Q", 157, 40, 1, 1, 21, 47},
    {"r", "R", 176, 40, 1, 1, 22, 48},
    {"s", "S", 195, 40, 1, 1, 23, 49},
    {"-", "_", 214, 40, 0, 1, 24, 50},
    {"Enter", "Enter", 235, 40, 1, 1, 26, 50},
    // Row 3: the two Shift keys differ by one trailing blank, hence in width.
    {"Shift ", "Shift ", 0, 60, 1, 1, 28, 52},
    {"t", "T", 49, 60, 1, 1, 29, 53},
    {"u", "U", 68, 60, 1, 1, 30, 53},
    {"v", "V", 87, 60, 1, 1, 31, 53},
    {"w", "W", 106, 60, 1, 1, 32, 53},
    {"x", "X", 125, 60, 1, 1, 33, 53},
    {"y", "Y", 144, 60, 1, 1, 34, 53},
    {"z", "Z", 163, 60, 1, 1, 35, 53},
    {",", ";", 182, 60, 0, 0, 36, 54},
    {".", ":", 201, 60, 0, 0, 37, 55},
    {"Shift  ", "Shift  ", 223, 60, 1, 1, 39, 56},
    // Row 4
    {"<", "<", 0, 80, 0, 0, 40, 0},
    {">", ">", 19, 80, 0, 0, 40, 1},
    {SpaceBar, SpaceBar, 38, 80, 1, 1, 43, 6},
    {"+", "+", 202, 80, 0, 0, 48, 10},
    {"-", "-", 221, 80, 0, 0, 49, 11},
    {"/", "/", 240, 80, 0, 0, 50, 12},
    {"*", "*", 259, 80, 0, 0, 50, 13},
};

}  // namespace

void InitKeyboardLayout() {
    double index = 0;
    for (const KeyLayoutEntry& entry : KeyLayout) {
        KeyRecord& key = ElementAt(Keys, index);
        StringAssignText(key.Caption, entry.Caption);
        StringAssignText(key.ShiftedCaption, entry.ShiftedCaption);
        key.X = entry.X;
        key.Y = entry.Y;
        key.State = entry.State;
        key.ShiftAllowed = entry.ShiftAllowed;
        key.UpIndex = entry.UpIndex;
        key.DownIndex = entry.DownIndex;
        index += 1;
    }
}
