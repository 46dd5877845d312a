// message_box.cpp - the modal message box: a centred window with a title,
// lines of text and a row of push buttons, drawn every frame over the saved
// screen until a button is chosen by touch or with LEFT / RIGHT and B.
//
// It waits for every key to be released before its first frame and after
// its last, and clears the key states both times, so that neither the key
// that opened it nor the one that closed it acts twice. A pen that is down
// when it opens answers nothing until it has been lifted: only a touch made
// while the box is shown chooses a button.
#include "wks/wks.h"

// The game's touch globals; the message box reads the pen into them.
constinit double TouchButton1 = 0;
constinit double TouchButton2 = 0;

double MessageBox(RtArray<RtString>& lines, RtArray<RtString>& captions,
                  const RtString& title, double colour) {
    const double nl = ArrayLength(lines);
    const double nb = ArrayLength(captions);

    WaitKeysReleased();

    // Buttons: one row, 4 empty pixels apart, symmetric about column 159.5.
    ResizeArrayKeep(DialogButtons, nb);
    double total = 0;
    for (double k = 0; k < nb; k += 1) total += 10 + 6 * StringLength(ElementAt(captions, k));
    const double firstLeft = (319 - (total + 5 * (nb - 1))) * 0.5;
    for (double k = 0; k < nb; k += 1) {
        DialogButton& button = ElementAt(DialogButtons, k);
        button.Left = (k == 0) ? firstLeft : ElementAt(DialogButtons, k - 1).Right + 5;
        StringAssign(button.Caption, ElementAt(captions, k));
        button.Right = button.Left + 10 + 6 * StringLength(ElementAt(captions, k));
    }

    // Window: as wide as the longest line, never wider than the screen; the
    // button row may overhang it.
    double longest = 0;
    for (double k = 0; k < nl; k += 1) {
        const double len = StringLength(ElementAt(lines, k));
        if (len > longest) longest = len;
    }
    double w = 6 * longest + 10;
    double x1 = 0;
    if (w > 319) {
        w = 319;
        x1 = 0;
    } else {
        x1 = (319 - w) * 0.5;
    }
    const double x2 = x1 + w;
    const double h = 10 * nl + 60;
    const double y1 = (240 - h) * 0.5;
    const double y2 = y1 + h;

    ResetKeyStates();

    double focus = 0;
    double result = 0;
    double running = 1;
    double tx = 0, ty = 0;
    double penLifted = 0;
    for (;;) {
        UpdateKeyStates();
        if (TouchEnabled == 1) {
            TouchButton1 = 0;
            ReadTouch(tx, ty, TouchButton1, TouchButton2);
            if (TouchButton1 == 0) penLifted = 1;
        }
        BlitSprite(ScreenSaveSlot, 0, 0);
        DrawWindow(x1, y1, x2, y2, title, colour);
        for (double k = 0; k < nb; k += 1) {
            DialogButton& button = ElementAt(DialogButtons, k);
            DrawButton(button.Left, y2 - 25, k == focus ? ButtonStateFocused : ButtonStateNormal,
                       button.Caption);
        }
        for (double k = 0; k < nl; k += 1)
            DrawText(ElementAt(lines, k), x1 + 5, y1 + 20 + 10 * k, 6, 8, 0, 0, 0, Colour::Black);
        PresentFrame();

        if (TouchEnabled == 1 && TouchButton1 == 1 && penLifted == 1 && nb >= 1) {
            for (double k = 0; k < nb; k += 1) {
                DialogButton& button = ElementAt(DialogButtons, k);
                if (BoxesOverlap(tx, ty, 2, 2, button.Left, y2 - 25,
                                 10 + 6 * StringLength(button.Caption), 18) == 1) {
                    result = k;
                    running = 0;
                    break;
                }
            }
        }
        if (ElementAt(KeyStates, KeyCodeLeft) == KeyStatePressed) {
            focus -= 1;
            if (focus < 0) focus = nb - 1;
        }
        if (ElementAt(KeyStates, KeyCodeRight) == KeyStatePressed) {
            focus += 1;
            if (focus >= nb) focus = 0;
        }
        // A fresh B wins over a touch in the same frame.
        if (ElementAt(KeyStates, KeyCodeB) == KeyStatePressed) {
            result = focus;
            break;
        }
        if (running == 0) break;
    }

    WaitKeysReleased();
    ResetKeyStates();
    if (TouchEnabled == 1) WaitTouchRelease();
    return result;
}
