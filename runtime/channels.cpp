// channels.cpp - the eight numbered file channels (read bytes only).
//
// A channel number outside 0..7 is error 7 and a read with no file or past
// its end is error 3; both end the program, as the callers never check.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace {

constexpr int ChannelCount = 8;
FILE* Channels[ChannelCount] = {};

// fopen for reading, but a folder does not count as a file.
FILE* OpenRegularFile(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    struct stat st;
    if (f && fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        fclose(f);
        return nullptr;
    }
    return f;
}

bool SameIgnoringAsciiCase(const char* a, const std::string& b) {
    size_t k = 0;
    for (; a[k] && k < b.size(); ++k) {
        char x = a[k] >= 'A' && a[k] <= 'Z' ? char(a[k] + 32) : a[k];
        char y = b[k] >= 'A' && b[k] <= 'Z' ? char(b[k] + 32) : b[k];
        if (x != y) return false;
    }
    return a[k] == '\0' && k == b.size();
}

// The exact path, else the entry of its folder whose name matches the last
// component without regard to ASCII case (the first in byte order when
// several do). Unlike the media container's open this one is quiet: a
// channel that does not open says nothing, and its first read ends the
// program.
FILE* OpenIgnoringCase(const std::string& path) {
    if (FILE* f = OpenRegularFile(path)) return f;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string wanted = path.substr(prefix.size());
    if (wanted.empty()) return nullptr;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return nullptr;
    std::vector<std::string> matches;
    while (struct dirent* e = readdir(dir))
        if (SameIgnoringAsciiCase(e->d_name, wanted)) matches.emplace_back(e->d_name);
    closedir(dir);
    std::sort(matches.begin(), matches.end());
    for (const std::string& name : matches)
        if (FILE* f = OpenRegularFile(prefix + name)) return f;
    return nullptr;
}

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
    Channels[k] = OpenIgnoringCase(path.Bytes.c_str());   // up to a 0 byte, as a C path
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
