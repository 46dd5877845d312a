// picture_seeds.cpp - writes the picture fuzzer's seed corpus: small PNGs of
// every colour type and depth that libpng offers (palettes, transparency,
// interlacing) and uncompressed BMPs, all made here from nothing.
//
//   picture_seeds FOLDER
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Writes a fixed set of small pictures into an existing folder. main walks a table of Seed rows
// and hands each to WriteSeedPng, which computes pixel bytes and lets libpng encode them; four
// more calls go to WriteSeedBmp, which builds header and pixels itself through Put. Pixel values
// come from arithmetic on the byte index, so there is no random input. A writer that fails returns
// false, and main goes on with the rest before turning the combined result into the exit status.
struct Seed {
    const char* Name;
    int ColourType;
    int Depth;
    bool Interlaced;
    bool Transparency;   // tRNS: palette alphas, or a grey or RGB key
};

// Samples per pixel. Grey and palette types take the default: a palette pixel is one index,
// whatever colour it stands for.
int Channels(int type) {
    switch (type) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
    }
}

bool WriteSeedPng(const std::string& path, const Seed& seed) {
    constexpr int W = 9, H = 7;   // odd sizes: partial bytes and Adam7 passes
    // Bits per row rounded up to whole bytes: 1-bit grey needs 9 bits, so (9 + 7) / 8 = 2 bytes;
    // 16-bit RGBA needs 576 bits, exactly 72 bytes.
    const size_t stride = (size_t(W) * Channels(seed.ColourType) * seed.Depth + 7) / 8;
    std::vector<uint8_t> pixels(stride * H);
    for (size_t k = 0; k < pixels.size(); ++k) pixels[k] = uint8_t(k * 53 + k / 5);
    // At depth 8 an index could reach 255, past the 16 palette entries, so it is masked to 0..15.
    // Smaller depths cannot hold an index beyond their own palette and keep all bits.
    if (seed.ColourType == PNG_COLOR_TYPE_PALETTE)
        for (uint8_t& b : pixels) b &= seed.Depth == 8 ? 0x0F : 0xFF;   // 16 entries
    std::vector<png_bytep> rows(H);
    // The row pointers refer into pixels, which must not be resized before the image is written.
    for (int y = 0; y < H; ++y) rows[y] = pixels.data() + y * stride;
    std::vector<png_color> palette(16);
    for (int i = 0; i < 16; ++i) palette[i] = {uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i * 7)};
    palette[3] = {255, 0, 128};   // the transparent colour
    std::vector<uint8_t> alphas = {0, 128, 255, 64};
    // Value-initialisation leaves green and blue at 0, so the RGB key is (0x35, 0, 0); grey
    // pictures use only the gray member.
    png_color_16 key{};
    key.gray = 1;
    key.red = 0x35;

    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Volatile because a local changed after setjmp has a defined value after a longjmp only then.
    volatile bool ok = false;
    // libpng reports an error by jumping back here with a nonzero value; the block is then
    // skipped, ok stays false and the clean-up below still runs.
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_IHDR(png, info, W, H, seed.Depth, seed.ColourType,
                     seed.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        // A palette may not have more entries than the depth can index: 2 at depth 1, 4 at depth
        // 2. Depths 4 and 8 both use the full 16.
        const int entries = seed.Depth == 1 ? 2 : seed.Depth == 2 ? 4 : 16;
        if (seed.ColourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), entries);
        if (seed.Transparency) {
            // Four alphas need at least four palette entries, so a 1-bit palette seed must not ask
            // for transparency. Entries after the fourth stay opaque.
            if (seed.ColourType == PNG_COLOR_TYPE_PALETTE) png_set_tRNS(png, info, alphas.data(), 4, nullptr);
            else png_set_tRNS(png, info, nullptr, 0, &key);
        }
        // Palette and transparency must be set before this call, which writes the chunks that
        // precede the image data.
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that the file is closed even when encoding failed, and a failed final
    // flush counts as an error.
    return fclose(f) == 0 && ok;
}

// Stores the low bytes of v, least significant first, as BMP wants: 54 in four bytes becomes 36 00
// 00 00 in hex. The range must already lie inside b.
void Put(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) b[at + k] = uint8_t(v >> (8 * k));
}

bool WriteSeedBmp(const std::string& path, int bits, bool topDown) {
    constexpr int W = 5, H = 3;
    // BMP rows are padded to a multiple of four: 15 bytes become 16 at 24 bits, while 20 stay 20
    // at 32 bits.
    const size_t stride = (size_t(W) * (bits / 8) + 3) & ~size_t(3);
    // 54 is the 14-byte file header plus the 40-byte info header. Fields not set below stay zero,
    // among them compression, where zero means uncompressed.
    std::vector<uint8_t> b(54 + stride * H);
    b[0] = 'B';
    b[1] = 'M';
    Put(b, 2, uint32_t(b.size()), 4);
    Put(b, 10, 54, 4);
    Put(b, 14, 40, 4);
    Put(b, 18, W, 4);
    // A negative height marks rows stored from the top down; -3 is written as FD FF FF FF.
    Put(b, 22, uint32_t(topDown ? -H : H), 4);
    Put(b, 26, 1, 2);
    Put(b, 28, uint32_t(bits), 2);
    for (size_t k = 54; k < b.size(); ++k) b[k] = uint8_t(k * 29);
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = fwrite(b.data(), 1, b.size(), f) == b.size();
    return fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const Seed seeds[] = {
        {"grey1.png", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey2-key.png", PNG_COLOR_TYPE_GRAY, 2, false, true},
        {"grey4-adam7.png", PNG_COLOR_TYPE_GRAY, 4, true, false},
        {"grey8.png", PNG_COLOR_TYPE_GRAY, 8, false, false},
        {"grey16-key.png", PNG_COLOR_TYPE_GRAY, 16, false, true},
        {"grey-alpha8.png", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"grey-alpha16-adam7.png", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true, false},
        {"rgb8-key.png", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"rgb16.png", PNG_COLOR_TYPE_RGB, 16, false, false},
        {"rgba8-adam7.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
        {"rgba16.png", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"palette1.png", PNG_COLOR_TYPE_PALETTE, 1, false, false},
        {"palette2-trns.png", PNG_COLOR_TYPE_PALETTE, 2, false, true},
        {"palette4-adam7.png", PNG_COLOR_TYPE_PALETTE, 4, true, false},
        {"palette8-trns.png", PNG_COLOR_TYPE_PALETTE, 8, false, true},
    };
    bool ok = true;
    // The call stands before "&& ok", so one failure does not short-circuit the remaining seeds.
    for (const Seed& seed : seeds) ok = WriteSeedPng(folder + "/" + seed.Name, seed) && ok;
    ok = WriteSeedBmp(folder + "/bottom-up-24.bmp", 24, false) && ok;
    ok = WriteSeedBmp(folder + "/top-down-24.bmp", 24, true) && ok;
    ok = WriteSeedBmp(folder + "/bottom-up-32.bmp", 32, false) && ok;
    ok = WriteSeedBmp(folder + "/top-down-32.bmp", 32, true) && ok;
    if (!ok) std::fprintf(stderr, "picture_seeds: cannot write the seeds in %s\n", folder.c_str());
    return ok ? 0 : 1;
}
