// shapes.cpp - WKS frame and box shapes: plain frame, bevelled box, frame
// with cut corners, ellipse curve, filled ellipse and the colour split.
//
// The frames pass their coordinates to the runtime unrounded; the ellipse
// routines truncate every coordinate themselves. The drawing order of each
// routine decides which colour its corner pixels end in.
#include <cmath>
#include <cstdint>

#include "wks/wks.h"

namespace {

// The four edges of a box: top, right, bottom, then left, so that the
// top-left and bottom-left corners end in the top-left colour and the other
// two in the bottom-right colour.
void DrawEdges(double x1, double y1, double x2, double y2, double topLeftColour,
               double bottomRightColour) {
    DrawLineSegment(x1, y1, x2, y1, topLeftColour);
    DrawLineSegment(x2, y1, x2, y2, bottomRightColour);
    DrawLineSegment(x2, y2, x1, y2, bottomRightColour);
    DrawLineSegment(x1, y2, x1, y1, topLeftColour);
}

}  // namespace

double DrawFrameRect(double x1, double y1, double x2, double y2, double colour) {
    DrawEdges(x1, y1, x2, y2, colour, colour);
    return 0;
}

double DrawBevelBox(double x1, double y1, double x2, double y2,
                    double topLeftColour, double bottomRightColour, double fillColour) {
    FillBox(x1, y1, x2 - x1, y2 - y1, fillColour);
    DrawEdges(x1, y1, x2, y2, topLeftColour, bottomRightColour);
    return 0;
}

double DrawRoundedFrame(double x1, double y1, double x2, double y2,
                        double topLeftColour, double bottomRightColour) {
    DrawLineSegment(x1 + 2, y1, x2 - 2, y1, topLeftColour);
    DrawLineSegment(x1, y1 + 2, x1, y2 - 2, topLeftColour);
    DrawLineSegment(x2, y1 + 2, x2, y2 - 2, bottomRightColour);
    DrawLineSegment(x1 + 2, y2, x2 - 2, y2, bottomRightColour);
    // One diagonal pixel bridges each cut corner.
    PlotPixel(x1 + 1, y1 + 1, topLeftColour);
    PlotPixel(x1 + 1, y2 - 1, topLeftColour);
    PlotPixel(x2 - 1, y1 + 1, bottomRightColour);
    PlotPixel(x2 - 1, y2 - 1, bottomRightColour);
    return 0;
}

namespace {

void PlotFour(double cx, double cy, double x, double y, double colour) {
    PlotPixel(std::trunc(cx + x), std::trunc(cy + y), colour);
    PlotPixel(std::trunc(cx + x), std::trunc(cy - y), colour);
    PlotPixel(std::trunc(cx - x), std::trunc(cy - y), colour);
    PlotPixel(std::trunc(cx - x), std::trunc(cy + y), colour);
}

}  // namespace

// Midpoint ellipse in two regions: region 1 steps x while the slope is gentler
// than one, region 2 steps y down to the horizontal axis.
double DrawEllipse(double cx, double cy, double rx, double ry, double colour) {
    // An infinite radius would never step down to the axis.
    if (std::isinf(rx) || std::isinf(ry)) return 0;
    const double a = rx * rx;
    const double b = ry * ry;
    const double twoA = 2 * a;
    const double twoB = 2 * b;
    double x = 0;
    double y = ry;
    double px = 0;
    double py = twoA * ry;

    double p1 = b - a * ry + a / 4 + 0.5;
    PlotFour(cx, cy, 0, ry, colour);
    while (py > px) {
        x += 1;
        px += twoB;
        if (p1 < 0) {
            p1 += b + px;
        } else {
            y -= 1;
            py -= twoA;
            p1 += b + px - py;
        }
        PlotFour(cx, cy, x, y, colour);
    }

    double p2 = b * (x + 0.5) * (x + 0.5) + a * (y - 1) * (y - 1) - a * b + 0.5;
    while (y > 0) {
        y -= 1;
        py -= twoA;
        if (p2 >= 0) {
            p2 += a - py;
        } else {
            x += 1;
            px += twoB;
            p2 += a + px - py;
        }
        PlotFour(cx, cy, x, y, colour);
    }
    return 0;
}

double FillEllipse(double x, double y, double w, double h, double colour) {
    const double rx = w / 2;
    const double ry = h / 2;
    const double cx = x + rx;
    if (ry < -ry) return 0;
    // An infinite size would never finish its rows.
    if (std::isinf(w) || std::isinf(h)) return 0;
    if (ry == 0) {
        // A height of 0 leaves no ratio; the ellipse has flattened onto its
        // horizontal axis, which is the limit of the rows below.
        DrawLineSegment(std::trunc(cx - rx), std::trunc(y), std::trunc(cx + rx), std::trunc(y),
                        colour);
        return 0;
    }
    const double ratio = rx / ry;
    for (double dy = -ry; dy <= ry; dy += 1) {
        double square = ry * ry - dy * dy;
        if (square < 0) square = 0;
        const double half = SquareRoot(square) * ratio;
        const double row = std::trunc(y + dy + ry);
        DrawLineSegment(std::trunc(cx - half), row, std::trunc(cx + half), row, colour);
    }
    return 0;
}

double SplitColour(double colour, double& r, double& g, double& b) {
    double c = std::trunc(colour);
    // Out-of-range numbers cannot be converted; they split as black.
    if (!(std::fabs(c) < 9.0e18)) c = 0;
    const int64_t v = static_cast<int64_t>(c);
    r = static_cast<double>(v & 255);
    g = static_cast<double>((v & 65280) / 256);
    b = static_cast<double>((v & 16711680) / 65536);
    return 0;
}
