// Text helpers: centring, repeating, replacing, choosing, trimming and the
// shifted reverse pair.
#include "wks_test_support.h"

namespace {

// Runs tables of literal inputs through the text helpers and compares the raw bytes of each result
// with a literal expectation. Fractional, negative and oversized numbers stand beside ordinary
// ones, so the tables also fix how each helper rounds and clamps. The last two tests belong
// together: one fixes what a single shift or unshift does to each code, the other chains both to
// find the range in which nothing is lost. Bytes() builds their strings from numbers, since many
// of those codes have no readable literal.
std::string Bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s.push_back(static_cast<char>(c));
    return s;
}

}  // namespace

TEST(TextHelpersTest, CenterTextPadsBothSidesAlikeAndNeverShortens) {
    struct Case {
        const char* s;
        double width;
        const char* expected;
    };
    // Each side gets half the spare width, rounded down: "abc" to 10 leaves 7, so 3 blanks a side
    // and 9 characters in all. A width no larger than the text still yields one blank on each
    // side, while width 4 yields none.
    const Case cases[] = {
        {"abc", 10, "   abc   "}, {"abc", 9, "   abc   "}, {"abc", 4, "abc"},
        {"abc", 3, " abc "},      {"abc", 2, " abc "},      {"abc", 0, " abc "},
        {"abc", -5, " abc "},     {"", 4, "    "},          {"", 5, "    "},
        {"abc", 8.9, "  abc  "},  {"ab", 11, "    ab    "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CenterText(c.s, c.width).Bytes, c.expected) << "'" << c.s << "' to " << c.width;
}

TEST(TextHelpersTest, RepeatTextCountsWholeCopiesFromOne) {
    struct Case {
        const char* s;
        double n;
        const char* expected;
    };
    // The count is cut to a whole number, so 2.9 gives two copies, and a count below 1 gives an
    // empty text.
    const Case cases[] = {
        {"ab", 0, ""},   {"ab", 0.5, ""},  {"ab", -3, ""},      {"ab", 1, "ab"},
        {"ab", 2.9, "abab"}, {"-", 7, "-------"}, {"", 5, ""}, {"", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RepeatText(c.s, c.n).Bytes, c.expected) << "'" << c.s << "' x " << c.n;
        // Same table with the arguments swapped: the count comes first here.
        EXPECT_EQ(ReplicateText(c.n, c.s).Bytes, c.expected) << c.n << " x '" << c.s << "'";
    }
}

TEST(TextHelpersTest, ReplaceCharAtPutsTheWholeReplacementAtTheIndex) {
    struct Case {
        const char* s;
        double index;
        const char* t;
        const char* expected;
    };
    // An index at or past the end appends, and an empty replacement deletes the character.
    // Negative indices are special: -1 puts the text in front but loses the last character, and -2
    // leaves the replacement alone.
    const Case cases[] = {
        {"abcd", 0, "X", "Xbcd"},  {"abcd", 1, "X", "aXcd"},   {"abcd", 2, "X", "abXd"},
        {"abcd", 3, "X", "abcX"},  {"abcd", 1, "XY", "aXYcd"}, {"abcd", 3, "XY", "abcXY"},
        {"abcd", 4, "X", "abcdX"}, {"abcd", 10, "X", "abcdX"}, {"abcd", -1, "X", "Xabc"},
        {"abcd", -2, "X", "X"},    {"abcd", 2, "", "abd"},     {"", 0, "X", "X"},
        {"", 3, "X", "X"},         {"", -1, "X", "X"},         {"a", 0, "XY", "XY"},
        {"----", 2.7, "A", "--A-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceCharAt(c.s, c.index, c.t).Bytes, c.expected)
            << "'" << c.s << "' at " << c.index << " by '" << c.t << "'";
}

TEST(TextHelpersTest, ChooseTextTakesTheSecondForAnyNonzeroFlag) {
    struct Case {
        double flag;
        const char* expected;
    };
    // 0.5 must count as set, so the flag may not be cut to an integer before the test.
    const Case cases[] = {{0, "a"}, {1, "b"}, {2, "b"}, {-1, "b"}, {0.5, "b"}};
    for (const Case& c : cases) EXPECT_EQ(ChooseText("a", "b", c.flag).Bytes, c.expected) << c.flag;
}

TEST(TextHelpersTest, TrimLeftRemovesOnlyLeadingBlanks) {
    struct Case {
        std::string s, expected;
    };
    // Only spaces count as blanks: a tab stops the trimming, even when more spaces follow it.
    const Case cases[] = {
        {"   ", ""},        {"", ""},           {"  ab  ", "ab  "}, {"ab ", "ab "},
        {"\tab", "\tab"},   {" \t ab", "\t ab"}, {" x", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimLeft(RtString(c.s)).Bytes, c.expected) << "'" << c.s << "'";
}

TEST(TextHelpersTest, ShiftReverseReversesAndMovesEveryCodeByFour) {
    struct Case {
        std::string s, shifted, unshifted;
    };
    // The two directions differ at the edge: going up, 253 wraps to 1, but going down, 1 is
    // dropped instead of becoming 253.
    const Case cases[] = {
        {Bytes({97, 98, 99}), Bytes({103, 102, 101}), Bytes({95, 94, 93})},
        {"", "", ""},
        {Bytes({252, 65}), Bytes({69}), Bytes({61, 248})},        // 252 + 4 = 256: dropped
        {Bytes({255, 253}), Bytes({1, 3}), Bytes({249, 251})},    // wraps to 1..3
        {Bytes({1, 4, 5, 66}), Bytes({70, 9, 8, 5}), Bytes({62, 1})},   // 1..4 - 4: dropped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShiftReverseText(RtString(c.s)).Bytes, c.shifted);
        EXPECT_EQ(UnshiftReverseText(RtString(c.s)).Bytes, c.unshifted);
    }
}

TEST(TextHelpersTest, ShiftReversePairUndoEachOtherInsideTheirRanges) {
    std::string low, high;
    // 1..251 map onto 5..255 and back, so no code reaches 0 or wraps on the way.
    for (int c = 1; c <= 251; ++c) low.push_back(static_cast<char>(c));
    for (int c = 5; c <= 255; ++c) high.push_back(static_cast<char>(c));
    EXPECT_EQ(UnshiftReverseText(ShiftReverseText(RtString(low))).Bytes, low);
    EXPECT_EQ(ShiftReverseText(UnshiftReverseText(RtString(high))).Bytes, high);
    // Just outside: 252 does not survive the shift, 4 not the unshift.
    EXPECT_EQ(UnshiftReverseText(ShiftReverseText(RtString(Bytes({250, 252})))).Bytes, Bytes({250}));
    // 9 goes to 5 and back to 9, while 4 becomes 0 and is lost in the first step.
    EXPECT_EQ(ShiftReverseText(UnshiftReverseText(RtString(Bytes({4, 9})))).Bytes, Bytes({9}));
}
