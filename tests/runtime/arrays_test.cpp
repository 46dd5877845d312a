// arrays_test.cpp - RtArray sizing, resizing and the bounds check.
#include <gtest/gtest.h>

#include "runtime/headless.h"
#include "runtime/runtime.h"

namespace {

// Exercises sizing, element access and resizing of RtArray, including calls that must end the
// program. EndCodeOf runs such a call and yields its end code, or NotEnded if it returned;
// LastRuntimeError keeps the code afterwards. Index errors give 9 and impossible sizes give 7.
// Because the last error persists, SetUp clears it and the loops that inspect it clear it again
// for each case.
class ArrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        ClearRuntimeError();
    }
};


TEST_F(ArrayTest, IndexOutsideAnyDimensionEndsWithError9) {
    // Sizes are counts, not highest indexes: 910 allows 0 to 909.
    RtArray<double> a1, a2, a3, a4;
    SizeArray(a1, 910);
    SizeArray(a2, 4, 3);
    SizeArray(a3, 128, 6, 8);
    SizeArray(a4, 2, 3, 4, 5);
    struct Case {
        RtArray<double>* a;
        double i0, i1, i2, i3;
        bool inside;
    };
    // Each dimension is checked by itself. In the 4 by 3 array, index (0, 3) would be flat
    // position 0 * 3 + 3 = 3, well inside the 12 elements, so a check of the flat position alone
    // would miss it.
    const Case cases[] = {
        {&a1, 0, 0, 0, 0, true},
        {&a1, 909, 0, 0, 0, true},
        {&a1, 909.9, 0, 0, 0, true},    // truncated to 909
        {&a1, -0.5, 0, 0, 0, true},     // truncated to 0
        {&a1, 910, 0, 0, 0, false},
        {&a1, -1, 0, 0, 0, false},
        {&a1, 5, 1, 0, 0, false},       // a dimension the array does not have
        {&a2, 3, 2, 0, 0, true},
        {&a2, 4, 0, 0, 0, false},
        {&a2, 0, 3, 0, 0, false},
        {&a2, 0, -1, 0, 0, false},
        {&a3, 127, 5, 7, 0, true},
        {&a3, 127, 5, 8, 0, false},
        {&a3, 128, 0, 0, 0, false},
        {&a3, 0, 6, 0, 0, false},
        {&a4, 1, 2, 3, 4, true},
        {&a4, 1, 2, 3, 5, false},
        {&a4, 1, 2, 4, 4, false},
        {&a4, 0, 0, 0, -1, false},
    };
    for (const Case& c : cases) {
        ClearRuntimeError();
        // The assignment writes through the returned reference; for a bad index the program ends
        // before anything is stored.
        double code = EndCodeOf([&] { ElementAt(*c.a, c.i0, c.i1, c.i2, c.i3) = 1; });
        if (c.inside) {
            EXPECT_EQ(code, NotEnded) << c.i0 << "," << c.i1 << "," << c.i2 << "," << c.i3;
        } else {
            EXPECT_EQ(code, 9) << c.i0 << "," << c.i1 << "," << c.i2 << "," << c.i3;
            EXPECT_EQ(LastRuntimeError(), 9);
        }
    }
}

TEST_F(ArrayTest, UnsizedArrayHasNoElement) {
    RtArray<RtString> words;
    EXPECT_EQ(ArrayLength(words), 0);
    EXPECT_EQ(EndCodeOf([&] { ElementAt(words, 0); }), 9);
    // Size 0 is accepted without an error, but even index 0 is then outside.
    SizeArray(words, 0);
    EXPECT_EQ(EndCodeOf([&] { ElementAt(words, 0); }), 9);
}

TEST_F(ArrayTest, ElementsAreDistinctAndRowMajor) {
    RtArray<double> font;
    SizeArray(font, 128, 6, 8);
    EXPECT_EQ(ArrayLength(font), 128);
    // c and r stay below 10, so each element gets a different value and two indexes sharing one
    // place would show up.
    for (int g = 0; g < 128; ++g)
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 8; ++r) ElementAt(font, g, c, r) = g * 100 + c * 10 + r;
    EXPECT_EQ(ElementAt(font, 65, 3, 7), 6537);
    EXPECT_EQ(ElementAt(font, 127, 5, 7), 12757);
    // Pins the storage order, last index fastest: (65 * 6 + 3) * 8 + 7 = 3151, holding 65 * 100 +
    // 3 * 10 + 7 = 6537.
    EXPECT_EQ(font.Elements[(65 * 6 + 3) * 8 + 7], 6537);
}

TEST_F(ArrayTest, SizeArrayResetsEveryElement) {
    RtArray<RtString> words;
    SizeArray(words, 3);
    ElementAt(words, 2) = RtString("POZZO");
    // Sizing to the same size again must still reset the contents and not return early.
    SizeArray(words, 3);
    EXPECT_EQ(ElementAt(words, 2).Bytes, "");
    RtArray<double> n;
    SizeArray(n, 2, 2);
    ElementAt(n, 1, 1) = 5;
    SizeArray(n, 2, 2);
    EXPECT_EQ(ElementAt(n, 1, 1), 0);
}

TEST_F(ArrayTest, ResizeArrayKeepKeepsTheOverlap) {
    struct Case {
        double from0, from1, to0, to1;
    };
    const Case cases[] = {
        {3, 4, 5, 6},   // grow both
        {5, 6, 3, 4},   // shrink both
        {3, 6, 5, 2},   // grow one, shrink the other
        {4, 4, 4, 4},
    };
    for (const Case& c : cases) {
        RtArray<double> a;
        SizeArray(a, c.from0, c.from1);
        // The added 1 keeps element (0, 0) different from the 0 that new elements get.
        for (int i = 0; i < c.from0; ++i)
            for (int j = 0; j < c.from1; ++j) ElementAt(a, i, j) = 1 + i * 10 + j;
        // Elements must move, not just stay in a longer block: growing 3x4 to 5x6 takes (2, 3),
        // value 24, from flat position 11 to 15.
        ResizeArrayKeep(a, c.to0, c.to1);
        for (int i = 0; i < c.to0; ++i)
            for (int j = 0; j < c.to1; ++j) {
                double want = (i < c.from0 && j < c.from1) ? 1 + i * 10 + j : 0;
                EXPECT_EQ(ElementAt(a, i, j), want) << i << "," << j << " case " << c.to0 << "x" << c.to1;
            }
        EXPECT_EQ(EndCodeOf([&] { ElementAt(a, c.to0, 0); }), 9);
    }
}

TEST_F(ArrayTest, ResizeArrayKeepWithRecordsAndMoreDimensions) {
    struct KeyLike {
        RtString Caption;
        double State = 0;
    };
    // Records with a string member must be moved as objects; new ones start with an empty caption.
    RtArray<KeyLike> keys;
    SizeArray(keys, 2);
    ElementAt(keys, 1).Caption = RtString("B");
    ElementAt(keys, 1).State = 3;
    ResizeArrayKeep(keys, 128);
    EXPECT_EQ(ElementAt(keys, 1).Caption.Bytes, "B");
    EXPECT_EQ(ElementAt(keys, 1).State, 3);
    EXPECT_EQ(ElementAt(keys, 127).Caption.Bytes, "");

    RtArray<double> cube;
    SizeArray(cube, 2, 2, 2, 2);
    ElementAt(cube, 1, 1, 1, 1) = 16;
    ElementAt(cube, 0, 1, 0, 1) = 6;
    // Grows the first and third dimensions, so old elements keep their indexes while their flat
    // positions change.
    ResizeArrayKeep(cube, 3, 2, 3, 2);
    EXPECT_EQ(ElementAt(cube, 1, 1, 1, 1), 16);
    EXPECT_EQ(ElementAt(cube, 0, 1, 0, 1), 6);
    EXPECT_EQ(ElementAt(cube, 2, 1, 2, 1), 0);
    // Cuts those two dimensions to 1: (0, 1, 0, 1) survives, while (1, 1, 1, 1) is now out of
    // range.
    ResizeArrayKeep(cube, 1, 2, 1, 2);
    EXPECT_EQ(ElementAt(cube, 0, 1, 0, 1), 6);
    EXPECT_EQ(EndCodeOf([&] { ElementAt(cube, 1, 1, 1, 1); }), 9);
}

TEST_F(ArrayTest, StorageBeyondReachEndsWithError7) {
    struct Case {
        double d0, d1;
    };
    // In the first case each size is harmless alone, but the product, 10,000,000,000, no longer
    // fits in 32 bits. The other two fail on a single size.
    const Case cases[] = {
        {1e5, 1e5},   // ten billion numbers
        {4e9, -1},    // one dimension beyond any count
        {-5, -1},     // a negative first size
    };
    for (const Case& c : cases) {
        RtArray<double> a;
        ClearRuntimeError();
        EXPECT_EQ(EndCodeOf([&] { SizeArray(a, c.d0, c.d1); }), 7) << c.d0 << "x" << c.d1;
        EXPECT_EQ(LastRuntimeError(), 7);
        // Resizing must refuse the same sizes, here on an array whose sizing has just failed.
        EXPECT_EQ(EndCodeOf([&] { ResizeArrayKeep(a, c.d0, c.d1); }), 7) << c.d0 << "x" << c.d1;
    }
}

}  // namespace
