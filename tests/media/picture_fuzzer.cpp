// libFuzzer target: the fuzzer's bytes are a picture file, loaded into a
// sprite slot by LoadPicture (PNG through libpng, BMP by our own decoder).
// Runs in a private folder that is removed at exit.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_work_folder.h"
#include "runtime/headless.h"
#include "runtime/runtime.h"

namespace {

constexpr double Slot = 7;
std::string WorkFolder;

void RemoveWorkFolder() {
    remove((WorkFolder + "/picture").c_str());
    rmdir(WorkFolder.c_str());
}

bool SetUpOnce() {
    WorkFolder = EnterFuzzWorkFolder();
    atexit(RemoveWorkFolder);
    HeadlessReset();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUpOnce();
    (void)ready;
    FILE* f = fopen("picture", "wb");
    if (!f) abort();
    if (size && fwrite(data, 1, size, f) != size) abort();
    fclose(f);

    LoadPicture("picture", Slot);
    double w = 0, h = 0;
    SpriteSize(Slot, w, h);
    // A loaded picture keeps to the largest side and to the budget; one
    // that is refused leaves the slot empty and says so.
    if (!SpriteIsEmpty(Slot) && (w < 1 || h < 1 || w > 4096 || h > 4096 || w * h * 4 > 64.0 * 1024 * 1024))
        abort();
    if (SpriteIsEmpty(Slot) && HeadlessOutput() != "LOADSPRITE: failed to open file: picture\n") abort();
    // Every pixel goes through the blitter once, clipped or not.
    BlitSprite(Slot, 0, 0);
    BlitSprite(Slot, 320 - w, 240 - h);
    ClearSprite(Slot);
    HeadlessClearOutput();
    return 0;
}
