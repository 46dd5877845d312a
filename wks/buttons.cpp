// buttons.cpp - WKS push buttons (five state codes, width from the caption)
// and framed windows with golden rings and an optional title bar.
#include "wks/wks.h"

namespace {

constexpr double FaceColour = 13421772;
constexpr double GoldLight = 51967;
constexpr double GoldDark = 177895;
constexpr double DotColour = 2636880;
constexpr double DisabledBorder = 12240841;
constexpr double DisabledCaption = 9609633;

// Focus dots on the inner ring, every third pixel.
void DrawDottedFrame(double x, double y, double x2, double y2) {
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

double DrawButton(double x, double y, double state, const RtString& caption) {
    const double len = StringLength(caption);
    const double x2 = x + 10 + 6 * len;
    const double y2 = y + 18;
    const bool normal = state == 0 || state == 2;
    const bool focused = state == 1;
    const bool disabled = state == 3;
    const bool disabledFocused = state == 4;
    if (!normal && !focused && !disabled && !disabledFocused) return 0;

    const double outerA = focused ? GoldLight : 16777215;
    const double outerB = focused ? GoldDark : 10066329;
    const double innerA = focused ? GoldLight : 15066597;
    const double innerB = focused ? GoldDark : 11711154;
    DrawBevelBox(x + 1, y + 1, x2 - 1, y2 - 1, outerA, outerB, FaceColour);
    DrawBevelBox(x + 2, y + 2, x2 - 2, y2 - 2, innerA, innerB, FaceColour);
    DrawBevelBox(x + 3, y + 3, x2 - 3, y2 - 3, FaceColour, FaceColour, FaceColour);

    if (normal) {
        DrawRoundedFrame(x, y, x2, y2, 0, 0);
        DrawText(caption, x + 5, y + 6, 6, 8, 0, 0, 0, 0);
    } else if (focused) {
        DrawDottedFrame(x, y, x2, y2);
        DrawRoundedFrame(x, y, x2, y2, 0, 0);
        DrawText(caption, x + 6, y + 7, 6, 8, 0, 0, 0, 0);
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
    FillBox(x1, y1, x2 - x1, y2 - y1, colour);
    DrawFrameRect(x1, y1, x2, y2, 0);
    DrawBevelBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, GoldLight, GoldDark, colour);
    DrawBevelBox(x1 + 2, y1 + 2, x2 - 2, y2 - 2, GoldLight, GoldDark, colour);
    if (StringDiffersFromText(title, "") != 0) {
        // The bar covers the rings' left edges but leaves their right edges.
        for (double k = 3; k <= 12; k += 1)
            DrawLineSegment(x1 + 1, y1 + k, x2 - 3, y1 + k, GoldLight);
        DrawFrameRect(x1 + 3, y1 + 13, x2 - 3, y2 - 3, 0);
    } else {
        DrawFrameRect(x1 + 3, y1 + 3, x2 - 3, y2 - 3, 0);
    }
    DrawText(title, x1 + 3, y1 + 3, 6, 8, 1, 0, 0, 16711680);
    return 0;
}
