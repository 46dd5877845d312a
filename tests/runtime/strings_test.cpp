// strings_test.cpp - RtString operations and number formatting.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/headless.h"
#include "runtime/runtime.h"

namespace {

TEST(NumberToText, FormatsAsTheGameShowsNumbers) {
    struct Case {
        double n;
        const char* text;
    };
    // Whole numbers keep all their digits, as 12345678901234 does, while fractions are rounded to
    // ten significant digits: 123456789012.5 becomes 123456789000, and 0.99999999999 rounds up to
    // 1. No exponent, zero before the point or trailing zero is written, and negative zero loses
    // its sign.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {7, "7"},
        {910, "910"},
        {-42, "-42"},
        {0.5, ".5"},
        {-0.5, "-.5"},
        {0.25, ".25"},
        {1.5, "1.5"},
        {2.50, "2.5"},
        {0.1 + 0.2, ".3"},
        {1.0 / 3, ".3333333333"},
        {2.0 / 3, ".6666666667"},
        {-2.0 / 3, "-.6666666667"},
        {123.456, "123.456"},
        {1234567.125, "1234567.125"},
        {1234567890.25, "1234567890"},
        {0.000012345, ".000012345"},
        {1e-12, ".000000000001"},
        {0.99999999999, "1"},
        {2147483648, "2147483648"},
        {12345678901234, "12345678901234"},
        {-9876543210987, "-9876543210987"},
        {1e20, "100000000000000000000"},
        {123456789012.5, "123456789000"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberToText(c.n).Bytes, c.text) << "n = " << c.n;
}

TEST(Substring, ClipsToTheString) {
    struct Case {
        const char* s;
        double start, count;
        const char* want;
    };
    // Start counts from 0, and both numbers are truncated before use: 1.9 and 2.9 become 1 and 2,
    // which picks "AN". The 1e300 cases matter because converting a double beyond an integer
    // type's range is undefined in C++.
    const Case cases[] = {
        {"HANGMAN", 0, 4, "HANG"},
        {"HANGMAN", 4, 3, "MAN"},
        {"HANGMAN", 4, 100, "MAN"},
        {"HANGMAN", 6, 1, "N"},
        {"HANGMAN", 7, 1, ""},     // start at the length: nothing left
        {"HANGMAN", 8, 1, ""},     // beyond the length
        {"HANGMAN", -1, 3, ""},    // negative start
        {"HANGMAN", 2, 0, ""},
        {"HANGMAN", 2, -3, ""},
        {"HANGMAN", 1.9, 2.9, "AN"},   // both truncated
        {"HANGMAN", -0.5, 2, "HA"},    // truncates to 0
        {"", 0, 1, ""},
        {"HANGMAN", 0, 1e300, "HANGMAN"},
        {"HANGMAN", 1e300, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Substring(RtString(c.s), c.start, c.count).Bytes, c.want)
            << c.s << " " << c.start << " " << c.count;
}

TEST(CharFromCode, TakesTheLowByteOfTheTruncatedCode) {
    struct Case {
        double code;
        std::string want;
    };
    // The fraction goes first, then all but the low byte: 65536 * 3 + 66 = 196674 leaves 66, "B".
    // A low byte of 0 gives an empty string, not a string holding a zero byte. Plain masking would
    // turn -65 into 191, but negative codes count as 0 instead.
    const Case cases[] = {
        {65, "A"},
        {90.9, "Z"},
        {321, "A"},          // 321 AND 255 = 65
        {255, "\xFF"},
        {201, "\xC9"},
        {0, ""},
        {256, ""},           // low byte 0
        {-1, ""},            // negative counts as 0
        {-65, ""},
        {0.7, ""},
        {1, "\x01"},
        {65536.0 * 3 + 66, "B"},
    };
    for (const Case& c : cases) EXPECT_EQ(CharFromCode(c.code).Bytes, c.want) << c.code;
}

TEST(CodeOfFirstChar, IsUnsigned) {
    EXPECT_EQ(CodeOfFirstChar(RtString("A")), 65);
    // Read as a signed char, byte 0xE9 would give 233 - 256 = -23.
    EXPECT_EQ(CodeOfFirstChar(RtString("\xE9t")), 233);
    EXPECT_EQ(CodeOfFirstChar(RtString("")), 0);
    // Every byte comes back as the code it was made from.
    for (int code = 1; code < 256; ++code) EXPECT_EQ(CodeOfFirstChar(CharFromCode(code)), code);
}

TEST(StringCompare, ByteWiseOneOrZero) {
    struct Case {
        // std::string with an explicit length keeps the bytes after an embedded zero, which a
        // const char* field would lose.
        std::string a, b;
        double equal;
    };
    const Case cases[] = {
        {"CASA", "CASA", 1},
        {"CASA", "casa", 0},
        {"CASA", "CAS", 0},
        {"", "", 1},
        {"", " ", 0},
        {"CAF\xC9", "CAF\xC9", 1},
        {"CAF\xC9", "CAF\xE9", 0},
        {std::string("A\0B", 3), std::string("A\0C", 3), 0},   // bytes after a 0 count
    };
    for (const Case& c : cases) {
        RtString a(c.a), b(c.b);
        EXPECT_EQ(StringsEqual(a, b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(StringsDiffer(a, b), 1 - c.equal) << c.a << " / " << c.b;
        // The text variants take a C string, which ends at its first zero byte: "A\0C" would
        // arrive as "A", so that case is left to the two RtString comparisons.
        if (c.b.find('\0') == std::string::npos) {
            EXPECT_EQ(StringEqualsText(a, c.b.c_str()), c.equal) << c.a << " / " << c.b;
            EXPECT_EQ(StringDiffersFromText(a, c.b.c_str()), 1 - c.equal) << c.a << " / " << c.b;
        }
    }
}

TEST(StringConcat, LeftThenRightWithNumbersAsText) {
    RtString s("Words: ");
    EXPECT_EQ(ConcatStringNumber(s, 12).Bytes, "Words: 12");
    // The number goes through the same formatting as in NumberToText, hence ".5" without a leading
    // zero.
    EXPECT_EQ(ConcatTextNumber("Attempt:", 0.5).Bytes, "Attempt:.5");
    EXPECT_EQ(ConcatStrings(RtString("AB"), RtString("CD")).Bytes, "ABCD");
    EXPECT_EQ(ConcatStringText(RtString("AB"), "CD").Bytes, "ABCD");
    EXPECT_EQ(ConcatTextString("AB", RtString("CD")).Bytes, "ABCD");
    // Value semantics: the operands stay as they were.
    EXPECT_EQ(s.Bytes, "Words: ");
}

TEST(StringAssign, CopiesAreIndependent) {
    RtString a, b;
    StringAssignText(a, "PIM");
    StringAssign(b, a);
    // Changes the source after the copy; if both strings shared one buffer, b would no longer read
    // "PIM".
    StringAssignText(a, "WELL");
    EXPECT_EQ(b.Bytes, "PIM");
    EXPECT_EQ(StringLength(a), 4);
    // A null text counts as an empty one and replaces the old "WELL", so the length drops from 4
    // to 0.
    StringAssignText(a, nullptr);
    EXPECT_EQ(StringLength(a), 0);
}

TEST(CommandLineString, AppendTextAndBuffer) {
    RtString line;
    // A string that was never assigned still yields a readable, zero-terminated text.
    EXPECT_STREQ(StringText(line), "");
    const char* argv[] = {"./plv", "-x"};
    // The blank is added after each word, so the finished line ends in one too.
    for (const char* word : argv) {
        StringAppendText(line, word);
        StringAppendText(line, " ");
    }
    EXPECT_STREQ(StringText(line), "./plv -x ");

    // The pointer leads into the string's own storage: what is written through it below is what
    // StringText returns afterwards.
    char* buffer = StringBuffer(line, 256);
    ASSERT_NE(buffer, nullptr);
    EXPECT_STREQ(buffer, "./plv -x ");   // the text stays, zero-terminated
    // All 256 bytes are the caller's to write (ASan catches an overrun).
    std::memset(buffer, 'Z', 255);
    // The request of 256 includes the terminator: 255 letters fill bytes 0 to 254 and the zero
    // takes the last, so the length read back is 255.
    buffer[255] = '\0';
    EXPECT_EQ(std::strlen(StringText(line)), 255u);

    // A smaller request keeps what is there.
    RtString shortOne("ABC");
    // Asking for 1 byte, less than the 3 characters held, must not cut the text.
    EXPECT_STREQ(StringBuffer(shortOne, 1), "ABC");
}

}  // namespace
