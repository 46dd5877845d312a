// channels.cpp - the eight numbered file channels (read bytes only).
//
// A channel number outside 0..7 is error 7 and a read with no file or past
// its end is error 3; both end the program, as the callers never check.
#include <cmath>
#include <cstdio>

#include "game/media_container.h"
#include "runtime/runtime.h"

namespace {

constexpr int ChannelCount = 8;
FILE* Channels[ChannelCount] = {};

// The channel's index, or the end of the program with error 7.
int ChannelIndex(double channel) {
    if (!(channel > -1.0 && channel < ChannelCount)) {
        SetRuntimeError(7);
        EndProgram();
    }
    return static_cast<int>(channel);
}

void CloseIndex(int k) {
    if (Channels[k]) fclose(Channels[k]);
    Channels[k] = nullptr;
}

}  // namespace

double OpenChannel(double channel, const RtString& path, double forReading) {
    int k = ChannelIndex(channel);
    CloseIndex(k);
    // Only reading exists: the runtime has no operation that writes to a
    // channel, so any other mode opens nothing (and truncates nothing).
    if (forReading == 0) return 0;
    Channels[k] = fopen_case(path.Bytes.c_str(), "rb");
    return Channels[k] ? 1 : 0;
}

double ReadChannelByte(double channel, double& v) {
    int k = ChannelIndex(channel);
    int c = Channels[k] ? fgetc(Channels[k]) : EOF;
    if (c == EOF) {
        SetRuntimeError(3);
        EndProgram();
    }
    v = c;
    return v;
}

void CloseChannel(double channel) { CloseIndex(ChannelIndex(channel)); }
