// text_helpers.cpp - WKS string functions: centring, repeating, replacing one
// character, choosing by a flag, trimming leading blanks and the shifted
// reverse pair. Each returns a new string and touches no global.
#include <cmath>

#include "wks/wks.h"

RtString CenterText(const RtString& s, double width) {
    const double len = StringLength(s);
    // A text that already fills the width still gets one blank each side.
    const double pad = (len < width) ? std::trunc((width - len) / 2) : 1;
    const RtString blanks = RepeatText(" ", pad);
    return ConcatStrings(ConcatStrings(blanks, s), blanks);
}

RtString RepeatText(const RtString& s, double n) {
    RtString result;
    if (n < 1) return result;
    double i = 1;
    do {
        result = ConcatStrings(result, s);
        i += 1;
    } while (i <= n);
    return result;
}

RtString ReplicateText(double n, const RtString& s) {
    return RepeatText(s, n);
}

RtString ReplaceCharAt(const RtString& s, double index, const RtString& t) {
    const double len = StringLength(s);
    if (index == 0) return ConcatStrings(t, Substring(s, 1, len));
    if (index == len - 1) return ConcatStrings(Substring(s, 0, len - 1), t);
    const RtString head = Substring(s, 0, index);
    const RtString tail = Substring(s, index + 1, len - StringLength(head) - 1);
    return ConcatStrings(ConcatStrings(head, t), tail);
}

RtString ChooseText(const RtString& a, const RtString& b, double flag) {
    RtString result;
    StringAssign(result, flag != 0 ? b : a);
    return result;
}

RtString TrimLeft(const RtString& s) {
    RtString w = s;
    const RtString blank = CharFromCode(32);
    while (StringsEqual(Substring(w, 0, 1), blank) == 1)
        w = Substring(w, 1, StringLength(w) - 1);
    return w;
}

namespace {

// Reverses s while adding delta to every code; codes that land on 0 (or
// below, or on 256) give no character and drop out.
RtString ReverseShifted(const RtString& s, double delta) {
    RtString result;
    const double n = StringLength(s);
    for (double i = 0; i <= n - 1; i += 1) {
        const double code = CodeOfFirstChar(Substring(s, i, 1));
        result = ConcatStrings(CharFromCode(code + delta), result);
    }
    return result;
}

}  // namespace

RtString ShiftReverseText(const RtString& s) { return ReverseShifted(s, 4); }
RtString UnshiftReverseText(const RtString& s) { return ReverseShifted(s, -4); }
