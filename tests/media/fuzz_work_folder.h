// fuzz_work_folder.h - the fuzzers' private working folder.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <string>

// Makes a folder of its own under TMPDIR (else /tmp) and enters it; the
// fuzzer removes what it put there at exit.
inline std::string EnterFuzzWorkFolder() {
    const char* base = getenv("TMPDIR");
    std::string folder = std::string(base && base[0] ? base : "/tmp") + "/plv-fuzz-XXXXXX";
    if (!mkdtemp(folder.data())) abort();
    if (chdir(folder.c_str()) != 0) abort();
    return folder;
}
