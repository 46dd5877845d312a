// picture.cpp - LoadPicture: PNG (libpng) and uncompressed BMP into a slot.
//
// The file is found through the media container's lookup and decoded into
// RGBA; pixels with alpha 0 or of the transparent colour (255, 0, 128) become
// transparent. The pictures held in the slots share one budget of decoded
// bytes. Whatever cannot be decoded, or would go past the budget, leaves the
// slot empty and is reported like a picture that cannot be opened. Each
// picture that cannot be loaded also has one line saying why handed to the
// backend (standard error on the desktop), once per name in a run.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "backend.h"
#include "media_container.h"
#include "runtime/runtime.h"
#include "runtime_internal.h"

namespace {

constexpr uint32_t MaxPictureSide = 4096;
// Decoded bytes (RGBA, 4 a pixel) that the pictures held in the slots may
// take together: over a hundred times what the game's own pictures need.
constexpr uint64_t PictureBudgetBytes = uint64_t(64) << 20;
constexpr uint64_t BytesPerPixel = 4;

// The pictures LoadPicture has put in slots, known by their pixels: each
// counts against the budget for as long as its slot still holds it.
struct LoadedPicture {
    int Slot;
    const uint16_t* Pixels;
};
std::vector<LoadedPicture> LoadedPictures;

uint64_t HeldPictureBytes() {
    uint64_t held = 0;
    std::erase_if(LoadedPictures, [&](const LoadedPicture& p) {
        const SpriteImage* image = SpriteSlotAt(p.Slot);
        if (image->Pixels.empty() || image->Pixels.data() != p.Pixels) return true;
        held += uint64_t(image->W) * uint64_t(image->H) * BytesPerPixel;
        return false;
    });
    return held;
}

bool FitsBudget(uint64_t w, uint64_t h, uint64_t budget) { return w * h * BytesPerPixel <= budget; }

// How a decode ended; every outcome but Yes leaves the slot empty.
enum class Decoded { Yes, Not, TooLarge, OverBudget };

// Too large a side or too much of the budget, checked before any pixel is
// read.
Decoded CheckSize(uint64_t w, uint64_t h, uint64_t budget) {
    if (w > MaxPictureSide || h > MaxPictureSide) return Decoded::TooLarge;
    return FitsBudget(w, h, budget) ? Decoded::Yes : Decoded::OverBudget;
}

// A decoded picture, RGBA, 8 bits per channel, row-major.
struct Rgba {
    uint32_t W = 0, H = 0;
    std::vector<uint8_t> Pixels;
};

// ----- PNG -----------------------------------------------------------------

// Everything the setjmp frame changes lives here, outside that frame, so
// nothing needs to be volatile and nothing with a destructor is skipped by
// libpng's longjmp.
struct PngJob {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    uint64_t Budget = 0;   // bytes the decoded picture may take
    Decoded Size = Decoded::Yes;   // what CheckSize said of the header's size
    uint32_t W = 0, H = 0;
    uint8_t* Pixels = nullptr;   // malloc'd, W * H * 4
    png_bytep* Rows = nullptr;   // malloc'd, H pointers
};

void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Plain C in spirit: no C++ object with a destructor may live in this frame.
bool DecodePngRows(PngJob* job, FILE* f) {
    if (setjmp(png_jmpbuf(job->Png))) return false;
    png_init_io(job->Png, f);
    png_read_info(job->Png, job->Info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, type = 0;
    png_get_IHDR(job->Png, job->Info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
    if (w == 0 || h == 0) return false;
    job->Size = CheckSize(w, h, job->Budget);
    if (job->Size != Decoded::Yes) return false;
    switch (type) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_RGB_ALPHA:
        // 16 bits to 8, and grey of 1, 2 or 4 bits spread to 8.
        if (depth == 16) png_set_strip_16(job->Png);
        if (depth < 8) png_set_expand_gray_1_2_4_to_8(job->Png);
        break;
    case PNG_COLOR_TYPE_PALETTE:
        // Indices may be packed below 8 bits; the palette itself is 8-bit.
        png_set_packing(job->Png);
        png_set_palette_to_rgb(job->Png);
        break;
    default:
        return false;
    }
    if (png_get_valid(job->Png, job->Info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(job->Png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(job->Png);
    png_set_filler(job->Png, 0xFF, PNG_FILLER_AFTER);   // no-op when alpha is there
    png_set_interlace_handling(job->Png);
    png_read_update_info(job->Png, job->Info);
    if (png_get_rowbytes(job->Png, job->Info) != size_t(w) * 4) return false;

    job->W = w;
    job->H = h;
    job->Pixels = static_cast<uint8_t*>(malloc(size_t(w) * h * 4));
    job->Rows = static_cast<png_bytep*>(malloc(sizeof(png_bytep) * h));
    if (!job->Pixels || !job->Rows) return false;
    for (png_uint_32 y = 0; y < h; ++y) job->Rows[y] = job->Pixels + size_t(y) * w * 4;
    png_read_image(job->Png, job->Rows);
    return true;
}

Decoded DecodePng(FILE* f, uint64_t budget, Rgba& out) {
    PngJob job;
    job.Budget = budget;
    job.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!job.Png) return Decoded::Not;
    job.Info = png_create_info_struct(job.Png);
    bool ok = job.Info && DecodePngRows(&job, f);
    if (ok) {
        out.W = job.W;
        out.H = job.H;
        out.Pixels.assign(job.Pixels, job.Pixels + size_t(job.W) * job.H * 4);
    }
    png_destroy_read_struct(&job.Png, job.Info ? &job.Info : nullptr, nullptr);
    free(job.Rows);
    free(job.Pixels);
    if (ok) return Decoded::Yes;
    return job.Size != Decoded::Yes ? job.Size : Decoded::Not;
}

// ----- BMP -----------------------------------------------------------------

uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Uncompressed 24- or 32-bit BMP with an info header of 40 bytes or more.
// The fourth byte of a 32-bit pixel is padding in this format, not alpha.
Decoded DecodeBmp(FILE* f, uint64_t budget, Rgba& out) {
    std::vector<uint8_t> file;
    uint8_t chunk[65536];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, f)) > 0) {
        file.insert(file.end(), chunk, chunk + got);
        if (file.size() > (size_t(80) << 20)) return Decoded::Not;
    }
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return Decoded::Not;
    const uint8_t* d = file.data();
    uint32_t offset = U32(d + 10), header = U32(d + 14);
    int32_t w = static_cast<int32_t>(U32(d + 18)), h = static_cast<int32_t>(U32(d + 22));
    uint16_t planes = U16(d + 26), bits = U16(d + 28);
    uint32_t compression = U32(d + 30);
    if (header < 40 || planes != 1 || compression != 0 || (bits != 24 && bits != 32)) return Decoded::Not;
    bool topDown = h < 0;
    int64_t height = topDown ? -int64_t(h) : h;
    if (w <= 0 || height <= 0) return Decoded::Not;
    if (Decoded size = CheckSize(uint64_t(w), uint64_t(height), budget); size != Decoded::Yes) return size;
    size_t bytesPerPixel = bits / 8;
    size_t stride = (size_t(w) * bytesPerPixel + 3) & ~size_t(3);
    if (offset > file.size() || stride * size_t(height) > file.size() - offset) return Decoded::Not;

    out.W = uint32_t(w);
    out.H = uint32_t(height);
    out.Pixels.assign(size_t(w) * size_t(height) * 4, 0);
    for (int64_t y = 0; y < height; ++y) {
        const uint8_t* row = d + offset + stride * size_t(topDown ? y : height - 1 - y);
        uint8_t* to = out.Pixels.data() + size_t(y) * size_t(w) * 4;
        for (int32_t x = 0; x < w; ++x, row += bytesPerPixel, to += 4) {
            to[0] = row[2];
            to[1] = row[1];
            to[2] = row[0];
            to[3] = 255;
        }
    }
    return Decoded::Yes;
}

// A PNG or BMP of at most budget decoded bytes.
Decoded Decode(FILE* f, uint64_t budget, Rgba& out) {
    uint8_t magic[8] = {};
    size_t got = fread(magic, 1, sizeof magic, f);
    if (fseek(f, 0, SEEK_SET) != 0) return Decoded::Not;
    if (got == 8 && png_sig_cmp(magic, 0, 8) == 0) return DecodePng(f, budget, out);
    if (got >= 2 && magic[0] == 'B' && magic[1] == 'M') return DecodeBmp(f, budget, out);
    return Decoded::Not;
}

// The warnings name the limits.
static_assert(MaxPictureSide == 4096 && PictureBudgetBytes == uint64_t(64) << 20);

const char* DecodeFault(Decoded outcome) {
    switch (outcome) {
    case Decoded::TooLarge:
        return "larger than 4096 pixels a side";
    case Decoded::OverBudget:
        return "over the picture budget (64 MiB decoded, shared by the pictures held)";
    default:
        return "cannot be decoded (damaged, cut short, or not PNG or BMP)";
    }
}

// The names whose line has been written: a game that loads a picture again
// and again gets one line for it, not one a load.
std::set<std::string> ReportedPictures;

void ReportPicture(const std::string& path, const std::string& why) {
    if (!ReportedPictures.insert(path).second) return;
    BackendWriteWarning(("picture " + path + ": " + why).c_str());
}

}  // namespace

void LoadPicture(const RtString& path, double slot) {
    SpriteImage* target = SpriteSlotAt(slot);
    if (!target) return;
    *target = SpriteImage();

    std::string found, why;
    FILE* f = nullptr;
    if (LocateMediaFile(MediaContainers[0], path.Bytes.c_str(), found, &why) != 0) f = fopen_case(found.c_str(), "rb");
    Rgba picture;
    const uint64_t held = HeldPictureBytes();
    const bool opened = f != nullptr;
    const Decoded outcome =
        opened ? Decode(f, PictureBudgetBytes - std::min(held, PictureBudgetBytes), picture) : Decoded::Not;
    if (opened) fclose(f);
    if (outcome != Decoded::Yes) {
        RuntimePrint("LOADSPRITE: failed to open file: %s\n", path.Bytes.c_str());
        // A file found but gone before it opened is as good as missing.
        if (opened) why = DecodeFault(outcome);
        else if (why.empty()) why = "missing";
        ReportPicture(path.Bytes, why);
        return;
    }

    const size_t count = size_t(picture.W) * picture.H;
    std::vector<uint16_t> pixels(count);
    std::vector<uint8_t> opaque(count);
    for (size_t k = 0; k < count; ++k) {
        // Straight from the bytes: this runs for every pixel of 16 pictures
        // at start-up. The keyed colour is r 255, g 0, b 128.
        const uint8_t* p = picture.Pixels.data() + k * 4;
        pixels[k] = static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
        opaque[k] = p[3] != 0 && !(p[0] == TransparentRed && p[1] == TransparentGreen && p[2] == TransparentBlue);
    }
    StoreSprite(*target, int(picture.W), int(picture.H), std::move(pixels), std::move(opaque));
    LoadedPictures.push_back({static_cast<int>(slot), target->Pixels.data()});
}

void RuntimeForgetReportedPictures() { ReportedPictures.clear(); }
