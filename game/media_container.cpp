// media_container.cpp - placeholder: plain files only (being replaced).
#include "game/media_container.h"

MediaContainerState MediaContainers[2];

void UseMediaContainer(const RtString& name, const RtString& secondName) {
    (void)secondName;
    MediaContainers[0].InUse = 1;
    // Names longer than 1023 bytes are cut, and the result still ends with a zero byte.
    snprintf(MediaContainers[0].FileName, sizeof MediaContainers[0].FileName, "%s", name.Bytes.c_str());
}

FILE* fopen_case(const char* path, const char* mode) { return fopen(path, mode); }

int LocateMediaFile(MediaContainerState& state, const char* path, std::string& out) {
    (void)state;
    // Opening for reading is the test that the file can be used; on failure out keeps its old
    // value.
    FILE* f = fopen_case(path, "rb");
    if (!f) return 0;
    fclose(f);
    out = path;
    return 1;
}

void DeleteMediaTempFiles() {}
void CreatePrivateTempFolder() {}
void RemovePrivateTempFolder() {}
