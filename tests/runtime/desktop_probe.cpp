// desktop_probe.cpp - the smallest program on the desktop backend, for
// desktop_end_test.sh: it starts the runtime, says "ready" and then either
// presents frames or busy-waits on the clock (as the release waits and
// DelayMs do) until something ends it.
//
//   desktop_probe frames|busy
#include <cstring>

#include "runtime/runtime.h"
#include "runtime_internal.h"

int main(int argc, char** argv) {
    const bool frames = argc < 2 || std::strcmp(argv[1], "busy") != 0;
    char commandLine[256] = "";
    StartRuntime(0, 0, commandLine, 0, "PROBE");
    RuntimePrint("ready\n");
    double colour = 0;
    for (;;) {
        if (frames) {
            FillBox(0, 0, 320, 240, colour);
            colour = colour == 0 ? 65535 : 0;
            PresentFrame();
        } else {
            ElapsedMs();
        }
    }
}
