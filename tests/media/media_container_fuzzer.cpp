// libFuzzer target: the fuzzer's bytes are the container file, looked up for
// a few names. Runs in a private folder that is removed at exit.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_work_folder.h"
#include "media_container.h"
#include "runtime/headless.h"
#include "runtime/runtime.h"

namespace {

std::string WorkFolder;

void RemoveWorkFolder() {
    DeleteMediaTempFiles();
    remove((WorkFolder + "/GP2X_PLV.sbx").c_str());
    rmdir((WorkFolder + "/temp").c_str());
    rmdir(WorkFolder.c_str());
}

bool SetUpOnce() {
    WorkFolder = EnterFuzzWorkFolder();
    if (mkdir("temp", 0700) != 0) abort();
    atexit(RemoveWorkFolder);
    HeadlessReset();
    SetTempFolder(WorkFolder + "/temp/");
    // The lookups' messages would only slow the run down.
    if (!freopen("/dev/null", "w", stdout)) abort();
    return true;
}

const char* const Requests[] = {"grafica/pim2.png", "M1.PNG", "grafica\\tuffo01.png", "grafica/..", "x"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUpOnce();
    (void)ready;
    FILE* f = fopen("GP2X_PLV.sbx", "wb");
    if (!f) abort();
    if (size && fwrite(data, 1, size, f) != size) abort();
    fclose(f);

    UseMediaContainer("GP2X_PLV.sbx", "");
    for (const char* request : Requests) {
        std::string out;
        int found = LocateMediaFile(MediaContainers[0], request, out);
        // A found entry is a bare name inside the temporary folder.
        if (found && out.rfind(TempFolder() + "sbx", 0) != 0) abort();
        if (found && out.find('/', TempFolder().size()) != std::string::npos) abort();
    }
    DeleteMediaTempFiles();
    HeadlessClearOutput();
    return 0;
}
