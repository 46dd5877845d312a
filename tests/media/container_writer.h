// container_writer.h - builds media containers from plain bytes for tests.
//
// Layout written: Padding zero bytes, each entry's data (U + LZO1X-1 stream),
// the directory (L, name, E, S per entry, then a 0), the 3-byte tag and D.
// Every field can be overridden to build broken or hostile containers.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <lzo/lzo1x.h>

namespace container_writer {

inline std::string CompressLzo1x1(const std::string& content) {
    static const bool ready = lzo_init() == LZO_E_OK;
    if (!ready) throw std::runtime_error("lzo_init failed");
    std::vector<unsigned char> work(LZO1X_1_MEM_COMPRESS);
    std::string out(content.size() + content.size() / 16 + 64 + 3, '\0');
    lzo_uint outLen = out.size();
    unsigned char none = 0;
    const unsigned char* src =
        content.empty() ? &none : reinterpret_cast<const unsigned char*>(content.data());
    if (lzo1x_1_compress(src, content.size(), reinterpret_cast<unsigned char*>(out.data()), &outLen,
                         work.data()) != LZO_E_OK)
        throw std::runtime_error("lzo1x_1_compress failed");
    out.resize(outLen);
    return out;
}

struct PackedEntry {
    PackedEntry(std::string name, std::string content)
        : Name(std::move(name)), Content(std::move(content)) {}

    std::string Name;
    std::string Content;                    // packed with LZO1X-1 ...
    std::optional<std::string> Stream;      // ... unless the stream is given as is
    std::optional<uint32_t> UnpackedSize;   // U, else Content's length
    std::optional<int32_t> Offset;          // E, else where the data lies
    std::optional<uint32_t> StoredSize;     // S, else 4 + the stream's length
    bool Omitted = false;                   // directory record only, no data
};

struct ContainerOptions {
    bool OffsetsFromEnd = false;            // D and every E negative
    std::string Tag = "sbX";
    size_t Padding = 0;                     // bytes before the first entry's data
    std::optional<int32_t> Directory = std::nullopt;   // D, else where the directory lies
    bool Terminated = true;                 // the 0 that ends the directory
};

// What was written: the E, S of each entry and D, as stored.
struct ContainerLayout {
    std::vector<int32_t> Offsets;
    std::vector<uint32_t> StoredSizes;
    int32_t Directory = 0;
    size_t FileSize = 0;
};

inline void PutU32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; i++) s.push_back(char((v >> (8 * i)) & 0xFF));
}

inline std::string PackContainer(const std::vector<PackedEntry>& entries,
                                 const ContainerOptions& options = {},
                                 ContainerLayout* layout = nullptr) {
    std::string data(options.Padding, '\0');
    std::vector<size_t> positions;
    std::vector<uint32_t> storedSizes;
    for (const PackedEntry& e : entries) {
        std::string stream = e.Stream ? *e.Stream : CompressLzo1x1(e.Content);
        positions.push_back(data.size());
        storedSizes.push_back(e.StoredSize ? *e.StoredSize : uint32_t(4 + stream.size()));
        if (e.Omitted) continue;
        PutU32(data, e.UnpackedSize ? *e.UnpackedSize : uint32_t(e.Content.size()));
        data += stream;
    }
    size_t directoryPos = data.size();
    std::string directory;
    for (size_t i = 0; i < entries.size(); i++) {
        if (entries[i].Name.size() > 255) throw std::runtime_error("entry name too long");
        directory.push_back(char(entries[i].Name.size()));
        directory += entries[i].Name;
        directory.append(4, '\0');   // E, patched below once the size is known
        PutU32(directory, storedSizes[i]);
    }
    if (options.Terminated) directory.push_back('\0');
    const long long fileSize = (long long)(data.size() + directory.size() + 7);
    auto stored = [&](size_t pos) {
        return int32_t(options.OffsetsFromEnd ? (long long)pos - fileSize : (long long)pos);
    };
    ContainerLayout written;
    size_t at = 0;
    for (size_t i = 0; i < entries.size(); i++) {
        at += 1 + entries[i].Name.size();
        int32_t e = entries[i].Offset ? *entries[i].Offset : stored(positions[i]);
        for (int b = 0; b < 4; b++) directory[at + b] = char((uint32_t(e) >> (8 * b)) & 0xFF);
        at += 8;
        written.Offsets.push_back(e);
        written.StoredSizes.push_back(storedSizes[i]);
    }
    written.Directory = options.Directory ? *options.Directory : stored(directoryPos);
    std::string file = data + directory + options.Tag;
    PutU32(file, uint32_t(written.Directory));
    written.FileSize = file.size();
    if (layout) *layout = written;
    return file;
}

}  // namespace container_writer
