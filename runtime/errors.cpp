// errors.cpp - the runtime error record and the single way out of the program.
//
// Every fatal check (array bounds, storage, file channels, the volume chord)
// stores its number with SetRuntimeError and then calls EndProgram, which
// cleans up the container's temporary files and hands over to the backend.
#include "media_container.h"
#include "backend.h"
#include "runtime/runtime.h"

namespace {

double StoredError = 0;

// EndProgram can be reached again while it runs (a cleanup step that ends
// the program, or the exit hook while the backend exits): the cleanup runs
// once, and the nested call goes straight to the backend.
bool Ending = false;

// The headless backend throws out of BackendEndProgram; the flag must then
// drop so that the next test can end the program again.
struct EndingScope {
    ~EndingScope() { Ending = false; }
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
    if (Ending) BackendEndProgram(StoredError);
    Ending = true;
    EndingScope scope;
    DeleteMediaTempFiles();
    RemovePrivateTempFolder();
    if (RuntimeSettings.EndReport != 0)
        RuntimePrint("%s\n", NumberToText(StoredError).Bytes.c_str());
    BackendClose();
    BackendEndProgram(StoredError);
}
