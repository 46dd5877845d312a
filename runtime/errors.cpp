// errors.cpp - the runtime error record and the single way out of the program.
//
// Every fatal check (array bounds, storage, file channels, the volume chord)
// stores its number with SetRuntimeError and then calls EndProgram, which
// cleans up the container's temporary files and hands over to the backend.
#include <cstdio>

#include <unistd.h>

#include "game/media_container.h"
#include "runtime/backend.h"
#include "runtime/runtime.h"

namespace {

double StoredError = 0;

// EndProgram can be reached again while it runs: from the exit hook while the
// backend exits, or from a cleanup step that fails. Cleanup runs once.
bool Ending = false;
bool HandedOver = false;

// The headless backend throws out of BackendEndProgram; the flags must then
// drop so that the next test can end the program again.
struct EndingScope {
    ~EndingScope() {
        Ending = false;
        HandedOver = false;
    }
};

}  // namespace

void SetRuntimeError(double code) { StoredError = code; }
double LastRuntimeError() { return StoredError; }
void ClearRuntimeError() { StoredError = 0; }

void ArrayIndexFault() {
    SetRuntimeError(9);
    EndProgram();
}

void ArrayStorageFault() {
    SetRuntimeError(7);
    EndProgram();
}

void EndProgram() {
    if (HandedOver) {
        // Called from inside the backend's own exit (the exit hook): the
        // process is already on its way out, so finish without a second
        // hand-over or a nested exit().
        fflush(nullptr);
        _exit(0);
    }
    if (Ending) {
        // A cleanup step ended the program: skip the rest of the cleanup.
        HandedOver = true;
        BackendEndProgram(StoredError);
    }
    Ending = true;
    EndingScope scope;
    DeleteMediaTempFiles();
    RemovePrivateTempFolder();
    if (RuntimeSettings.EndReport != 0)
        RuntimePrint("%s\n", NumberToText(StoredError).Bytes.c_str());
    BackendClose();
    HandedOver = true;
    BackendEndProgram(StoredError);
}
