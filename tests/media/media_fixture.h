// media_fixture.h - a private working folder per test, with its own folder
// for the container's temporary files, and small helpers around lookups.
#pragma once

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "media_container.h"
#include "runtime/headless.h"
#include "runtime/runtime.h"
#include "container_writer.h"

namespace cw = container_writer;

inline int RemoveTreeEntryForTest(const char* path, const struct stat*, int, struct FTW*) {
    remove(path);
    return 0;
}

inline void RemoveTree(const std::string& path) {
    nftw(path.c_str(), RemoveTreeEntryForTest, 16, FTW_DEPTH | FTW_PHYS);
}

inline bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Names in a folder, "." and ".." left out, sorted.
inline std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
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

class MediaFixture : public ::testing::Test {
protected:
    std::string Dir;       // the working directory during the test
    std::string TempDir;   // the temporary folder, with trailing "/"
    std::string OldCwd;

    void SetUp() override {
        HeadlessReset();
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        OldCwd = cwd;
        std::string pattern = "/tmp/plv-media-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        ASSERT_EQ(chdir(Dir.c_str()), 0);
        TempDir = Dir + "/temp/";
        ASSERT_EQ(mkdir(TempDir.c_str(), 0700), 0);
        SetTempFolder(TempDir);
        MediaContainers[0] = MediaContainerState{};
        MediaContainers[1] = MediaContainerState{};
    }

    void TearDown() override {
        DeleteMediaTempFiles();
        MediaContainers[0] = MediaContainerState{};
        MediaContainers[1] = MediaContainerState{};
        EXPECT_EQ(chdir(OldCwd.c_str()), 0);
        RemoveTree(Dir);
    }

    void Pack(const std::string& file, const std::vector<cw::PackedEntry>& entries,
              const cw::ContainerOptions& options = {}, cw::ContainerLayout* layout = nullptr) {
        cw::WriteBytes(file, cw::PackContainer(entries, options, layout));
    }

    void MakeFolder(const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); }

    struct Lookup {
        int Result;
        std::string Out;
    };
    Lookup Locate(const char* path, std::string out = "") {
        int result = LocateMediaFile(MediaContainers[0], path, out);
        return {result, out};
    }

    static std::string Output() { return HeadlessOutput(); }

    // Files left in the temporary folder.
    std::vector<std::string> TempFiles() const { return FolderNames(TempDir); }
};

// What fopen_case prints for a relative "folder/name" whose folder is missing.
inline std::string MissingFolderLines(const std::string& folder, const std::string& name) {
    std::string path = folder + "/" + name;
    return "fopen(\"" + path + "\", \"rb\") failed. Mode is rb\n"
           "internal error: relative pathname and non-matching case sensitivity\n"
           "cannot read directory " + folder + " - watch case sensitivity for directory names!\n"
           "fopen_case - bailing out\n";
}
