// shapes.cpp - WKS frame and box shapes: plain frame, bevelled box, frame
// with cut corners, ellipse curve, filled ellipse and the colour split.
//
// The frames pass their coordinates to the runtime unrounded; the ellipse
// routines truncate every coordinate themselves. The drawing order of each
// routine decides which colour its corner pixels end in.
#include <cmath>
#include <cstdint>

#include "on_screen.h"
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

using wks_detail::ExactSteps;
using wks_detail::StepsBetween;
using wks_detail::StepSpan;

void PlotFour(double cx, double cy, double x, double y, double colour) {
    PlotPixel(std::trunc(cx + x), std::trunc(cy + y), colour);
    PlotPixel(std::trunc(cx + x), std::trunc(cy - y), colour);
    PlotPixel(std::trunc(cx - x), std::trunc(cy - y), colour);
    PlotPixel(std::trunc(cx - x), std::trunc(cy + y), colour);
}

// The midpoint walk takes one step per pixel of a quarter of the curve, at
// most about rx + ry: up to this size it runs whole.
constexpr double EllipseWalkLimit = 1 << 21;

// An ellipse too large to walk (rx + ry beyond EllipseWalkLimit, ry > 0),
// drawn from the curve itself at the screen's own columns and rows, on the
// walk's grid (x whole, y = ry less a whole number) and with the walk's two
// regions: by columns up to the first point where the slope passes 45
// degrees, then by rows below it.
void DrawLargeEllipse(double cx, double cy, double rx, double ry, double colour) {
    using Real = long double;
    const Real a = std::fabs(rx), b = ry;
    // Region 1's y at column x: the grid value nearest the curve.
    auto yAt = [&](Real x) {
        if (x == 0) return b;
        return b - std::floor(b - b * std::sqrt((a - x) * (a + x)) / a + 0.5L);
    };
    // Region 1 ends with the first point where a y <= b x, as the walk's.
    const Real xTurn = a * (a / std::hypot(a, b));
    Real xEnd = std::max(Real(0), std::floor(xTurn) - 2);
    for (int step = 0; step < 6 && a * yAt(xEnd) > b * xEnd; ++step) xEnd += 1;
    const Real yEnd = yAt(xEnd);
    auto plot = [&](Real x, Real y) { PlotFour(cx, cy, static_cast<double>(x), static_cast<double>(y), colour); };
    // Region 1: at column p, the whole x >= 0 of the right half (cx + x in
    // [p, p + 1)) and of the left half (cx - x in [p, p + 1)); p = -1 stands
    // for (-1, 0), which PlotPixel truncates onto column 0.
    for (int p = -1; p < ScreenW; ++p)
        for (const Real x : {std::ceil(p - Real(cx)), std::floor(Real(cx) - p)})
            if (x >= 0 && x <= xEnd) plot(x, yAt(x));
    // Region 2: at row q, y = ry - j of the lower half (cy + y in [q, q + 1))
    // and of the upper half (cy - y in [q, q + 1)), below yEnd down to the
    // walk's last y in (-1, 0]; q = -1 as p above.
    for (int q = -1; q < ScreenH; ++q)
        for (const Real j : {std::floor(b + Real(cy) - q), std::ceil(b - Real(cy) + q)}) {
            const Real y = b - j;
            if (j >= 0 && y > -1 && y < yEnd) plot(std::floor(a * std::sqrt((b - y) * (b + y)) / b + 0.5L), y);
        }
}

}  // namespace

// Midpoint ellipse in two regions: region 1 steps x while the slope is gentler
// than one, region 2 steps y down to the horizontal axis.
double DrawEllipse(double cx, double cy, double rx, double ry, double colour) {
    // An infinite radius would never step down to the axis.
    if (std::isinf(rx) || std::isinf(ry)) return 0;
    if (ry > 0 && !((std::isnan(rx) ? 0 : std::fabs(rx)) + ry <= EllipseWalkLimit)) {
        DrawLargeEllipse(cx, cy, rx, ry, colour);
        return 0;
    }
    const double a = rx * rx;
    const double b = ry * ry;
    const double twoA = 2 * a;
    const double twoB = 2 * b;
    double x = 0;
    double y = ry;
    double px = 0;
    double py = twoA * ry;
    // x only grows: once both cx + x and cx - x are off the screen's sides,
    // no later point reaches the screen.
    auto pastTheSides = [&] { return cx + x >= ScreenW && cx - x <= -1; };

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
        if (pastTheSides()) return 0;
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
        if (pastTheSides()) return 0;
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
    if (ry < ExactSteps / 4 && std::fabs(y) < ExactSteps / 4) {
        // The rows dy = -ry, -ry + 1, ... up to ry, that is dy = -ry + k for
        // whole k up to 2 ry, and of them only those whose row lies on the
        // screen. At these sizes every -ry + k is exact: the very values that
        // stepping dy by 1 gives, and each step moves the row on.
        auto rowAt = [&](double k) { return y + (-ry + k) + ry; };
        const StepSpan rows = StepsBetween(y, std::floor(2 * ry), -1, ScreenH, rowAt);
        for (int i = 0; i < rows.Count; ++i) {
            const double dy = -ry + (rows.First + i);
            double square = ry * ry - dy * dy;
            // Beyond 1e154 the squares overflow; the product does not.
            if (!std::isfinite(square)) square = (ry - dy) * (ry + dy);
            if (square < 0) square = 0;
            const double half = SquareRoot(square) * ratio;
            const double row = std::trunc(rowAt(rows.First + i));
            DrawLineSegment(std::trunc(cx - half), row, std::trunc(cx + half), row, colour);
        }
        return 0;
    }
    // Beyond them whole steps of dy no longer tell apart: each screen row r
    // from y to y + h is the row at dy = r - y - ry.
    using Real = long double;
    for (int r = 0; r < ScreenH; ++r) {
        const Real t = Real(r) - y;   // dy + ry
        if (!(t >= 0 && t <= 2 * Real(ry))) continue;
        const Real half = std::sqrt(t * (2 * Real(ry) - t)) * ratio;
        DrawLineSegment(std::trunc(double(cx - half)), r, std::trunc(double(cx + half)), r, colour);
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
