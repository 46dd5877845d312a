// media_fixture.h - a private working folder per test, with its own folder
// for the container's temporary files, and small helpers around lookups.
#pragma once

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "media_container.h"
#include "runtime/headless.h"
#include "runtime/runtime.h"
#include "support/files.h"
#include "container_writer.h"

namespace cw = container_writer;
using namespace plv_test;

class MediaFixture : public ::testing::Test {
protected:
    ScratchFolder Folder{"media-test"};
    const std::string Dir = Folder.Path;   // the working directory during the test
    std::string TempDir;                   // the temporary folder, with trailing "/"
    std::optional<WorkingFolder> Inside;

    void SetUp() override {
        HeadlessReset();
        ASSERT_FALSE(Dir.empty());
        Inside.emplace(Dir);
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
        Inside.reset();
    }

    void Pack(const std::string& file, const std::vector<cw::PackedEntry>& entries,
              const cw::ContainerOptions& options = {}, cw::ContainerLayout* layout = nullptr) {
        WriteFileBytes(file, cw::PackContainer(entries, options, layout));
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
