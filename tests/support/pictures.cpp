// pictures.cpp - screen copies, PNG files through libpng, and the reference
// comparison.
#include "support/pictures.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/headless.h"

namespace plv_test {

// Copies 16-bit frames, turns them into RGBA pictures and checks them against stored files.
// ExpectMatchesReference ties the parts together: ImageOf widens the screen copy, ReadPng loads
// the stored picture, Shrunk brings it back to screen size, and the pixels are compared. In update
// mode the picture goes through Enlarged and WritePng to a new file instead. RegionShows uses the
// back buffer as scratch space and leaves it cleared, so a drawing still needed has to be copied
// first.
ScreenCopy CopyBack() { return ScreenCopy(BackBuffer(), BackBuffer() + ScreenW * ScreenH); }

ScreenCopy CopyPresented() {
    return ScreenCopy(HeadlessPresentedFrame(), HeadlessPresentedFrame() + ScreenW * ScreenH);
}

// Gives the share of the sprite's opaque on-screen pixels that match, with its corner at (x0, y0):
// 60 matches among 80 give 0.75, and no opaque pixel at all gives 0.
double SpriteShownAt(double slot, double x0, double y0) {
    double w = 0, h = 0;
    SpriteSize(slot, w, h);
    int opaque = 0, same = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double colour = SpritePixel(slot, x, y);
            // A negative colour marks a transparent pixel. Pixels past the right or bottom edge
            // are left out of both counts, so a sprite cut off there can still reach 1.
            if (colour < 0 || x0 + x >= ScreenW || y0 + y >= ScreenH) continue;
            ++opaque;
            if (HeadlessPixel(x0 + x, y0 + y) == colour) ++same;
        }
    return opaque ? double(same) / opaque : 0;
}

// Both corners belong to the region and must lie on the screen, as rows are compared without
// clipping. The presented frame is read after draw has run, so draw must not present anything
// itself.
bool RegionShows(int x1, int y1, int x2, int y2, const std::function<void()>& draw) {
    ClearBackBuffer();
    draw();
    const uint16_t* frame = HeadlessPresentedFrame();
    const uint16_t* drawn = BackBuffer();
    const size_t rowBytes = size_t(x2 - x1 + 1) * sizeof(uint16_t);
    bool same = true;
    for (int y = y1; y <= y2 && same; ++y)
        same = std::memcmp(frame + y * ScreenW + x1, drawn + y * ScreenW + x1, rowBytes) == 0;
    ClearBackBuffer();
    return same;
}

// ---------------------------------------------------------------------------
// PNG files
// ---------------------------------------------------------------------------

bool ReadPng(const std::string& path, PngImage& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Has to be set before PNG_IMAGE_SIZE, which depends on it; libpng then converts the file's
    // pixels to four 8-bit channels.
    image.format = PNG_FORMAT_RGBA;
    out.W = static_cast<int>(image.width);
    out.H = static_cast<int>(image.height);
    out.Rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 means tightly packed rows. On failure out has already been resized, so
    // callers must go by the result.
    if (!png_image_finish_read(&image, nullptr, out.Rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

bool WritePngFile(const std::string& path, const PngFile& image) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Rows are built before setjmp so that nothing with a destructor is live
    // in this frame past it.
    std::vector<png_bytep> rows(image.H);
    int channels = image.ColourType == PNG_COLOR_TYPE_GRAY        ? 1
                   : image.ColourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                   : image.ColourType == PNG_COLOR_TYPE_RGB        ? 3
                   : image.ColourType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                                                                  : 1;
    // Rounds the bits of a row up to whole bytes: 5 grey pixels at depth 1 are 5 bits, and (5 + 7)
    // / 8 gives 1.
    size_t stride = (size_t(image.W) * channels * image.Depth + 7) / 8;
    for (int y = 0; y < image.H; ++y) rows[y] = const_cast<uint8_t*>(image.Data.data()) + y * stride;
    // Changed between setjmp and a possible longjmp; without volatile its value could be
    // indeterminate after the jump.
    volatile bool ok = false;
    // A libpng error jumps back here with a nonzero value, which skips the block and reaches the
    // cleanup with ok still false.
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_IHDR(png, info, image.W, image.H, image.Depth, image.ColourType,
                     image.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (!image.Palette.empty())
            png_set_PLTE(png, info, image.Palette.data(), int(image.Palette.size()));
        if (!image.Trns.empty())
            png_set_tRNS(png, info, image.Trns.data(), int(image.Trns.size()), nullptr);
        // A tRNS chunk holds either alphas for palette entries or, as here, a single transparent
        // colour. Both forms must be set before png_write_info writes the chunks ahead of the
        // pixels.
        if (!image.Key.empty()) png_set_tRNS(png, info, nullptr, 0, image.Key.data());
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return ok;
}

bool WritePng(const std::string& path, const PngImage& image) {
    PngFile rgb{image.W, image.H, PNG_COLOR_TYPE_RGB, 8, {}, {}, {}};
    rgb.Data.resize(size_t(image.W) * image.H * 3);
    for (size_t i = 0; i < size_t(image.W) * image.H; ++i)
        for (int c = 0; c < 3; ++c) rgb.Data[i * 3 + c] = image.Rgba[i * 4 + c];
    return WritePngFile(path, rgb);
}

PngImage ImageOf(const ScreenCopy& screen) {
    PngImage image{ScreenW, ScreenH, std::vector<uint8_t>(size_t(ScreenW) * ScreenH * 4)};
    for (size_t i = 0; i < size_t(ScreenW) * ScreenH; ++i) {
        // The colour has red in its lowest byte and blue in its third, so 255 is full red.
        const auto c = static_cast<uint32_t>(Rgb565ToColour(screen[i]));
        image.Rgba[i * 4] = c & 255;
        image.Rgba[i * 4 + 1] = (c >> 8) & 255;
        image.Rgba[i * 4 + 2] = (c >> 16) & 255;
        image.Rgba[i * 4 + 3] = 255;
    }
    return image;
}

namespace {

const uint8_t* PixelOf(const PngImage& image, int x, int y) {
    return &image.Rgba[(size_t(y) * image.W + x) * 4];
}

}  // namespace

PngImage Enlarged(const PngImage& image, int factor) {
    PngImage big{image.W * factor, image.H * factor, {}};
    big.Rgba.resize(size_t(big.W) * big.H * 4);
    for (int y = 0; y < big.H; ++y)
        for (int x = 0; x < big.W; ++x)
            std::memcpy(&big.Rgba[(size_t(y) * big.W + x) * 4], PixelOf(image, x / factor, y / factor), 4);
    return big;
}

// Undoes Enlarged, but accepts only blocks of one colour, alpha included. out stays unchanged when
// the result is false.
bool Shrunk(const PngImage& image, int factor, PngImage& out) {
    if (factor < 1 || image.W % factor || image.H % factor) return false;
    PngImage small{image.W / factor, image.H / factor, {}};
    small.Rgba.resize(size_t(small.W) * small.H * 4);
    for (int y = 0; y < image.H; ++y)
        for (int x = 0; x < image.W; ++x) {
            const uint8_t* corner = PixelOf(image, x - x % factor, y - y % factor);
            if (std::memcmp(PixelOf(image, x, y), corner, 4) != 0) return false;
            if (x % factor == 0 && y % factor == 0)
                std::memcpy(&small.Rgba[(size_t(y / factor) * small.W + x / factor) * 4], corner, 4);
        }
    out = std::move(small);
    return true;
}

// ---------------------------------------------------------------------------
// Reference screenshots
// ---------------------------------------------------------------------------

namespace {

// The folder the test program started in: the game moves the working folder
// to its own.
std::string FolderAtStart() {
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) ? cwd : ".";
}
// Initialized before main runs, so ahead of a test that changes the folder.
const std::string StartFolder = FolderAtStart();

}  // namespace

bool UpdatingReferences() {
    const char* v = std::getenv("PLV_UPDATE_REFERENCES");
    return v && std::string(v) == "1";
}

void ExpectMatchesReference(const ScreenCopy& screen, const std::string& path, int factor) {
    const PngImage drawn = ImageOf(screen);
    if (UpdatingReferences()) {
        ASSERT_TRUE(WritePng(path, Enlarged(drawn, factor))) << path;
        std::printf("wrote %s\n", path.c_str());
        return;
    }
    PngImage file, reference;
    ASSERT_TRUE(ReadPng(path, file)) << "cannot read " << path;
    // With the size checked here, Shrunk yields exactly ScreenW x ScreenH pixels and the loops
    // below stay in range.
    ASSERT_EQ(file.W, ScreenW * factor) << path;
    ASSERT_EQ(file.H, ScreenH * factor) << path;
    ASSERT_TRUE(Shrunk(file, factor, reference)) << path << " is not enlarged " << factor
                                                 << " times with whole pixels";
    // The post-increment yields 0 for the first difference, which fixes its position while the
    // count goes on. Comparing three bytes leaves alpha out.
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x)
            if (std::memcmp(PixelOf(reference, x, y), PixelOf(drawn, x, y), 3) != 0 && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (differing == 0) return;
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept. refs/menu.png becomes
    // menu.actual.png in the start folder.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = StartFolder + "/" + name.substr(0, name.rfind(".png")) + ".actual.png";
    WritePng(name, drawn);
    ADD_FAILURE() << path << ": " << differing << " pixels differ, the first at (" << firstX << ", "
                  << firstY << "); what is drawn now is in " << name;
}

}  // namespace plv_test
