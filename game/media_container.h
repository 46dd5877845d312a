// media_container.h - the packed media container "GP2X_PLV.sbx".
//
// LoadPicture does not open a picture by itself: it asks LocateMediaFile for
// a path it can open, the plain file when it exists, else the container's
// entry of the same name unpacked (LZO1X) into a temporary file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "runtime/runtime.h"

struct MediaContainerState {
    uint8_t InUse = 0;
    char FileName[1024] = {};
    char LastTempFile[1024] = {};
};

// The two records: the first serves every lookup, the second only stores the
// second name given to UseMediaContainer.
extern MediaContainerState MediaContainers[2];

// 1 with the path to open in out, or 0 (and a message) when nothing is found.
int LocateMediaFile(MediaContainerState& state, const char* path, std::string& out);

// Opens for reading with the exact path first, then with the last component
// matched without regard to ASCII case; writing modes open the exact path.
FILE* fopen_case(const char* path, const char* mode);

// Deletes the LastTempFile of both records (EndProgram calls it).
void DeleteMediaTempFiles();

// Desktop: makes a private temporary folder (mode 0700) and sets TempFolder
// to it; RemovePrivateTempFolder removes it and what is left inside it.
void CreatePrivateTempFolder();
void RemovePrivateTempFolder();
