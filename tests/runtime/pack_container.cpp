// pack_container.cpp - packs files into a media container for the desktop
// tests, each entry named after its file's last component.
//
//   pack_container OUT.sbx FILE...
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "container_writer.h"
#include "support/files.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.sbx FILE...\n", argv[0]);
        return 2;
    }
    try {
        std::vector<container_writer::PackedEntry> entries;
        for (int i = 2; i < argc; ++i) {
            const std::string path = argv[i];
            const auto content = plv_test::ReadFileBytes(path);
            if (!content) throw std::runtime_error("cannot read " + path);
            entries.emplace_back(path.substr(path.find_last_of('/') + 1), *content);
        }
        if (!plv_test::WriteFileBytes(argv[1], container_writer::PackContainer(entries)))
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pack_container: %s\n", e.what());
        return 1;
    }
    return 0;
}
