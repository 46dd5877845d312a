// files.cpp - scratch and working folders, whole files.
#include "support/files.h"

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace plv_test {

// mkdtemp fills in the X's inside pattern itself, so pattern is the real folder name afterwards.
// On failure Path stays empty, which tells the destructor that there is nothing to remove.
ScratchFolder::ScratchFolder(const std::string& name) {
    std::string pattern = "/tmp/plv-" + name + "-XXXXXX";
    if (mkdtemp(pattern.data())) Path = pattern;
    else ADD_FAILURE() << "cannot make a folder like " << pattern;
}

ScratchFolder::~ScratchFolder() {
    if (!Path.empty()) RemoveTree(Path);
}

WorkingFolder::WorkingFolder(const std::string& folder) {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) Previous = cwd;
    else ADD_FAILURE() << "no working folder";
    // The old folder must be read before this call, since the destructor returns to it. With "."
    // nothing moves, but the return still happens.
    if (chdir(folder.c_str()) != 0) ADD_FAILURE() << "cannot enter " << folder;
}

WorkingFolder::~WorkingFolder() {
    if (!Previous.empty() && chdir(Previous.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << Previous;
}

namespace {

// Returning 0 keeps nftw walking even when one entry could not be removed; any other value would
// stop it there.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    std::remove(path);
    return 0;
}

}  // namespace

// FTW_DEPTH hands over a folder's contents before the folder, which can be removed only once it is
// empty. 16 limits the folders nftw holds open at once.
void RemoveTree(const std::string& path) { nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

bool Exists(const std::string& path) {
    struct stat st;
    // lstat looks at the link itself, so a link to nothing still exists.
    return lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list, just as an empty one does.
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    const bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose flushes what is still buffered, so a write error may show up only here. It runs after
    // a short write too.
    const bool closed = f && std::fclose(f) == 0;
    if (!written || !closed) ADD_FAILURE() << "cannot write " << path;
    return written && closed;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    // An empty file gives an empty string, not nullopt.
    if (!f) return std::nullopt;
    std::string bytes;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

}  // namespace plv_test
