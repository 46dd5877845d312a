// buttons.cpp - WKS push buttons (five state codes, width from the caption)
// and framed windows with golden rings and an optional title bar.
#include "wks/wks.h"

namespace {

// Colours pack red in the low byte, then green, then blue: GoldLight is 255 + 202 * 256 + 0 *
// 65536 = 51967.
constexpr double FaceColour = 13421772;         // 204, 204, 204
constexpr double OuterLight = Colour::White;
constexpr double OuterDark = 10066329;          // 153, 153, 153
constexpr double InnerLight = 15066597;         // 229, 229, 229
constexpr double InnerDark = 11711154;          // 178, 178, 178
constexpr double GoldLight = 51967;             // 255, 202, 0
constexpr double GoldDark = 177895;             // 231, 182, 2
constexpr double DotColour = 2636880;           // 80, 60, 40
constexpr double DisabledBorder = 12240841;     // 201, 199, 186
constexpr double DisabledCaption = 9609633;     // 161, 161, 146
constexpr double TitleColour = Colour::Blue;

// Focus dots on the inner ring, every third pixel.
void DrawDottedFrame(double x, double y, double x2, double y2) {
    // A button's width is 10 + 6 len, so this span is 6 + 6 len, a multiple of 3, and the last dot
    // lands exactly on the right-hand corner. The height of 18 gives a span of 14, so the side
    // dots stop at y + 14, two pixels above the bottom row.
    for (double xx = x + 2; xx <= x2 - 2; xx += 3) {
        PlotPixel(xx, y + 2, DotColour);
        PlotPixel(xx, y2 - 2, DotColour);
    }
    for (double yy = y + 2; yy <= y2 - 2; yy += 3) {
        PlotPixel(x + 2, yy, DotColour);
        PlotPixel(x2 - 2, yy, DotColour);
    }
}

}  // namespace

double DrawButton(double x, double y, ButtonState state, const RtString& caption) {
    const double len = StringLength(caption);
    // Five pixels of margin on either side of the 6-pixel cells: "OK" gives x2 = x + 22.
    const double x2 = x + 10 + 6 * len;
    const double y2 = y + 18;
    const bool normal = state == ButtonStateNormal || state == ButtonStateSameAsNormal;
    const bool focused = state == ButtonStateFocused;
    const bool disabled = state == ButtonStateDisabled;
    const bool disabledFocused = state == ButtonStateDisabledFocused;
    // Tested before anything is drawn, so the last else below can only mean disabledFocused.
    if (!normal && !focused && !disabled && !disabledFocused) return 0;

    // Gold is for state 1 alone; a disabled button with focus keeps the grey bevel and shows its
    // focus by the dots.
    const double outerA = focused ? GoldLight : OuterLight;
    const double outerB = focused ? GoldDark : OuterDark;
    const double innerA = focused ? GoldLight : InnerLight;
    const double innerB = focused ? GoldDark : InnerDark;
    // Drawn from the outside in, each box one pixel smaller and filling the inside of the one
    // before.
    DrawBevelBox(x + 1, y + 1, x2 - 1, y2 - 1, outerA, outerB, FaceColour);
    DrawBevelBox(x + 2, y + 2, x2 - 2, y2 - 2, innerA, innerB, FaceColour);
    DrawBevelBox(x + 3, y + 3, x2 - 3, y2 - 3, FaceColour, FaceColour, FaceColour);

    if (normal) {
        DrawRoundedFrame(x, y, x2, y2, Colour::Black, Colour::Black);
        DrawText(caption, x + 5, y + 6, 6, 8, 0, 0, 0, Colour::Black);
    } else if (focused) {
        // The dots lie on the second bevel's ring, so they must come after it.
        DrawDottedFrame(x, y, x2, y2);
        DrawRoundedFrame(x, y, x2, y2, Colour::Black, Colour::Black);
        DrawText(caption, x + 6, y + 7, 6, 8, 0, 0, 0, Colour::Black);
    } else if (disabled) {
        DrawRoundedFrame(x, y, x2, y2, DisabledBorder, DisabledBorder);
        DrawText(caption, x + 5, y + 6, 6, 8, 0, 0, 0, DisabledCaption);
    } else {
        DrawRoundedFrame(x, y, x2, y2, DisabledBorder, DisabledBorder);
        DrawDottedFrame(x, y, x2, y2);
        DrawText(caption, x + 5, y + 6, 6, 8, 0, 0, 0, DisabledCaption);
    }
    return 0;
}

double DrawWindow(double x1, double y1, double x2, double y2, const RtString& title,
                  double colour) {
    // FillBox takes a width and height, the calls after it take corners.
    FillBox(x1, y1, x2 - x1, y2 - y1, colour);
    DrawFrameRect(x1, y1, x2, y2, Colour::Black);
    DrawBevelBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, GoldLight, GoldDark, colour);
    DrawBevelBox(x1 + 2, y1 + 2, x2 - 2, y2 - 2, GoldLight, GoldDark, colour);
    if (StringDiffersFromText(title, "") != 0) {
        // The bar covers the rings' left edges but leaves their right edges.
        for (double k = 3; k <= 12; k += 1)
            DrawLineSegment(x1 + 1, y1 + k, x2 - 3, y1 + k, GoldLight);
        // The bar fills rows y1 + 3 to y1 + 12, so the inner frame starts right below it.
        DrawFrameRect(x1 + 3, y1 + 13, x2 - 3, y2 - 3, Colour::Black);
    } else {
        DrawFrameRect(x1 + 3, y1 + 3, x2 - 3, y2 - 3, Colour::Black);
    }
    // Drawn after the bar, which would otherwise cover it. The 8 rows and their shadow end at y1 +
    // 11, inside the bar; an empty title draws no cells. Long titles are not clipped to the
    // window.
    DrawText(title, x1 + 3, y1 + 3, 6, 8, 1, 0, 0, TitleColour);
    return 0;
}
