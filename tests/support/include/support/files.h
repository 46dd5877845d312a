// files.h - folders and files for the tests: a scratch folder of their own,
// a working folder for a while, and whole files as bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plv_test {

// A new, empty folder under /tmp ("/tmp/plv-<name>-XXXXXX"), removed with
// everything in it when the object goes.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string File(const std::string& name) const { return Path + "/" + name; }

    std::string Path;
};

// Makes `folder` the working folder (by default it stays where it is), and
// goes back to the one before when the object goes, whatever changed it in
// between.
struct WorkingFolder {
    explicit WorkingFolder(const std::string& folder = ".");
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    std::string Previous;
};

// Removes a file or a folder with everything in it; links are not followed.
void RemoveTree(const std::string& path);
bool Exists(const std::string& path);
// Names in a folder, "." and ".." left out, sorted.
std::vector<std::string> FolderNames(const std::string& folder);

// Writes the bytes as the whole file; a failure fails the test.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

}  // namespace plv_test
