// strings.cpp - RtString operations and the runtime's number formatting.
//
// Strings are counted byte strings: comparisons are byte-wise, positions
// count from 0, and numbers given as positions or codes truncate toward zero.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "runtime/runtime.h"
#include "runtime_internal.h"

namespace {

// A position or count: far beyond any string's length either way, and NaN
// as a position before the start.
constexpr int64_t PositionLimit = 1000000000000000LL;   // 1e15

int64_t Position(double v) { return WholeClamped(v, -PositionLimit, PositionLimit, -1); }

// Ten significant digits, written out positionally (no exponent), without
// trailing zeros, without a 0 before the point.
std::string FormatFraction(double n) {
    char buf[40];
    snprintf(buf, sizeof buf, "%.9e", n);   // [-]d.ddddddddde[+-]x
    const char* p = buf;
    std::string sign;
    if (*p == '-') {
        sign = "-";
        ++p;
    }
    std::string digits;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    int exponent = *p == 'e' ? atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") return "0";

    std::string whole, fraction;
    if (exponent >= 0) {
        size_t wholeLen = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= wholeLen) {
            whole = digits + std::string(wholeLen - digits.size(), '0');
        } else {
            whole = digits.substr(0, wholeLen);
            fraction = digits.substr(wholeLen);
        }
    } else {
        fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return fraction.empty() ? sign + whole : sign + whole + "." + fraction;
}

}  // namespace

void StringAssignText(RtString& s, const char* text) { s.Bytes = text ? text : ""; }
void StringAssign(RtString& s, const RtString& t) { s.Bytes = t.Bytes; }
double StringLength(const RtString& s) { return static_cast<double>(s.Bytes.size()); }

RtString Substring(const RtString& s, double start, double count) {
    int64_t from = Position(start);
    int64_t len = static_cast<int64_t>(s.Bytes.size());
    int64_t n = Position(count);
    if (from < 0 || from > len || n <= 0) return RtString();
    if (n > len - from) n = len - from;
    return RtString(s.Bytes.substr(static_cast<size_t>(from), static_cast<size_t>(n)));
}

RtString CharFromCode(double code) {
    if (!(code > 0)) return RtString();   // negative and NaN count as 0
    const int byte = static_cast<int>(WholeLowBits(code) & 255);
    if (byte == 0) return RtString();
    return RtString(std::string(1, static_cast<char>(byte)));
}

double CodeOfFirstChar(const RtString& s) {
    return s.Bytes.empty() ? 0 : static_cast<unsigned char>(s.Bytes[0]);
}

double StringsEqual(const RtString& a, const RtString& b) { return a.Bytes == b.Bytes ? 1 : 0; }
double StringEqualsText(const RtString& a, const char* text) {
    return a.Bytes == (text ? text : "") ? 1 : 0;
}
double StringsDiffer(const RtString& a, const RtString& b) { return a.Bytes != b.Bytes ? 1 : 0; }
double StringDiffersFromText(const RtString& a, const char* text) {
    return a.Bytes != (text ? text : "") ? 1 : 0;
}

RtString ConcatStringText(const RtString& a, const char* text) {
    return RtString(a.Bytes + (text ? text : ""));
}
RtString ConcatStrings(const RtString& a, const RtString& b) { return RtString(a.Bytes + b.Bytes); }
RtString ConcatTextString(const char* text, const RtString& b) {
    return RtString((text ? text : "") + b.Bytes);
}
RtString ConcatStringNumber(const RtString& a, double n) {
    return RtString(a.Bytes + NumberToText(n).Bytes);
}
RtString ConcatTextNumber(const char* text, double n) {
    return RtString((text ? text : "") + NumberToText(n).Bytes);
}

RtString NumberToText(double n) {
    if (std::isnan(n)) return RtString("nan");
    if (std::isinf(n)) return RtString(n < 0 ? "-inf" : "inf");
    if (n == 0) return RtString("0");   // also -0
    if (n == std::trunc(n)) {
        // Whole numbers keep every digit; %.0f is exact for them.
        char buf[400];
        snprintf(buf, sizeof buf, "%.0f", n);
        return RtString(buf);
    }
    return RtString(FormatFraction(n));
}

void StringAppendText(RtString& s, const char* text) {
    if (text) s.Bytes += text;
}

const char* StringText(const RtString& s) { return s.Bytes.c_str(); }

char* StringBuffer(RtString& s, double n) {
    // The string grows to n bytes (zero-filled) so that the caller may write
    // any of them; it never shrinks, so the text already held stays.
    int64_t want = Position(n);
    if (want > (int64_t(1) << 24)) want = int64_t(1) << 24;
    if (want > 0 && static_cast<size_t>(want) > s.Bytes.size())
        s.Bytes.resize(static_cast<size_t>(want), '\0');
    return s.Bytes.data();
}
