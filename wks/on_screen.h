// on_screen.h - the part of a drawing loop that reaches the screen.
//
// WKS draws text and ellipses with loops over whole steps k = 0, 1, 2, ...
// whose pixel lies at a coordinate that grows with k, about origin + k. For a
// huge size (a cell of 2^60 pixels, an ellipse of 2^53) such a loop would
// never end, though only the steps whose pixel lands on the 320 x 240 screen
// draw anything. These helpers find those steps, so that a loop visits them
// only, with the same k and the same sums as the full loop. Where whole steps
// can no longer be told apart in a double (from 2^53 on, where stepping by 1
// stands still), they give the screen coordinates that the steps cover.
#pragma once

#include <algorithm>
#include <cmath>

namespace wks_detail {

// Steps at which a double still counts in ones.
constexpr double ExactSteps = 9007199254740992.0;   // 2^53

// The steps First, First + 1, ..., First + Count - 1.
struct StepSpan {
    double First = 0;
    int Count = 0;
};

// The whole numbers k from 0 to last (included) with low < at(k) < high,
// where at(k) grows with k and is about origin + k. The estimate from origin
// is settled with at itself (a step or two); the span never holds more steps
// than the interval is wide, plus a few.
template <typename At>
StepSpan StepsBetween(double origin, double last, double low, double high, At at) {
    if (!std::isfinite(origin) || !(last >= 0)) return {};
    double first = std::max(0.0, std::floor(low - origin) - 1);
    double end = std::min(std::floor(last) + 1, std::ceil(high - origin) + 1);
    for (int step = 0; step < 4 && first < end && !(at(first) > low); ++step) first += 1;
    for (int step = 0; step < 4 && first < end && !(at(end - 1) < high); ++step) end -= 1;
    if (!(first < end)) return {};
    return {first, static_cast<int>(std::min(end - first, high - low + 8))};
}

// The coordinates that PlotPixel draws of origin + k, k = 0 .. last, on an
// axis of the given length (it draws -1 < v < length, truncated), each as
// Base + (First + a) for a = 0 .. Count - 1: the loop's own sums origin + k,
// or, once the steps reach 2^53, the whole coordinates they cover.
struct PixelSpan {
    double Base = 0;
    StepSpan Steps;
    double At(int a) const { return Base + (Steps.First + a); }
};

inline PixelSpan PixelSteps(double origin, double last, int length) {
    // Wholly on the screen, as nearly every glyph is: every step. A negative
    // last (no steps) is left to the test below, as it may not fit an int.
    if (origin >= 0 && last >= 0 && origin + last < length) return {origin, {0, static_cast<int>(last) + 1}};
    if (!std::isfinite(origin) || !(last >= 0)) return {};
    if (std::max(0.0, std::floor(-1 - origin)) + length + 8 < ExactSteps)
        return {origin, StepsBetween(origin, last, -1, length, [origin](double k) { return origin + k; })};
    const long double from = std::max(0.0L, std::floor(static_cast<long double>(origin)));
    const long double to = std::min(static_cast<long double>(length - 1),
                                    std::floor(static_cast<long double>(origin) + last));
    if (from > to) return {};
    return {0, {static_cast<double>(from), static_cast<int>(to - from) + 1}};
}

}  // namespace wks_detail
