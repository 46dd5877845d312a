// media_container.h - the packed media container "GP2X_PLV.sbx".
//
// LoadPicture does not open a picture by itself: it asks LocateMediaFile for
// a path it can open, the plain file when it exists, else the container's
// entry of the same name unpacked (LZO1X) into a temporary file.
#pragma once

#include <cstdint>
#include <string>

#include "runtime_internal.h"

struct MediaContainerState {
    uint8_t InUse = 0;
    char FileName[1024] = {};
    char LastTempFile[1024] = {};
};

// The two records: the first serves every lookup, the second only stores the
// second name given to UseMediaContainer.
extern MediaContainerState MediaContainers[2];

// 1 with the path to open in out, or 0 (and a message) when nothing is found.
// With why given, a 0 says there why nothing was found, worded for a line on
// standard error: "missing", "not a regular file", "cannot be opened (...)"
// for the plain file, or what kept the container's entry of that name from
// being unpacked ("its entry in GP2X_PLV.sbx is damaged", ...). A 1 leaves
// it empty, unless the entry could not be written to its temporary file.
int LocateMediaFile(MediaContainerState& state, const char* path, std::string& out, std::string* why = nullptr);

// Deletes the LastTempFile of both records (EndProgram calls it).
void DeleteMediaTempFiles();
