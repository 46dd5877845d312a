// A picture packed in the container reaches its sprite slot through LoadPicture.
#include <png.h>

#include "media_fixture.h"

namespace {

struct Rgba {
    unsigned char R, G, B, A;
};

// A PNG (8-bit RGBA) of the given rows, in memory.
std::string EncodePng(const std::vector<std::vector<Rgba>>& rows) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "";
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
        },
        nullptr);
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

TEST_F(LoadPictureTest, PictureFromTheContainerFillsTheSlot) {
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
    const Pixel pixels[] = {
        {0, 0, 255},      {1, 0, 65280},    {2, 0, 16711680},
        {0, 1, 16777215}, {1, 1, -1},       {2, 1, -1},
        {0, 2, 0},        {1, 2, 255},      {2, 2, 16777215},
    };
    for (const Pixel& p : pixels) {
        SCOPED_TRACE(testing::Message() << "pixel " << p.X << "," << p.Y);
        EXPECT_EQ(SpritePixel(2, p.X, p.Y), p.Colour);
    }
    EXPECT_EQ(Output(), MissingFolderLines("grafica", "pim2.png"));
    // The unpacked file stays until the next lookup.
    ASSERT_EQ(TempFiles().size(), 1u);
    EXPECT_STREQ(MediaContainers[0].LastTempFile, (TempDir + TempFiles()[0]).c_str());

    LoadPicture("grafica/none.png", 3);
    EXPECT_TRUE(SpriteIsEmpty(3));
    EXPECT_EQ(TempFiles(), std::vector<std::string>{});
    EXPECT_FALSE(SpriteIsEmpty(2));
}

TEST_F(LoadPictureTest, MissingEntryLeavesTheSlotEmptyWithTheLoadersMessage) {
    Pack("GP2X_PLV.sbx", {{"pim2.png", EncodePng({{{1, 2, 3, 255}}})}});
    UseMediaContainer("GP2X_PLV.sbx", "");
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
    EXPECT_EQ(Output(), MissingFolderLines("grafica", "pim2.png") +
                            "LOADSPRITE: failed to open file: grafica/pim2.png\n");
}

}  // namespace
