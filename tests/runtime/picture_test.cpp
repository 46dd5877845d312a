// picture_test.cpp - LoadPicture with PNG and BMP files made here, and the
// line that names a picture that cannot be loaded.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "runtime/headless.h"
#include "runtime/runtime.h"
#include "support/files.h"
#include "support/pictures.h"

namespace {

using namespace plv_test;

// The slot that the helpers load into, and the one slot that SetUp and TearDown clear.
constexpr double Slot = 12;

// Writes v lowest byte first, as BMP headers store their numbers: 5000 (0x1388) becomes 88 13 00
// 00. The buffer grows when the four bytes would pass its end.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    if (at + 4 > b.size()) b.resize(at + 4);
    for (int k = 0; k < 4; ++k) b[at + k] = uint8_t(v >> (8 * k));
}

// An uncompressed BMP; pixels given top row first as 0xRRGGBB.
std::vector<uint8_t> MakeBmp(int w, int h, int bits, bool topDown, const std::vector<uint32_t>& rgb,
                             uint32_t compression = 0) {
    // BMP rows are padded to a multiple of 4 bytes. Three pixels of 24 bits take 9 bytes, and (9 +
    // 3) & ~3 gives 12.
    size_t bpp = size_t(bits / 8), stride = (size_t(w) * bpp + 3) & ~size_t(3);
    std::vector<uint8_t> b(54 + stride * h, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, uint32_t(b.size()));
    // The pixels start right after the 14-byte file header and the 40-byte info header, 54 bytes
    // in all.
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(w));
    // A negative height is how a BMP says that its first stored row is the top one.
    Put32(b, 22, uint32_t(topDown ? -h : h));
    b[26] = 1;
    b[28] = uint8_t(bits);
    Put32(b, 30, compression);
    for (int y = 0; y < h; ++y) {
        // Bottom-up files store the last row first: with h = 2 and a stride of 12, the top row
        // goes to 54 + 12 = 66.
        size_t row = 54 + stride * size_t(topDown ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            uint32_t c = rgb[size_t(y) * w + x];
            uint8_t* p = &b[row + size_t(x) * bpp];
            // BMP stores blue, green, red. At 16 bits just the low two bytes of the colour are
            // written, which will do because that depth is used solely for a file that must be
            // refused.
            p[0] = uint8_t(c);
            p[1] = uint8_t(c >> 8);
            if (bpp >= 3) p[2] = uint8_t(c >> 16);
            if (bpp == 4) p[3] = 0;   // padding, not alpha
        }
    }
    return b;
}

// Colour number of r, g, b as the game writes it.
constexpr double Rgb(int r, int g, int b) { return r + 256.0 * g + 65536.0 * b; }

// Gives each test a scratch folder for its picture files and an empty Slot. The reset in SetUp
// also forgets which names have had their warning, so tests may reuse file names.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        ASSERT_FALSE(Folder.Path.empty());
        ClearSprite(Slot);
    }
    void TearDown() override { ClearSprite(Slot); }
    std::string Path(const char* name) const { return Folder.File(name); }
    // Fills the slot with something, so that a failed load shows it empties it.
    static void FillSlot(double slot = Slot) {
        // 65535 is 255 + 256 * 255, full red and green. It is not the transparent colour, so the
        // captured slot holds visible pixels.
        FillBox(0, 0, 4, 4, 65535);
        CaptureScreenToSprite(slot, 0, 0, 4, 4);
        // A failed assertion leaves this helper alone and not the test that called it.
        ASSERT_FALSE(SpriteIsEmpty(slot));
    }
    // Loads and expects an empty slot, reported like a file that cannot be
    // opened, and the warning that says why.
    void ExpectUndecodable(const std::string& path, const std::string& why = Undecodable, double slot = Slot) {
        // The warning comes once per name in a run, and it is compared exactly below. A path can
        // therefore be passed here once per test, and must not have failed to load earlier in that
        // test.
        FillSlot(slot);
        HeadlessClearOutput();
        HeadlessClearWarnings();
        LoadPicture(RtString(path), slot);
        EXPECT_TRUE(SpriteIsEmpty(slot)) << path;
        EXPECT_EQ(HeadlessOutput(), "LOADSPRITE: failed to open file: " + path + "\n") << path;
        EXPECT_EQ(HeadlessWarnings(), "picture " + path + ": " + why + "\n");
    }
    // Serves as a default argument further up, which is allowed because default arguments are
    // looked up once the class is complete.
    static constexpr const char* Undecodable = "cannot be decoded (damaged, cut short, or not PNG or BMP)";
    ScratchFolder Folder{"picture"};
};

// Compares in RGB565, the only precision a slot keeps.
void ExpectPixel(double x, double y, double colour) {
    // SpritePixel gives -1 for a transparent pixel. A negative colour asks for exactly that, and
    // for an opaque pixel transparency is ruled out first, so that -1 is never converted as a
    // colour.
    double got = SpritePixel(Slot, x, y);
    if (colour < 0) {
        EXPECT_EQ(got, -1) << x << "," << y;
    } else {
        ASSERT_GE(got, 0) << x << "," << y << " is transparent";
        // Both sides go through the same conversion, so colours that differ just in the bits
        // RGB565 drops count as equal.
        EXPECT_EQ(ColourToRgb565(got), ColourToRgb565(colour)) << x << "," << y;
    }
}

// One PNG to write and the pixels it must load as; want needs image.W * image.H entries.
struct DecodeCase {
    const char* name;
    PngFile image;
    std::vector<double> want;   // row by row, -1 transparent
};

// Writes the PNG, loads it and expects its size, its pixels (row by row, -1
// transparent) and no message.
void ExpectDecoded(const std::string& path, const PngFile& image, const std::vector<double>& want) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(WritePngFile(path, image));
    HeadlessClearOutput();
    LoadPicture(RtString(path), Slot);
    double w = 0, h = 0;
    SpriteSize(Slot, w, h);
    // The sizes are checked fatally because the loop below derives each position from the width:
    // with W = 3, k = 4 is x 1, y 1.
    ASSERT_EQ(w, image.W);
    ASSERT_EQ(h, image.H);
    for (int k = 0; k < image.W * image.H; ++k) ExpectPixel(k % image.W, k / image.W, want[k]);
    EXPECT_EQ(HeadlessOutput(), "");
}

TEST_F(PictureTest, DecodesEveryEightBitColourType) {
    // Entry 2 is (255, 0, 128), the colour that loads as transparent even in pictures without
    // alpha.
    const std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}, {255, 0, 128}, {10, 20, 30}};
    // Only alpha 0 is transparent; alpha 1 already loads opaque. The palette's alpha table {255,
    // 0} hides entry 1, entries past its end are opaque, and entry 2 is hidden by its colour. At 4
    // bits a byte holds two indexes, high half first, and each row starts on a new byte: 0x01 0x30
    // is 0, 1, 3 and a spare. The interlaced picture must give the same pixels as rgb.png, and the
    // key rows name one colour that becomes transparent.
    const DecodeCase cases[] = {   // 3 x 2 pixels
        {"grey.png",
         {3, 2, PNG_COLOR_TYPE_GRAY, 8, {0, 128, 255, 64, 200, 7}, {}, {}},
         {Rgb(0, 0, 0), Rgb(128, 128, 128), Rgb(255, 255, 255), Rgb(64, 64, 64), Rgb(200, 200, 200),
          Rgb(7, 7, 7)}},
        {"grey-alpha.png",
         {3, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0, 255, 128, 0, 255, 1, 64, 255, 200, 255, 7, 0}, {}, {}},
         {Rgb(0, 0, 0), -1, Rgb(255, 255, 255), Rgb(64, 64, 64), Rgb(200, 200, 200), -1}},
        {"rgb.png",
         {3, 2, PNG_COLOR_TYPE_RGB, 8,
          {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 128, 255, 1, 128, 12, 34, 56}, {}, {}},
         {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), -1, Rgb(255, 1, 128), Rgb(12, 34, 56)}},
        {"rgba.png",
         {3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8,
          {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 128, 255, 0, 128, 255, 9, 9, 9, 1, 12, 34, 56, 255},
          {}, {}},
         {Rgb(255, 0, 0), -1, Rgb(0, 0, 255), -1, Rgb(9, 9, 9), Rgb(12, 34, 56)}},
        {"palette.png",
         {3, 2, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 3, 0, 1}, palette, {}},
         {Rgb(255, 0, 0), Rgb(0, 255, 0), -1, Rgb(10, 20, 30), Rgb(255, 0, 0), Rgb(0, 255, 0)}},
        {"palette-trns.png",
         {3, 2, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 3, 0, 1}, palette, {255, 0}},
         {Rgb(255, 0, 0), -1, -1, Rgb(10, 20, 30), Rgb(255, 0, 0), -1}},
        {"palette-4bit.png",
         {3, 2, PNG_COLOR_TYPE_PALETTE, 4, {0x01, 0x30, 0x31, 0x00}, palette, {}},
         {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(10, 20, 30), Rgb(10, 20, 30), Rgb(0, 255, 0),
          Rgb(255, 0, 0)}},
        {"rgb-interlaced.png",
         {3, 2, PNG_COLOR_TYPE_RGB, 8,
          {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 128, 255, 1, 128, 12, 34, 56}, {}, {}, true},
         {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), -1, Rgb(255, 1, 128), Rgb(12, 34, 56)}},
        {"rgb-key.png",
         {3, 2, PNG_COLOR_TYPE_RGB, 8,
          {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7, 9, 8, 7, 12, 34, 56}, {}, {}, false,
          {png_color_16{0, 9, 8, 7, 0}}},
         {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), -1, -1, Rgb(12, 34, 56)}},
        {"grey-key.png",
         {3, 2, PNG_COLOR_TYPE_GRAY, 8, {0, 128, 255, 64, 200, 128}, {}, {}, false,
          {png_color_16{0, 0, 0, 0, 128}}},
         {Rgb(0, 0, 0), -1, Rgb(255, 255, 255), Rgb(64, 64, 64), Rgb(200, 200, 200), -1}},
    };
    for (const DecodeCase& c : cases) ExpectDecoded(Path(c.name), c.image, c.want);
}

TEST_F(PictureTest, LoadedPictureBlitsWithItsTransparency) {
    // One opaque white pixel, then a black one with alpha 0 that must not be drawn.
    PngFile image{2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {255, 255, 255, 255, 0, 0, 0, 0}, {}, {}};
    ASSERT_TRUE(WritePngFile(Path("pim.png"), image));
    LoadPicture(RtString(Path("pim.png")), Slot);
    // 255 is pure red, which is 0xF800 in the back buffer. The second pixel must still show it
    // after the blit, while the first becomes 0xFFFF.
    FillBox(0, 0, 320, 240, 255);
    BlitSprite(Slot, 10, 10);
    EXPECT_EQ(BackBuffer()[10 * ScreenW + 10], 0xFFFF);
    EXPECT_EQ(BackBuffer()[10 * ScreenW + 11], 0xF800);   // background kept
}

// Samples of 16 bits keep their high byte, so 0x1234 becomes 0x12 and 0x00FF becomes 0. Smaller
// grey samples are stretched to 0..255: times 255 at 1 bit, 85 at 2 bits and 17 at 4 bits. 0x1B
// holds 0, 1, 2, 3 and so gives 0, 85, 170, 255.
TEST_F(PictureTest, DecodesSixteenBitsAndGreyBelowEightBits) {
    // Transparency by key is decided on the sample as stored, before its depth changes. 0x1234 is
    // hidden but 0x1235 is not, though both reduce to 0x12, and the 4-bit key 5 hides the pixels
    // that would otherwise be 85. Alpha 0x0100 reduces to 1 and stays opaque.
    const DecodeCase cases[] = {   // 4 x 1 pixels
        {"rgb16.png",
         {4, 1, PNG_COLOR_TYPE_RGB, 16,
          {0x12, 0x34, 0xAB, 0x00, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0,
           0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00, 0x01, 0xFF, 0x02, 0xFF, 0x03, 0xFF}, {}, {}},
         {Rgb(0x12, 0xAB, 0xFF), Rgb(0, 0, 0), -1, Rgb(1, 2, 3)}},   // (255, 0, 128) is transparent
        {"rgba16.png",
         {4, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16,
          {0x40, 0, 0x80, 0, 0xC0, 0, 0xFF, 0xFF, 0x40, 0, 0x80, 0, 0xC0, 0, 0, 0,
           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0, 0, 0, 0, 0, 0, 0x12, 0x34}, {}, {}},
         {Rgb(64, 128, 192), -1, Rgb(255, 255, 255), Rgb(0, 0, 0)}},
        {"grey16.png",
         {4, 1, PNG_COLOR_TYPE_GRAY, 16, {0x00, 0xFF, 0x40, 0x00, 0xC0, 0x01, 0xFF, 0xFF}, {}, {}},
         {Rgb(0, 0, 0), Rgb(64, 64, 64), Rgb(192, 192, 192), Rgb(255, 255, 255)}},
        {"grey-alpha16.png",
         {4, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16,
          {0x40, 0, 0xFF, 0xFF, 0x80, 0, 0, 0, 0xC0, 0, 0x80, 0, 0xFF, 0xFF, 0x01, 0}, {}, {}},
         {Rgb(64, 64, 64), -1, Rgb(192, 192, 192), Rgb(255, 255, 255)}},
        {"grey16-key.png",
         {4, 1, PNG_COLOR_TYPE_GRAY, 16, {0x00, 0x00, 0x12, 0x34, 0x12, 0x35, 0xFF, 0xFF}, {}, {}, false,
          {png_color_16{0, 0, 0, 0, 0x1234}}},
         {Rgb(0, 0, 0), -1, Rgb(0x12, 0x12, 0x12), Rgb(255, 255, 255)}},
        {"grey1.png", {4, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA0}, {}, {}},
         {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 0, 0)}},
        {"grey2.png", {4, 1, PNG_COLOR_TYPE_GRAY, 2, {0x1B}, {}, {}},
         {Rgb(0, 0, 0), Rgb(85, 85, 85), Rgb(170, 170, 170), Rgb(255, 255, 255)}},
        {"grey4.png", {4, 1, PNG_COLOR_TYPE_GRAY, 4, {0x5A, 0xF0}, {}, {}},
         {Rgb(85, 85, 85), Rgb(170, 170, 170), Rgb(255, 255, 255), Rgb(0, 0, 0)}},
        {"grey4-key.png",
         {4, 1, PNG_COLOR_TYPE_GRAY, 4, {0x5A, 0xF5}, {}, {}, false, {png_color_16{0, 0, 0, 0, 5}}},
         {-1, Rgb(170, 170, 170), Rgb(255, 255, 255), -1}},
        {"grey2-interlaced.png", {4, 1, PNG_COLOR_TYPE_GRAY, 2, {0x1B}, {}, {}, true},
         {Rgb(0, 0, 0), Rgb(85, 85, 85), Rgb(170, 170, 170), Rgb(255, 255, 255)}},
    };
    for (const DecodeCase& c : cases) ExpectDecoded(Path(c.name), c.image, c.want);
}

// Width and height are limited separately: 4097 is refused on either side even though the picture
// is just one pixel across the other way.
TEST_F(PictureTest, RefusesWhatIsTooLarge) {
    struct Case {
        const char* name;
        PngFile image;
    };
    const Case cases[] = {
        {"wide.png", {4097, 1, PNG_COLOR_TYPE_GRAY, 8, std::vector<uint8_t>(4097, 0x80), {}, {}}},
        {"tall.png", {1, 4097, PNG_COLOR_TYPE_GRAY, 8, std::vector<uint8_t>(4097, 0x80), {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WritePngFile(Path(c.name), c.image));
        // The file itself is a sound PNG, so the reason must name the size and not damage.
        ExpectUndecodable(Path(c.name), "larger than 4096 pixels a side");
    }
    // The largest side that is still taken.
    PngFile edge{4096, 1, PNG_COLOR_TYPE_GRAY, 8, std::vector<uint8_t>(4096, 0x80), {}, {}};
    ASSERT_TRUE(WritePngFile(Path("edge.png"), edge));
    LoadPicture(RtString(Path("edge.png")), Slot);
    double w = 0, h = 0;
    SpriteSize(Slot, w, h);
    EXPECT_EQ(w, 4096);
    EXPECT_EQ(h, 1);
}

TEST_F(PictureTest, PicturesHeldInTheSlotsShareABudgetOf64MiB) {
    // 4096 x 1024 pixels take 16 MiB decoded (4 bytes a pixel): four fit.
    PngFile quarter{4096, 1024, PNG_COLOR_TYPE_GRAY, 8, std::vector<uint8_t>(4096 * 1024, 0x80), {}, {}};
    // One byte a pixel in the file, but what counts against the budget is the decoded size: 4096 *
    // 1024 * 4 = 16 MiB.
    ASSERT_TRUE(WritePngFile(Path("quarter.png"), quarter));
    PngFile dot{1, 1, PNG_COLOR_TYPE_GRAY, 8, {0x80}, {}, {}};
    ASSERT_TRUE(WritePngFile(Path("dot.png"), dot));
    WriteFileBytes(Path("dot.bmp"), MakeBmp(1, 1, 24, false, {0x808080}));
    const double slots[] = {20, 21, 22, 23};
    for (double slot : slots) {
        LoadPicture(RtString(Path("quarter.png")), slot);
        EXPECT_FALSE(SpriteIsEmpty(slot)) << slot;
    }
    // Full: a picture of any size, PNG or BMP, is refused like one that does
    // not decode.
    const std::string overBudget = "over the picture budget (64 MiB decoded, shared by the pictures held)";
    // FillSlot puts a captured sprite into slot 24 first and checks that it is there, so a capture
    // is not refused when loaded pictures have used up the budget.
    ExpectUndecodable(Path("dot.png"), overBudget, 24);
    ExpectUndecodable(Path("dot.bmp"), overBudget, 24);
    // Loading into a full slot first gives up what the slot held.
    LoadPicture(RtString(Path("quarter.png")), 23);
    // Another 16 MiB fits beside slots 20 to 22 only if the old picture in slot 23 is released
    // before the new one is counted.
    EXPECT_FALSE(SpriteIsEmpty(23));
    // A slot emptied by other means no longer counts.
    ClearSprite(22);
    // The same file was refused above, so a refusal is not remembered against its name.
    LoadPicture(RtString(Path("dot.bmp")), 24);
    EXPECT_FALSE(SpriteIsEmpty(24));
    // TearDown clears just Slot, so the slots used here have to be emptied by the test itself.
    for (double slot : slots) ClearSprite(slot);
    ClearSprite(24);
    LoadPicture(RtString(Path("quarter.png")), 24);
    // A full-size picture fits again, which shows that clearing the slots gave their share back.
    EXPECT_FALSE(SpriteIsEmpty(24));
    ClearSprite(24);
}

TEST_F(PictureTest, DamagedFilesLeaveTheSlotEmpty) {
    std::vector<uint8_t> data(64 * 64 * 3);
    // A varied pattern keeps the compressed file from shrinking to almost nothing. The cuts and
    // changed bytes below need enough image data to land in, hence the check for more than 200
    // bytes.
    for (size_t k = 0; k < data.size(); ++k) data[k] = uint8_t(k * 37 + k / 7);
    PngFile image{64, 64, PNG_COLOR_TYPE_RGB, 8, data, {}, {}};
    ASSERT_TRUE(WritePngFile(Path("good.png"), image));
    const auto file = ReadFileBytes(Path("good.png"));
    ASSERT_TRUE(file.has_value());
    const std::vector<uint8_t> good(file->begin(), file->end());
    ASSERT_GT(good.size(), 200u);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> flipped = good;   // image data damaged: CRC and zlib fail
    for (size_t k = 60; k < 90; ++k) flipped[k] ^= 0x5A;
    std::vector<uint8_t> badHeader = good;   // IHDR's CRC no longer matches
    // Byte 17 belongs to the width, which a PNG stores highest byte first from byte 16. The change
    // turns 64 into 65600, yet the expected reason is still that the file cannot be decoded, not
    // that it is too large.
    badHeader[17] ^= 0x01;
    // The cuts fall at different depths: after the 8-byte signature, inside the header at byte 20,
    // and in the middle of the image data.
    const Case cases[] = {
        {"half.png", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"signature-only.png", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"header-cut.png", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"flipped.png", flipped},
        {"bad-header.png", badHeader},
        {"empty.png", {}},
        {"text.png", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g', '\n'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row has a file name of its own, since a second failure under one name would bring
        // no warning to compare.
        WriteFileBytes(Path(c.name), c.bytes);
        ExpectUndecodable(Path(c.name));
    }
    // The undamaged original still loads.
    LoadPicture(RtString(Path("good.png")), Slot);
    // Pixel (1, 0) is bytes 3 to 5 of the pattern: 111, 148, 185.
    ExpectPixel(1, 0, Rgb(data[3], data[4], data[5]));
}

TEST_F(PictureTest, MissingFileIsReportedAndEmptiesTheSlot) {
    FillSlot();
    HeadlessClearOutput();
    // The folder is not there either, so the lookup fails before it reaches the file name.
    const std::string path = Path("grafica/absent.png");
    LoadPicture(RtString(path), Slot);
    EXPECT_TRUE(SpriteIsEmpty(Slot));
    // Searched for and not compared whole, because the lookup may print lines of its own first.
    EXPECT_NE(HeadlessOutput().find("LOADSPRITE: failed to open file: " + path + "\n"), std::string::npos)
        << HeadlessOutput();
}

// Each way a picture can fail to load, by its warning. The standard output is
// what it was before the warning existed: the lookup's lines, then the
// LOADSPRITE line.
TEST_F(PictureTest, APictureThatCannotBeLoadedIsNamedOnceWithWhy) {
    PngFile image{8, 8, PNG_COLOR_TYPE_GRAY, 8, std::vector<uint8_t>(64, 0x80), {}, {}};
    ASSERT_TRUE(WritePngFile(Path("good.png"), image));
    const auto file = ReadFileBytes(Path("good.png"));
    ASSERT_TRUE(file.has_value());
    const std::vector<uint8_t> good(file->begin(), file->end());
    const std::vector<uint8_t> bmp = MakeBmp(4, 4, 24, false, std::vector<uint32_t>(16, 0x808080));
    PngFile wide{4097, 1, PNG_COLOR_TYPE_GRAY, 8, std::vector<uint8_t>(4097, 0x80), {}, {}};
    // Made ahead of the table, so the wide.png row has nothing left to make.
    ASSERT_TRUE(WritePngFile(Path("wide.png"), wide));
    // Holds the file whose name differs from the one asked for in case alone.
    ASSERT_EQ(mkdir(Path("sub").c_str(), 0700), 0);

    // In this test Folder means this enumerator and hides the fixture's member of that name, so
    // files are reached through Path().
    enum Make { Nothing, Folder, Fifo, LinkToItself, Bytes };
    struct Case {
        const char* name;      // asked for
        Make make;
        const char* madeAs;    // the name made, when not the one asked for
        std::vector<uint8_t> bytes;
        const char* why;
    };
    const Case cases[] = {
        {"absent.png", Nothing, nullptr, {}, "missing"},
        {"no-folder/absent.png", Nothing, nullptr, {}, "missing"},
        {"folder.png", Folder, nullptr, {}, "not a regular file"},
        {"fifo.png", Fifo, nullptr, {}, "not a regular file"},
        {"loop.png", LinkToItself, nullptr, {}, "cannot be opened (Too many levels of symbolic links)"},
        // Found only in another case: what was found is why.
        {"sub/other-case.png", Folder, "sub/OTHER-CASE.png", {}, "not a regular file"},
        {"half.png", Bytes, nullptr, {good.begin(), good.begin() + good.size() / 2}, Undecodable},
        {"empty.png", Bytes, nullptr, {}, Undecodable},
        {"text.png", Bytes, nullptr, {'h', 'e', 'l', 'l', 'o'}, Undecodable},
        {"cut.bmp", Bytes, nullptr, {bmp.begin(), bmp.end() - 10}, Undecodable},
        {"wide.png", Nothing, nullptr, {}, "larger than 4096 pixels a side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name), made = Path(c.madeAs ? c.madeAs : c.name);
        // Every branch is true when the thing was made. Opening a FIFO to read normally waits for
        // a writer, so a loader that did not turn it away would hang here. A link to itself can
        // never be resolved, which gives the system's own message about too many levels.
        const bool madeIt = c.make == Folder ? mkdir(made.c_str(), 0700) == 0
                            : c.make == Fifo ? mkfifo(made.c_str(), 0600) == 0
                            : c.make == LinkToItself ? symlink(made.c_str(), made.c_str()) == 0
                            : c.make == Bytes ? WriteFileBytes(made, c.bytes)
                                              : true;
        ASSERT_TRUE(madeIt);
        // Cleared once before both loads and not between them, so the last check covers the two
        // together.
        HeadlessClearWarnings();
        // The same load is done twice: the standard output must repeat in full, while the warning
        // must not.
        std::string outputs[2];
        for (std::string& output : outputs) {
            FillSlot();
            HeadlessClearOutput();
            LoadPicture(RtString(path), Slot);
            EXPECT_TRUE(SpriteIsEmpty(Slot));
            output = HeadlessOutput();
        }
        const std::string loadSprite = "LOADSPRITE: failed to open file: " + path + "\n";
        EXPECT_TRUE(outputs[0].ends_with(loadSprite)) << outputs[0];
        // The first LOADSPRITE found is the start of the closing line, so the output holds that
        // line just once.
        EXPECT_EQ(outputs[0].find("LOADSPRITE"), outputs[0].size() - loadSprite.size()) << outputs[0];
        EXPECT_EQ(outputs[1], outputs[0]);
        // The second failure of the same name writes no second line.
        EXPECT_EQ(HeadlessWarnings(), "picture " + path + ": " + c.why + "\n");
    }
}

// Once per name as the game gives it, for the whole run: another reason
// later, or a load that worked in between, brings no second line; another
// spelling that finds the same file has a line of its own.
TEST_F(PictureTest, ThePictureWarningComesOncePerNameInARun) {
    const std::string path = Path("again.png");
    LoadPicture(RtString(path), Slot);
    EXPECT_EQ(HeadlessWarnings(), "picture " + path + ": missing\n");

    HeadlessClearWarnings();
    // The file now exists but cannot be decoded, so the reason differs from the first one and
    // still brings no new warning.
    ASSERT_TRUE(WriteFileBytes(path, std::string("not a png")));
    HeadlessClearOutput();
    LoadPicture(RtString(path), Slot);
    // Keeping back the warning does not keep back the LOADSPRITE line, which comes with every
    // failed load.
    EXPECT_EQ(HeadlessOutput(), "LOADSPRITE: failed to open file: " + path + "\n");
    PngFile dot{1, 1, PNG_COLOR_TYPE_GRAY, 8, {0x80}, {}, {}};
    ASSERT_TRUE(WritePngFile(path, dot));
    LoadPicture(RtString(path), Slot);
    EXPECT_FALSE(SpriteIsEmpty(Slot));
    // Emptied after a load that worked, so this third failure shows that success does not start
    // the count again.
    ASSERT_TRUE(WriteFileBytes(path, std::string()));
    LoadPicture(RtString(path), Slot);
    EXPECT_TRUE(SpriteIsEmpty(Slot));
    EXPECT_EQ(HeadlessWarnings(), "");

    // No file was made under this spelling. The lookup finds again.png, which is empty by now, so
    // the reason is that it cannot be decoded and not that it is missing.
    const std::string otherSpelling = Path("AGAIN.png");
    LoadPicture(RtString(otherSpelling), Slot);
    EXPECT_EQ(HeadlessWarnings(), "picture " + otherSpelling + ": " + Undecodable + "\n");

    // A reset starts as a new run does.
    HeadlessReset();
    // The warnings were not cleared since the other spelling's line, so the exact match below also
    // shows that the reset empties their text.
    LoadPicture(RtString(path), Slot);
    EXPECT_EQ(HeadlessWarnings(), "picture " + path + ": " + Undecodable + "\n");
}

TEST_F(PictureTest, DecodesUncompressedBmp) {
    // Top row first. The fourth colour, 0xFF0080, is (255, 0, 128) and must load as transparent.
    const std::vector<uint32_t> rgb = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF0080, 0x123456, 0xFFFFFF};
    struct Case {
        const char* name;
        int bits;
        bool topDown;
    };
    // All four files must load as the same picture, whatever their row order and pixel size.
    // MakeBmp writes 0 as the fourth byte at 32 bits, so a loader that took it for alpha would
    // show nothing but transparent pixels.
    const Case cases[] = {
        {"bottom-up-24.bmp", 24, false},
        {"top-down-24.bmp", 24, true},
        {"bottom-up-32.bmp", 32, false},
        {"top-down-32.bmp", 32, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(Path(c.name), MakeBmp(3, 2, c.bits, c.topDown, rgb));
        LoadPicture(RtString(Path(c.name)), Slot);
        double w = 0, h = 0;
        SpriteSize(Slot, w, h);
        ASSERT_EQ(w, 3);
        ASSERT_EQ(h, 2);
        ExpectPixel(0, 0, Rgb(255, 0, 0));
        ExpectPixel(1, 0, Rgb(0, 255, 0));
        ExpectPixel(2, 0, Rgb(0, 0, 255));
        ExpectPixel(0, 1, -1);   // the transparent colour
        ExpectPixel(1, 1, Rgb(0x12, 0x34, 0x56));
        ExpectPixel(2, 1, Rgb(255, 255, 255));
    }
}

// The sound file has 54 + 4 * 12 = 102 bytes, and each row spoils one thing: its length,
// compression, width, pixel offset or depth.
TEST_F(PictureTest, RefusesDamagedOrCompressedBmp) {
    const std::vector<uint32_t> rgb(4 * 4, 0x808080);
    std::vector<uint8_t> good = MakeBmp(4, 4, 24, false, rgb);
    std::vector<uint8_t> wide = good;
    // Just the header claims 5000 pixels and the data stays as short as before, so the size limit
    // must be checked before the missing data is noticed.
    Put32(wide, 18, 5000);
    std::vector<uint8_t> farOffset = good;
    // Near the top of 32 bits: adding the 48 bytes of pixels would wrap round to 32, which looks
    // as if it lay inside the file. The check on the offset must not be fooled by that.
    Put32(farOffset, 10, 0xFFFFFFF0u);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // Rows that give no reason of their own expect the general one.
        const char* why = Undecodable;
    };
    const Case cases[] = {
        {"cut.bmp", std::vector<uint8_t>(good.begin(), good.end() - 10)},
        {"header-only.bmp", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"rle.bmp", MakeBmp(4, 4, 24, false, rgb, 1)},
        {"wide.bmp", wide, "larger than 4096 pixels a side"},
        {"far-offset.bmp", farOffset},
        {"16bit.bmp", MakeBmp(4, 4, 16, false, rgb)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(Path(c.name), c.bytes);
        ExpectUndecodable(Path(c.name), c.why);
    }
}

}  // namespace
