// Pixel font: glyph pixels and scaling, the switches, codes past 127, the
// font file and the generated "PFont.bpa".
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "wks_test_support.h"

using namespace wks_test;

namespace {

// Checks the pixel font from drawing to loading to the data file itself. The drawing tests put
// small glyphs into the shared PixelFont array, build the expected frame by hand and demand that
// no pixel differs. The loading tests write font files into a folder of their own, run
// LoadPixelFont there and read the array back. EndCodeOf turns a program end into a number, or
// NotEnded, so that error paths can be checked like results. The last test reads the generated
// file directly, without going through PixelFont.
constexpr double Red = 255;
constexpr double White = 16777215;

// A glyph for 'A' with set pixels, and bytes 2 and 255 that must stay unset.
const char* const FixtureA[8] = {
    ".###..",
    "#...#.",
    "#...#.",
    "#####.",
    "#...#.",
    "#...#.",
    "#...#.",
    "......",
};

// Replaces the 48 elements of glyph g. The picture is written row by row while the array is
// indexed by column and then row, hence the swapped indices.
void SetGlyph(int g, const char* const rows[8]) {
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c) {
            double v = 0;
            if (rows[r][c] == '#') v = 1;
            if (rows[r][c] == '2') v = 2;
            if (rows[r][c] == 'f') v = 255;
            ElementAt(PixelFont, g, c, r) = v;
        }
}

// Has the same shape as FixtureA, plus the values 2 and 255 in four blank places. ExpectedA reads
// FixtureA, so drawing one of those places shows up as a difference; the two pictures must be
// changed together.
void UseFixtureA() {
    const char* const rows[8] = {
        ".###.2", "#...#f", "#...#.", "#####.", "#...#.", "#...#.", "#...#.", "2f....",
    };
    SetGlyph('A', rows);
}

// The picture of glyph 'A' expected at (x, y) with scales sx, sy.
ScreenCopy ExpectedA(int x, int y, int sx, int sy, double colour, const ScreenCopy& background) {
    // Works on a copy of the background, so calls can be chained to lay a glyph over a shadow or
    // beside another glyph. There is no clipping: the whole cell must lie on the screen. At (10,
    // 20) and scale 2, the set pixel in column 1 of row 0 covers columns 12 and 13 and rows 20 and
    // 21.
    ScreenCopy f = background;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c)
            if (FixtureA[r][c] == '#')
                for (int i = 0; i < sx; ++i)
                    for (int j = 0; j < sy; ++j)
                        f[(y + r * sy + j) * ScreenW + x + c * sx + i] = ColourToRgb565(colour);
    return f;
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWks(); }
};

}  // namespace

TEST_F(FontTest, GlyphPixelsAtEveryScaleAndNothingOutsideTheCell) {
    struct Case {
        double w, h;
        int sx, sy;
    };
    // The scales are w / 6 and h / 8, cut to whole numbers: 11 / 6 and 15 / 8 both give 1, while
    // 17 / 8 gives 2.
    const Case cases[] = {
        {6, 8, 1, 1}, {12, 16, 2, 2}, {11, 15, 1, 1}, {18, 8, 3, 1}, {6, 17, 1, 2},
    };
    UseFixtureA();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        FillScreen(White);
        const ScreenCopy blank = CopyBack();
        DrawText("A", 10, 20, c.w, c.h, 0, 0, 0, Red);
        const ScreenCopy expected = ExpectedA(10, 20, c.sx, c.sy, Red, blank);
        const Diff d = Compare(CopyBack(), expected);
        EXPECT_EQ(d.Count, 0);
        // Every changed pixel lies inside the cell of 6 sx x 8 sy.
        const Diff cell = Compare(CopyBack(), blank);
        EXPECT_GE(cell.MinX, 10);
        EXPECT_LE(cell.MaxX, 10 + 6 * c.sx - 1);
        EXPECT_GE(cell.MinY, 20);
        EXPECT_LE(cell.MaxY, 20 + 8 * c.sy - 1);
    }
}

TEST_F(FontTest, NextCellStartsSixScaleUnitsFurtherRight) {
    UseFixtureA();
    struct Case {
        double w, h;
        int sx, sy;
    };
    const Case cases[] = {{6, 8, 1, 1}, {12, 16, 2, 2}, {11, 8, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        FillScreen(White);
        const ScreenCopy blank = CopyBack();
        DrawText("AA", 10, 20, c.w, c.h, 0, 0, 0, Red);
        ScreenCopy expected = ExpectedA(10, 20, c.sx, c.sy, Red, blank);
        // The advance follows the whole scale, not the width asked for: 11 still moves 6 pixels,
        // to x = 16, and 12 moves 12, to x = 22.
        expected = ExpectedA(10 + 6 * c.sx, 20, c.sx, c.sy, Red, expected);
        EXPECT_EQ(Compare(CopyBack(), expected).Count, 0);
    }
}

TEST_F(FontTest, CellsTooSmallAndEmptyTextsDrawNothing) {
    UseFixtureA();
    struct Case {
        const char* text;
        double w, h;
    };
    // A width of 5 or a height of 7 cuts to scale 0. The three switches are on in the call below,
    // so a stray shadow or underline would be noticed as well.
    const Case cases[] = {{"A", 5, 8}, {"A", 6, 7}, {"A", 0, 0}, {"A", -6, -8}, {"", 6, 8}, {"", 12, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' " << c.w << " x " << c.h);
        FillScreen(White);
        const ScreenCopy blank = CopyBack();
        DrawText(c.text, 10, 20, c.w, c.h, 1, 1, 1, Red);
        EXPECT_EQ(Compare(CopyBack(), blank).Count, 0);
    }
}

TEST_F(FontTest, AnyNonzeroShadowDrawsABlackCopyFirst) {
    UseFixtureA();
    struct Case {
        double shadow;
        bool drawn;
    };
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {-1, true}, {0.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shadow " << c.shadow);
        FillScreen(White);
        ScreenCopy expected = CopyBack();
        // The shadow lies one pixel right and down whatever the size or sign of the switch. It
        // goes into the expected frame first, so that red wins where the two overlap.
        if (c.drawn) expected = ExpectedA(11, 21, 1, 1, 0, expected);
        expected = ExpectedA(10, 20, 1, 1, Red, expected);
        DrawText("A", 10, 20, 6, 8, c.shadow, 0, 0, Red);
        EXPECT_EQ(Compare(CopyBack(), expected).Count, 0);
    }
}

TEST_F(FontTest, ItalicAndUnderlineOnlyForExactlyOne) {
    // One pixel in column 0 of every row shows each row's italic offset.
    const char* const column[8] = {"#.....", "#.....", "#.....", "#.....",
                                   "#.....", "#.....", "#.....", "#....."};
    SetGlyph('I', column);
    struct Case {
        double italic, underline;
        bool slanted, underlined;
    };
    // The values 2, -1, 0.999 and 1.001 must behave like 0, unlike the shadow switch, which takes
    // anything but 0.
    const Case cases[] = {
        {0, 0, false, false}, {1, 0, true, false}, {0, 1, false, true}, {1, 1, true, true},
        {2, 2, false, false}, {-1, -1, false, false}, {0.999, 1.001, false, false},
    };
    // At sx = 1 the rows move by 4, 3.5, 3, ... 0.5 pixels, truncated.
    const int offsets[8] = {4, 3, 3, 2, 2, 1, 1, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "italic " << c.italic << " underline " << c.underline);
        FillScreen(White);
        ScreenCopy expected = CopyBack();
        for (int r = 0; r < 8; ++r)
            expected[(20 + r) * ScreenW + 10 + (c.slanted ? offsets[r] : 0)] = ColourToRgb565(Red);
        // The line is on row 20 + 7 + 2 = 29, below the cell's last row 27, and does not move with
        // the slant.
        if (c.underlined)
            for (int x = 10; x < 16; ++x) expected[(20 + 7 + 2) * ScreenW + x] = ColourToRgb565(Red);
        DrawText("I", 10, 20, 6, 8, 0, c.italic, c.underline, Red);
        EXPECT_EQ(Compare(CopyBack(), expected).Count, 0);
    }
}

TEST_F(FontTest, UnderlineIsOnePixelHighAndCellWideAtDoubleSize) {
    FillScreen(White);
    const ScreenCopy blank = CopyBack();
    DrawText(" ", 10, 20, 12, 16, 0, 1, 1, Red);   // the blank glyph: underline only
    const Diff d = Compare(CopyBack(), blank);
    // At scale 2 the line is 6 * 2 = 12 pixels wide but still one row high. It lies on row 20 + 14
    // + 2 = 36, since the last 2 is not scaled.
    EXPECT_EQ(d.Count, 12);
    EXPECT_EQ(d.MinX, 10);
    EXPECT_EQ(d.MaxX, 21);
    EXPECT_EQ(d.MinY, 20 + 7 * 2 + 2);
    EXPECT_EQ(d.MaxY, 20 + 7 * 2 + 2);
}

TEST_F(FontTest, Latin1LettersUseTheirPlainGlyphAndOtherHighCodesStayEmpty) {
    UseGeneratedFont();
    struct Case {
        int code;
        char plain;   // 0: an empty cell
    };
    // Codes 215, 222, 247 and 254 lie among the accented letters and are still expected to give an
    // empty cell.
    const Case cases[] = {
        {201, 'E'}, {233, 'e'}, {192, 'A'}, {197, 'A'}, {199, 'C'}, {209, 'N'}, {214, 'O'},
        {216, 'O'}, {220, 'U'}, {221, 'Y'}, {223, 's'}, {231, 'c'}, {241, 'n'}, {252, 'u'},
        {255, 'y'}, {128, 0},   {160, 0},   {170, 0},   {215, 0},   {222, 0},   {247, 0},
        {254, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        // The high code followed by "A": the "A" still lands one cell on.
        FillScreen(White);
        DrawText(RtString(std::string{char(c.code), 'A'}), 10, 20, 12, 16, 1, 0, 0, Red);
        const ScreenCopy drawn = CopyBack();
        FillScreen(White);
        if (c.plain) DrawText(RtString(std::string(1, c.plain)), 10, 20, 12, 16, 1, 0, 0, Red);
        // At scale 2 the second cell starts at 10 + 12 = 22. Drawing the letters one by one in
        // string order reproduces the frame, shadows included.
        DrawText("A", 22, 20, 12, 16, 1, 0, 0, Red);
        EXPECT_EQ(Compare(drawn, CopyBack()).Count, 0);
    }
}

TEST_F(FontTest, EmptyHighCodeCellStillCarriesItsUnderline) {
    FillScreen(White);
    const ScreenCopy blank = CopyBack();
    DrawText(RtString(std::string(1, char(215))), 10, 20, 6, 8, 0, 0, 1, Red);
    const Diff d = Compare(CopyBack(), blank);
    EXPECT_EQ(d.Count, 6);
    EXPECT_EQ(d.MinY, 29);
}

TEST_F(FontTest, DrawingWithoutASizedFontEndsWithError9) {
    PixelFont = RtArray<double>{};
    EXPECT_EQ(EndCodeOf([] { DrawText("A", 0, 0, 6, 8, 0, 0, 0, Red); }), 9);
    // With 127 glyphs the last index is 126, which is '~': it still draws, while code 127 is the
    // first to fall outside the array.
    SizeArray(PixelFont, 127, 6, 8);   // one glyph short
    EXPECT_EQ(EndCodeOf([] { DrawText("~", 0, 0, 6, 8, 0, 0, 0, Red); }), NotEnded);
    EXPECT_EQ(EndCodeOf([] { DrawText(RtString(std::string(1, char(127))), 0, 0, 6, 8, 0, 0, 0, Red); }), 9);
}

// ---------------------------------------------------------------------------
// The font file
// ---------------------------------------------------------------------------

namespace {

// A private folder made the working directory for the test's life.
class FontFileTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        inside_.emplace(folder_.Path);
    }
    // Closes channel 1 whatever state the test left it in, and leaves the folder before the
    // fixture's members are destroyed.
    void TearDown() override {
        CloseChannel(1);
        inside_.reset();
    }
    // Byte i of every test file: all values 0..255 appear, 1s among them.
    static uint8_t ByteAt(size_t i) { return static_cast<uint8_t>((i * 7 + i / 48) % 256); }
    // The first 6144 bytes follow ByteAt and the rest are tail, so a file of 7000 bytes ends in
    // 856 bytes that must not reach the array.
    void WriteFont(const std::string& name, size_t size, uint8_t tail = 1) {
        std::string bytes(size, static_cast<char>(tail));
        for (size_t i = 0; i < size && i < 6144; ++i) bytes[i] = static_cast<char>(ByteAt(i));
        WriteFileBytes(name, bytes);
    }
    // The file runs by glyph, then column, then row: glyph 1, column 2, row 3 is byte 48 + 16 + 3
    // = 67, which ByteAt makes 214. Values above 1 must arrive unchanged too.
    void ExpectLoadedFromFile() {
        for (int g = 0; g < 128; ++g)
            for (int c = 0; c < 6; ++c)
                for (int r = 0; r < 8; ++r)
                    ASSERT_EQ(ElementAt(PixelFont, g, c, r), ByteAt(48 * g + 8 * c + r))
                        << "glyph " << g << " column " << c << " row " << r;
    }

    // Declared before inside_, so it is destroyed after it.
    ScratchFolder folder_{"wks-font"};
    std::optional<WorkingFolder> inside_;
};

}  // namespace

TEST_F(FontFileTest, LoadsGlyphColumnRowInFileOrder) {
    WriteFont("PFont.bpa", 6144);
    EXPECT_EQ(EndCodeOf([] { LoadPixelFont(); }), NotEnded);
    ExpectLoadedFromFile();
}

TEST_F(FontFileTest, ALongerFileLoadsLikeItsFirst6144Bytes) {
    WriteFont("PFont.bpa", 7000, 1);
    EXPECT_EQ(EndCodeOf([] { LoadPixelFont(); }), NotEnded);
    ExpectLoadedFromFile();
}

TEST_F(FontFileTest, AShortOrMissingFileEndsTheProgramWithError3) {
    WriteFont("PFont.bpa", 6143);
    EXPECT_EQ(EndCodeOf([] { LoadPixelFont(); }), 3);
    EXPECT_EQ(LastRuntimeError(), 3);
    // Everything before the missing byte was stored.
    EXPECT_EQ(ElementAt(PixelFont, 127, 5, 6), ByteAt(6142));

    std::remove("PFont.bpa");
    // Otherwise the 3 left by the short file would satisfy the last check without the missing file
    // setting anything.
    ClearRuntimeError();
    EXPECT_EQ(EndCodeOf([] { LoadPixelFont(); }), 3);
    EXPECT_EQ(LastRuntimeError(), 3);
}

TEST_F(FontFileTest, AFontArrayTooSmallEndsWithError9) {
    WriteFont("PFont.bpa", 6144);
    // With 7 rows there is no element for the eighth byte of the first column.
    SizeArray(PixelFont, 128, 6, 7);
    EXPECT_EQ(EndCodeOf([] { LoadPixelFont(); }), 9);
}

// Relies on the case-insensitive open of the runtime's file channels.
TEST_F(FontFileTest, TheFileNameIsMatchedWithoutRegardToCase) {
    WriteFont("pfont.BPA", 6144);
    EXPECT_EQ(EndCodeOf([] { LoadPixelFont(); }), NotEnded);
    ExpectLoadedFromFile();
}

// ---------------------------------------------------------------------------
// The generated font
// ---------------------------------------------------------------------------

TEST(GeneratedFontTest, FileHoldsOnlyZerosAndOnesForCodes32To126) {
    const std::string path = std::string(PLV_DATA_DIR) + "/PFont.bpa";
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
    EXPECT_EQ(st.st_size, 6144);

    const auto file = ReadFileBytes(path);
    ASSERT_TRUE(file.has_value()) << path;
    const std::string& bytes = *file;
    ASSERT_EQ(bytes.size(), 6144u);
    // char may be signed, so the cast makes a byte of 255 read as 255 and not as -1. The offset is
    // the same as in ExpectLoadedFromFile.
    auto pixel = [&](int g, int c, int r) { return static_cast<uint8_t>(bytes[48 * g + 8 * c + r]); };
    // Characters allowed to use the bottom row, which for the others stays empty as a gap between
    // lines.
    const std::string descenders = ",;gjpqy";
    for (int g = 0; g < 128; ++g) {
        int set = 0;
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 8; ++r) {
                const uint8_t v = pixel(g, c, r);
                ASSERT_TRUE(v == 0 || v == 1) << "glyph " << g;
                set += v;
                if (v && c == 5) ADD_FAILURE() << "glyph " << g << " uses the spacing column";
                if (v && r == 7 && descenders.find(char(g)) == std::string::npos)
                    ADD_FAILURE() << "glyph " << g << " uses the spacing row";
            }
        // Code 32, the space, must be as empty as the control codes and 127; codes 33 to 126 need
        // at least one set pixel.
        const bool printable = g > 32 && g < 127;
        EXPECT_EQ(set > 0, printable) << "glyph " << g;
    }
    // Lower case differs from upper case for every letter.
    for (int g = 'a'; g <= 'z'; ++g) {
        bool same = true;
        // The capital lies 32 codes lower, as with 'a' at 97 and 'A' at 65, and one differing byte
        // among the 48 is enough.
        for (int i = 0; i < 48; ++i) same = same && bytes[48 * g + i] == bytes[48 * (g - 32) + i];
        EXPECT_FALSE(same) << char(g);
    }
}
