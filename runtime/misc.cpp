// misc.cpp - random numbers, the box test, the square root and the touch
// screen's calibration.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/runtime.h"
#include "runtime_internal.h"

namespace {

// splitmix64: small, fast, and every seed gives a full-period stream.
uint64_t RandomState = 0x9E3779B97F4A7C15ULL;

uint64_t NextRandom() {
    uint64_t z = (RandomState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

void SeedRandom(uint32_t seed) { RandomState = 0x243F6A8885A308D3ULL ^ (uint64_t(seed) << 16 | seed); }

double RandomUpTo(double n) {
    // At most 2^53 - 1: every whole number up to it is a double.
    const int64_t top = WholeClamped(n, 0, (int64_t(1) << 53) - 1, 0);
    if (top < 1) return 0;
    // Rejection keeps every value of 0..top equally likely.
    const uint64_t span = static_cast<uint64_t>(top) + 1;
    const uint64_t reject = (0 - span) % span;   // 2^64 mod span
    uint64_t r;
    do r = NextRandom();
    while (r < reject);
    return static_cast<double>(r % span);
}

double BoxesOverlap(double x1, double y1, double w1, double h1,
                    double x2, double y2, double w2, double h2) {
    // Compared as given, fractions included: a touch at 26.1 lies past an
    // edge at 26. Edges included on both sides; a negative size reaches back from x.
    double left = std::max(std::min(x1, x1 + w1), std::min(x2, x2 + w2));
    double right = std::min(std::max(x1, x1 + w1), std::max(x2, x2 + w2));
    double top = std::max(std::min(y1, y1 + h1), std::min(y2, y2 + h2));
    double bottom = std::min(std::max(y1, y1 + h1), std::max(y2, y2 + h2));
    return left <= right && top <= bottom ? 1 : 0;
}

double SquareRoot(double n) { return n > 0 ? std::sqrt(n) : 0; }

namespace {

// The next blank-separated word of f into word (at most size - 1 bytes).
// False at the end of the file, or when the word does not fit: a longer
// number must not be read as two.
bool ReadWord(FILE* f, char* word, size_t size) {
    int c;
    do c = fgetc(f);
    while (c != EOF && isspace(c));
    size_t n = 0;
    for (; c != EOF && !isspace(c); c = fgetc(f)) {
        if (n + 1 >= size) return false;
        word[n++] = char(c);
    }
    word[n] = '\0';
    return n > 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Touch calibration
// ---------------------------------------------------------------------------
// Neither backend of this tree has a raw touch device: the desktop's mouse
// and the headless script give screen coordinates already. A backend for
// the console's own touch screen plugs in here: its BackendOpen reads the
// calibration once with ReadPointerCal("/etc/pointercal"), and its
// BackendReadPen passes every raw sample of the device through
// CalibrateTouch before it hands x and y on to ReadTouch, which clamps them
// to the screen as it does for every backend.

TouchCalibration ReadPointerCal(const char* path) {
    TouchCalibration defaults;
    FILE* f = path ? fopen(path, "r") : nullptr;
    if (!f) return defaults;
    TouchCalibration cal;
    bool ok = true;
    for (int k = 0; k < 7 && ok; ++k) {
        // Seven whole numbers; what follows them (tslib writes the screen
        // size there) is not ours to read.
        char word[32];
        if (!ReadWord(f, word, sizeof word)) {
            ok = false;
            break;
        }
        char* end = nullptr;
        errno = 0;
        long long v = strtoll(word, &end, 10);
        if (end == word || *end != '\0' || errno == ERANGE) ok = false;
        cal.A[k] = static_cast<double>(v);
    }
    fclose(f);
    if (!ok || cal.A[6] == 0) return defaults;
    return cal;
}

void CalibrateTouch(const TouchCalibration& cal, double rawX, double rawY, double& x, double& y) {
    const TouchCalibration defaults;
    const double* a = cal.A[6] != 0 ? cal.A : defaults.A;
    const double cx = (a[0] * WholeOrZero(rawX) + a[2]) / a[6];
    const double cy = (a[4] * WholeOrZero(rawY) + a[5]) / a[6];
    x = static_cast<double>(WholeClamped(cx, 0, ScreenW - 1, 0));
    y = static_cast<double>(WholeClamped(cy, 0, ScreenH - 1, 0));
}
