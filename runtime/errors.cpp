// errors.cpp - the runtime error record and the single way out of the program.
//
// Every fatal check (array bounds, storage, file channels, the volume chord)
// stores its number with SetRuntimeError and then calls EndProgram, which
// cleans up the container's temporary files and hands over to the backend.
#include <string>

#include "media_container.h"
#include "backend.h"
#include "runtime/runtime.h"
#include "runtime_internal.h"

namespace {

double StoredError = 0;
// Never destroyed: the exit hook may end the program after static
// destructors have begun.
std::string& StoredDetail() {
    static std::string* detail = new std::string;
    return *detail;
}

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

void SetRuntimeError(double code) {
    StoredError = code;
    StoredDetail().clear();
}
double LastRuntimeError() { return StoredError; }
void ClearRuntimeError() { SetRuntimeError(0); }

void SetRuntimeErrorDetail(const std::string& detail) { StoredDetail() = detail; }

std::string RuntimeErrorLine(double code) {
    if (code == 0) return "";
    std::string line = "runtime error " + NumberToText(code).Bytes;
    if (code == 9) line += " (array index out of range)";
    else if (code == 7) line += " (storage exhausted or bad file channel)";
    else if (code == 3) line += " (file read failed)";
    if (code == StoredError && !StoredDetail().empty()) line += ": " + StoredDetail();
    return line;
}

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
