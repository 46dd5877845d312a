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
int LocateMediaFile(MediaContainerState& state, const char* path, std::string& out);

// Deletes the LastTempFile of both records (EndProgram calls it).
void DeleteMediaTempFiles();
