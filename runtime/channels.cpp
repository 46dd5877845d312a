// channels.cpp - the eight numbered file channels (read bytes only).
//
// A channel number outside 0..7 is error 7 and a read with no file or past
// its end is error 3; both end the program, as the callers never check. Each
// channel remembers the path it was asked for, so that the end of the
// program can say which file could not be read (and, for a relative path
// that did not open, in which folder it was looked for).
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "runtime/runtime.h"
#include "runtime_internal.h"

namespace {

constexpr int ChannelCount = 8;

struct ChannelState {
    FILE* File = nullptr;
    std::string Path;      // as asked for; empty when none was asked for
    double BytesRead = 0;
};

ChannelState Channels[ChannelCount];

// The channel's index, or the end of the program with error 7.
int ChannelIndex(double channel) {
    const int64_t k = WholeIndex(channel, ChannelCount);
    if (k < 0) {
        SetRuntimeError(7);
        SetRuntimeErrorDetail("file channel " + NumberToText(channel).Bytes + " does not exist");
        EndProgram();
    }
    return static_cast<int>(k);
}

void CloseIndex(int k) {
    if (Channels[k].File) fclose(Channels[k].File);
    Channels[k] = ChannelState();
}

// " in FOLDER" for a relative path: the working folder it was looked for in.
std::string FolderOf(const std::string& path) {
    char folder[PATH_MAX];
    if (path[0] == '/' || !getcwd(folder, sizeof folder)) return "";
    return std::string(" in ") + folder;
}

// Why a read of channel k found no byte.
std::string ReadFailure(int k) {
    const ChannelState& c = Channels[k];
    if (c.Path.empty()) return "file channel " + std::to_string(k) + " has no file open";
    if (!c.File) return c.Path + " cannot be opened" + FolderOf(c.Path) + " (missing, or not a regular file)";
    if (ferror(c.File)) return c.Path + " cannot be read";
    return c.Path + " ends after " + NumberToText(c.BytesRead).Bytes + " bytes";
}

}  // namespace

double OpenChannel(double channel, const RtString& path, double forReading) {
    int k = ChannelIndex(channel);
    CloseIndex(k);
    // Only reading exists: the runtime has no operation that writes to a
    // channel, so any other mode opens nothing (and truncates nothing).
    if (forReading == 0) return 0;
    Channels[k].Path = path.Bytes.c_str();   // up to a 0 byte, as a C path
    Channels[k].File = OpenIgnoringCaseQuietly(Channels[k].Path.c_str());
    return Channels[k].File ? 1 : 0;
}

double ReadChannelByte(double channel, double& v) {
    int k = ChannelIndex(channel);
    int c = Channels[k].File ? fgetc(Channels[k].File) : EOF;
    if (c == EOF) {
        SetRuntimeError(3);
        SetRuntimeErrorDetail(ReadFailure(k));
        EndProgram();
    }
    Channels[k].BytesRead += 1;
    v = c;
    return v;
}

void CloseChannel(double channel) { CloseIndex(ChannelIndex(channel)); }
