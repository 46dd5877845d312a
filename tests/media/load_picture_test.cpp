// A picture packed in the container reaches its sprite slot through LoadPicture.
#include <png.h>

#include "media_fixture.h"

namespace {

// The bytes lie in memory in the order an 8-bit RGBA row wants, so EncodePng can hand a vector of
// these to libpng as raw bytes.
struct Rgba {
    unsigned char R, G, B, A;
};

// A PNG (8-bit RGBA) of the given rows, in memory.
std::string EncodePng(const std::vector<std::vector<Rgba>>& rows) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a non-zero value. The caller then gets an
    // empty string, which the first test checks before it packs anything.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "";
    }
    // libpng hands &bytes back through png_get_io_ptr, and each chunk of output is appended there.
    // The lambda must capture nothing to convert to the plain function pointer libpng takes.
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
        },
        nullptr);
    // The width comes from the first row, so rows must not be empty and every other row must be at
    // least as long: libpng reads four bytes times the width from each.
    png_set_IHDR(png, info, png_uint_32(rows[0].size()), png_uint_32(rows.size()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (const std::vector<Rgba>& row : rows) {
        std::vector<Rgba> copy = row;
        png_write_row(png, reinterpret_cast<png_const_bytep>(copy.data()));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

class LoadPictureTest : public MediaFixture {};

using Entries = std::vector<cw::PackedEntry>;

TEST_F(LoadPictureTest, PictureFromTheContainerFillsTheSlot) {
    // clear is transparent by its alpha of 0. key is opaque, yet it is also expected to come out
    // transparent, by its colour alone.
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        white{255, 255, 255, 255}, clear{10, 20, 30, 0}, key{255, 0, 128, 255}, black{0, 0, 0, 255};
    const std::string png = EncodePng({{red, green, blue}, {white, clear, key}, {black, red, white}});
    ASSERT_FALSE(png.empty());
    Pack("GP2X_PLV.sbx", {{"other.png", "not a picture"}, {"PIM2.PNG", png}}, {.OffsetsFromEnd = true});
    UseMediaContainer("GP2X_PLV.sbx", "");

    LoadPicture("grafica/pim2.png", 2);

    double w = 0, h = 0;
    SpriteSize(2, w, h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 3);
    struct Pixel {
        int X, Y;
        double Colour;   // -1: transparent
    };
    // A colour is R + 256 * G + 65536 * B: green gives 255 * 256 = 65280, blue 255 * 65536 =
    // 16711680. Black is 0, so transparent needs a value outside that range.
    const Pixel pixels[] = {
        {0, 0, 255},      {1, 0, 65280},    {2, 0, 16711680},
        {0, 1, 16777215}, {1, 1, -1},       {2, 1, -1},
        {0, 2, 0},        {1, 2, 255},      {2, 2, 16777215},
    };
    for (const Pixel& p : pixels) {
        SCOPED_TRACE(testing::Message() << "pixel " << p.X << "," << p.Y);
        EXPECT_EQ(SpritePixel(2, p.X, p.Y), p.Colour);
    }
    // The search for a plain file comes before the container, so its complaints are printed even
    // though the picture loads.
    EXPECT_EQ(Output(), MissingFolderLines("grafica", "pim2.png"));
    // The unpacked file stays until the next lookup.
    ASSERT_EQ(TempFiles().size(), 1u);
    EXPECT_STREQ(MediaContainers[0].LastTempFile, (TempDir + TempFiles()[0]).c_str());

    // A failed lookup also deletes the earlier temporary file, while slot 2 keeps its picture
    // without it.
    LoadPicture("grafica/none.png", 3);
    EXPECT_TRUE(SpriteIsEmpty(3));
    EXPECT_EQ(TempFiles(), std::vector<std::string>{});
    EXPECT_FALSE(SpriteIsEmpty(2));
}

TEST_F(LoadPictureTest, MissingEntryLeavesTheSlotEmptyWithTheLoadersMessage) {
    Pack("GP2X_PLV.sbx", {{"pim2.png", EncodePng({{{1, 2, 3, 255}}})}});
    UseMediaContainer("GP2X_PLV.sbx", "");
    // Fills the slot first, so that finding it empty later proves the failed load emptied it.
    LoadPicture("grafica/pim2.png", 5);
    ASSERT_FALSE(SpriteIsEmpty(5));
    HeadlessClearOutput();

    // The slot is emptied first, then the lookup fails.
    LoadPicture("grafica/none.png", 5);
    EXPECT_TRUE(SpriteIsEmpty(5));
    EXPECT_EQ(Output(), MissingFolderLines("grafica", "none.png") +
                            "can't open(3): grafica/none.png\n"
                            "LOADSPRITE: failed to open file: grafica/none.png\n");
}

TEST_F(LoadPictureTest, EntryThatIsNoPictureLeavesTheSlotEmptyWithTheLoadersMessage) {
    Pack("GP2X_PLV.sbx", {{"pim2.png", "no picture at all"}});
    UseMediaContainer("GP2X_PLV.sbx", "");
    LoadPicture("grafica/pim2.png", 6);
    EXPECT_TRUE(SpriteIsEmpty(6));
    // There is no "can't open" line here: the lookup finds and unpacks the entry, and the failure
    // comes later, in decoding.
    EXPECT_EQ(Output(), MissingFolderLines("grafica", "pim2.png") +
                            "LOADSPRITE: failed to open file: grafica/pim2.png\n");
}

// What keeps a picture of the container from loading is named in its warning,
// once a name; standard output still ends with the LOADSPRITE line.
TEST_F(LoadPictureTest, WhatKeepsAPictureOfTheContainerFromLoadingIsNamedOnce) {
    const std::string png = EncodePng({{{1, 2, 3, 255}}});
    cw::PackedEntry noise("pim2.png", png);
    noise.Stream = std::string(40, '\x7f');
    struct Case {
        const char* label;
        Entries packed;
        std::string tempFolder;   // relative to the working folder; "" none
        bool plainFifo;           // grafica/pim2.png a FIFO
        const char* why;          // nullptr: the picture loads
    };
    const Case cases[] = {
        {"no such entry", {{"other.png", png}}, "temp/", false, "missing"},
        {"an entry that is no picture", {{"pim2.png", "no picture at all"}}, "temp/", false,
         "cannot be decoded (damaged, cut short, or not PNG or BMP)"},
        {"an entry that does not unpack", {noise}, "temp/", false, "its entry in GP2X_PLV.sbx is damaged"},
        {"no folder for temporary files", {{"pim2.png", png}}, "", false,
         "in GP2X_PLV.sbx, but there is no folder for temporary files to unpack it into"},
        {"a temporary file that cannot be written", {{"pim2.png", png}}, "gone/", false,
         "in GP2X_PLV.sbx, but its temporary file cannot be written"},
        {"a FIFO in place of the file, no entry", {{"other.png", png}}, "temp/", true, "not a regular file"},
        {"a FIFO in place of the file, the entry loads", {{"pim2.png", png}}, "temp/", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HeadlessReset();
        Pack("GP2X_PLV.sbx", c.packed);
        UseMediaContainer("GP2X_PLV.sbx", "");
        SetTempFolder(c.tempFolder.empty() ? "" : Dir + "/" + c.tempFolder);
        if (c.plainFifo) {
            MakeFolder("grafica");
            // A FIFO has a name like a file, but opening one for reading normally blocks until a
            // writer comes, so it has to be passed over.
            ASSERT_EQ(mkfifo("grafica/pim2.png", 0600), 0);
        }
        std::string outputs[2];
        // Loads the same name twice. Standard output must be the same both times, while the
        // warnings, read after both loads, must hold a single line.
        for (std::string& output : outputs) {
            HeadlessClearOutput();
            LoadPicture("grafica/pim2.png", 7);
            EXPECT_EQ(SpriteIsEmpty(7), c.why != nullptr);
            output = Output();
        }
        DeleteMediaTempFiles();
        // Takes the FIFO away as well; left in place, it would make the next mkfifo fail.
        RemoveTree("grafica");
        if (!c.why) {
            EXPECT_EQ(HeadlessWarnings(), "");
            continue;
        }
        const std::string loadSprite = "LOADSPRITE: failed to open file: grafica/pim2.png\n";
        EXPECT_TRUE(outputs[0].ends_with(loadSprite)) << outputs[0];
        // The first LOADSPRITE starts exactly where the closing line does, so the message occurs
        // once and nothing follows it.
        EXPECT_EQ(outputs[0].find("LOADSPRITE"), outputs[0].size() - loadSprite.size()) << outputs[0];
        EXPECT_EQ(outputs[1], outputs[0]);
        EXPECT_EQ(HeadlessWarnings(), std::string("picture grafica/pim2.png: ") + c.why + "\n");
    }
}

}  // namespace
