// text_entry.cpp - the modal text-entry dialog: one line of text typed on the
// on-screen keyboard with the joypad, until "Enter" or "Esc".
//
// Moves and B act on held keys (state 1, never on the first frame of a
// press), each followed by a pause of MoveDelayMs, so holding a key repeats
// it. Function keys are known by their index in the layout, not by caption.
#include "wks/wks.h"

namespace {

constexpr double KeyCount = 58;
constexpr double DelKey = 13;
constexpr double EscKey = 14;
constexpr double CapsLockKey = 28;
constexpr double EnterKey = 39;
constexpr double LeftShiftKey = 40;
constexpr double RightShiftKey = 50;
constexpr double SpaceKey = 53;
constexpr double SpaceLimit = 40;

// Edges of the text field: grey at the top and left, almost white at the
// bottom and right.
constexpr double FieldBorderDark = 9868950;     // 150, 150, 150
constexpr double FieldBorderLight = 16448250;   // 250, 250, 250

// Shift modes.
constexpr double ShiftOff = 0;
constexpr double ShiftOnce = 1;
constexpr double CapsLock = 2;

bool IsTypingKey(double index) {
    return index != DelKey && index != EscKey && index != CapsLockKey && index != EnterKey &&
           index != LeftShiftKey && index != RightShiftKey && index != SpaceKey;
}

// Whether the restricted mode lets this key be used in this shift mode.
bool KeyAllowed(double index, double shiftMode) {
    const KeyRecord& key = ElementAt(Keys, index);
    return shiftMode == ShiftOff ? key.State != 0 : key.ShiftAllowed != 0;
}

// Key index of the layout at its place below the text field, with the
// captions of the shift mode; in the restricted mode a key that cannot be
// used there looks disabled.
void DrawKeyboardKey(double index, double shiftMode, bool restrictedMode, bool focused) {
    const KeyRecord& key = ElementAt(Keys, index);
    const bool refused = restrictedMode && !KeyAllowed(index, shiftMode);
    const ButtonState state = focused ? (refused ? ButtonStateDisabledFocused : ButtonStateFocused)
                                      : (refused ? ButtonStateDisabled : ButtonStateNormal);
    DrawButton(key.X + 22, key.Y + 134, state,
               ChooseText(key.Caption, key.ShiftedCaption, shiftMode));
}

void Pause() { DelayMs(MoveDelayMs); }

bool Held(double code) { return ElementAt(KeyStates, code) == KeyStateHeld; }

// Both captions of key 40: "Tab   " for a call with the tab flag, "Shift "
// again at its end.
void LabelLeftShiftKey(const char* caption) {
    KeyRecord& key = ElementAt(Keys, LeftShiftKey);
    StringAssignText(key.Caption, caption);
    StringAssignText(key.ShiftedCaption, caption);
}

}  // namespace

RtString TextEntryDialog(double restricted, double maxLength, double tabFlag) {
    const bool restrictedMode = restricted == 1;
    const bool tabMode = tabFlag == 1;
    RtString text;
    RtString result;
    if (tabMode) LabelLeftShiftKey("Tab   ");
    WaitKeysReleased();
    ResetKeyStates();

    double running = 1;
    double shiftMode = ShiftOnce;
    double focus = 15;
    double length = 0;
    while (running != 0) {
        UpdateKeyStates();
        BlitSprite(ScreenSaveSlot, 0, 0);
        DrawWindow(15, 100, 304, 239, "", Colour::Red);
        DrawBevelBox(22, 108, 297, 128, FieldBorderDark, FieldBorderLight, Colour::Black);
        DrawText(text, 25, 114, 6, 8, 0, 0, 0, Colour::Green);
        FillBox(25 + 6 * length, 120, 6, 3, Colour::White);
        for (double i = 0; i < KeyCount; i += 1)
            DrawKeyboardKey(i, shiftMode, restrictedMode, false);
        // The focused key once more, over its neighbours.
        DrawKeyboardKey(focus, shiftMode, restrictedMode, true);
        PresentFrame();

        if (Held(KeyCodeLeft)) {
            focus -= 1;
            if (focus < 0) focus = KeyCount - 1;
            Pause();
        }
        if (Held(KeyCodeRight)) {
            focus += 1;
            if (focus > KeyCount - 1) focus = 0;
            Pause();
        }
        if (Held(KeyCodeUp)) {
            focus = ElementAt(Keys, focus).UpIndex;
            Pause();
        }
        if (Held(KeyCodeDown)) {
            focus = ElementAt(Keys, focus).DownIndex;
            Pause();
        }
        if (!Held(KeyCodeB)) continue;

        // A key the restricted mode refuses types nothing and costs one pause.
        if (!restrictedMode || KeyAllowed(focus, shiftMode)) {
            if (IsTypingKey(focus) && length < maxLength) {
                const KeyRecord& key = ElementAt(Keys, focus);
                text = ConcatStrings(text, ChooseText(key.Caption, key.ShiftedCaption, shiftMode));
                if (shiftMode == ShiftOnce) shiftMode = ShiftOff;
                length += 1;
            }
            Pause();
        }
        if (focus == DelKey) {
            if (length > 0) {
                length -= 1;
                text = Substring(text, 0, length);
            }
        } else if (focus == EscKey) {
            running = 0;
        } else if (focus == CapsLockKey) {
            shiftMode = (shiftMode == ShiftOff) ? CapsLock : ShiftOff;
        } else if (focus == EnterKey) {
            StringAssign(result, text);
            running = 0;
        } else if (focus == LeftShiftKey) {
            if (!tabMode) shiftMode = ShiftOnce;
        } else if (focus == RightShiftKey) {
            shiftMode = ShiftOnce;
        } else if (focus == SpaceKey) {
            if (length < SpaceLimit) {
                text = ConcatStringText(text, " ");
                length += 1;
            }
        }
        Pause();
    }

    if (tabMode) LabelLeftShiftKey("Shift ");
    WaitKeysReleased();
    ResetKeyStates();
    return result;
}
