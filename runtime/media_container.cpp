// media_container.cpp - the packed media container "GP2X_PLV.sbx".
//
// Container layout (little-endian): entry data, a directory of
// (L, name, E, S) records ended by L = 0, and a 7-byte trailer "sbX" + D.
// Each entry's data is the unpacked size U followed by an LZO1X stream.
// Every read is checked against the file: a hostile container can make a
// lookup fail, never read or write out of bounds, allocate without limit or
// loop. Nothing is held between lookups.
//
// Also here: the case-insensitive open fopen_case, and the desktop's private
// folder for the temporary files.
#include "media_container.h"

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <lzo/lzo1x.h>

MediaContainerState MediaContainers[2];

namespace {

constexpr long long TrailerSize = 7;
// Largest unpacked entry we accept, and the largest stream that can hold it
// (LZO1X's worst-case growth of incompressible input).
constexpr uint32_t MaxUnpackedSize = 64u << 20;
constexpr uint32_t MaxStreamSize = MaxUnpackedSize + MaxUnpackedSize / 16 + 64 + 3;

// The private folder made by CreatePrivateTempFolder, without trailing "/".
// Never destroyed: the end of the program may remove it from an exit hook.
std::string& PrivateTempFolder() {
    static std::string* folder = new std::string;
    return *folder;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(const char* a, size_t aLen, const char* b, size_t bLen) {
    if (aLen != bLen) return false;
    for (size_t i = 0; i < aLen; i++)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

void DeleteLastTempFile(MediaContainerState& state) {
    if (state.LastTempFile[0] != '\0') {
        remove(state.LastTempFile);
        state.LastTempFile[0] = '\0';
    }
}

// Copies text into a fixed field. A text that does not fit whole (or holds a
// 0 byte) would name another file, so the field becomes empty instead.
void StoreField(char (&field)[1024], const std::string& text) {
    if (text.size() >= sizeof field || text.find('\0') != std::string::npos) {
        field[0] = '\0';
        return;
    }
    memcpy(field, text.data(), text.size());
    field[text.size()] = '\0';
}

bool IsReadingMode(const char* mode) { return mode && mode[0] == 'r'; }

// fopen, but a folder does not count as a file that opens for reading.
FILE* OpenFileOnly(const char* path, const char* mode) {
    FILE* f = fopen(path, mode);
    if (!f) return nullptr;
    struct stat st;
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        fclose(f);
        errno = EISDIR;
        return nullptr;
    }
    return f;
}

// Reads from the container; every position and length is checked against
// the file's size before it is used.
struct ContainerReader {
    FILE* File = nullptr;
    long long Size = 0;

    bool SeekTo(long long pos) {
        if (pos < 0 || pos > Size) return false;
        return fseeko(File, off_t(pos), SEEK_SET) == 0;
    }
    long long Position() { return (long long)ftello(File); }
    bool Read(void* dst, size_t n) {
        long long pos = Position();
        if (pos < 0 || (long long)n > Size - pos) return false;
        return n == 0 || fread(dst, 1, n, File) == n;
    }
    bool ReadU32(uint32_t& v) {
        unsigned char b[4];
        if (!Read(b, 4)) return false;
        v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool ReadI32(int32_t& v) {
        uint32_t u;
        if (!ReadU32(u)) return false;
        v = int32_t(u);
        return true;
    }
};

// Position of a directory or entry offset: from the start, or from the end of
// the file when D is negative.
long long ResolveOffset(long long size, bool fromEnd, int32_t offset) {
    return fromEnd ? size + offset : (long long)offset;
}

// A name that is always safe to put after the temporary folder.
bool IsBareName(const std::string& name) {
    if (name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

bool LzoReady() {
    static const bool ready = lzo_init() == LZO_E_OK;
    return ready;
}

// The entry's S bytes at pos: U then the stream. False when the data lies
// outside the file, U is beyond the cap, or the stream does not unpack to
// exactly U bytes.
bool UnpackEntry(ContainerReader& reader, long long pos, uint32_t storedSize,
                 std::unique_ptr<unsigned char[]>& content, size_t& contentSize) {
    if (storedSize < 4 || !reader.SeekTo(pos)) return false;
    if ((long long)storedSize > reader.Size - pos) return false;
    uint32_t unpackedSize;
    if (!reader.ReadU32(unpackedSize)) return false;
    uint32_t streamSize = storedSize - 4;
    if (unpackedSize > MaxUnpackedSize || streamSize > MaxStreamSize) return false;
    // Not zero-filled: a U that a short stream cannot fill costs no more
    // than what the decompressor writes.
    std::unique_ptr<unsigned char[]> stream(new (std::nothrow) unsigned char[streamSize + 1]);
    std::unique_ptr<unsigned char[]> unpacked(new (std::nothrow) unsigned char[unpackedSize + 1]);
    if (!stream || !unpacked || !reader.Read(stream.get(), streamSize) || !LzoReady()) return false;
    lzo_uint outLen = unpackedSize;
    int result = lzo1x_decompress_safe(stream.get(), streamSize, unpacked.get(), &outLen, nullptr);
    if (result != LZO_E_OK || outLen != unpackedSize) return false;
    content = std::move(unpacked);
    contentSize = unpackedSize;
    return true;
}

// "sbx" + 'A' + E mod 26 + 'A' + S mod 26 + the entry's name.
std::string TempFileName(int32_t offset, uint32_t storedSize, const std::string& name) {
    std::string letters = "sbx__";
    letters[3] = char('A' + uint32_t(offset) % 26);
    letters[4] = char('A' + storedSize % 26);
    return TempFolder() + letters + name;
}

// Writes the whole content; a partial file is removed again.
bool WriteTempFile(const std::string& path, const unsigned char* content, size_t size) {
    FILE* f = fopen_case(path.c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || fwrite(content, 1, size, f) == size;
    if (fclose(f) != 0) ok = false;
    if (!ok) remove(path.c_str());
    return ok;
}

enum class WalkResult { Found, Missing, WrongTag };

struct FoundEntry {
    std::string Name;
    int32_t Offset = 0;
    uint32_t StoredSize = 0;
    std::unique_ptr<unsigned char[]> Content;
    size_t ContentSize = 0;
};

// Reads the trailer, walks the directory for the last component and unpacks
// the first entry of that name.
WalkResult FindEntry(FILE* file, const std::string& lastComponent, FoundEntry& found) {
    ContainerReader reader;
    reader.File = file;
    if (fseeko(file, 0, SEEK_END) != 0) return WalkResult::Missing;
    reader.Size = (long long)ftello(file);
    if (reader.Size < TrailerSize || !reader.SeekTo(reader.Size - TrailerSize))
        return WalkResult::Missing;
    char tag[3];
    int32_t directory;
    if (!reader.Read(tag, 3) || !reader.ReadI32(directory)) return WalkResult::Missing;
    if (memcmp(tag, "sbX", 3) != 0) return WalkResult::WrongTag;

    bool fromEnd = directory < 0;
    if (!reader.SeekTo(ResolveOffset(reader.Size, fromEnd, directory))) return WalkResult::Missing;
    for (;;) {
        unsigned char nameLength;
        if (!reader.Read(&nameLength, 1) || nameLength == 0) return WalkResult::Missing;
        char name[255];
        int32_t offset;
        uint32_t storedSize;
        if (!reader.Read(name, nameLength) || !reader.ReadI32(offset) || !reader.ReadU32(storedSize))
            return WalkResult::Missing;
        if (!EqualIgnoringAsciiCase(name, nameLength, lastComponent.data(), lastComponent.size()))
            continue;
        found.Name.assign(name, nameLength);
        found.Offset = offset;
        found.StoredSize = storedSize;
        if (!IsBareName(found.Name)) return WalkResult::Missing;
        if (!UnpackEntry(reader, ResolveOffset(reader.Size, fromEnd, offset), storedSize, found.Content,
                         found.ContentSize))
            return WalkResult::Missing;
        return WalkResult::Found;
    }
}

// After the last "/" or "\"; the whole path when it has neither.
std::string LastComponent(const char* path) {
    const char* start = path;
    for (const char* p = path; *p; p++)
        if (*p == '/' || *p == '\\') start = p + 1;
    return start;
}

int RemoveTreeEntry(const char* path, const struct stat*, int, struct FTW*) {
    remove(path);
    return 0;
}

}  // namespace

void UseMediaContainer(const RtString& name, const RtString& secondName) {
    for (int i = 0; i < 2; i++) {
        MediaContainerState& state = MediaContainers[i];
        state.InUse = 1;
        DeleteLastTempFile(state);
        StoreField(state.FileName, i == 0 ? name.Bytes : secondName.Bytes);
    }
}

FILE* fopen_case(const char* path, const char* mode) {
    if (!IsReadingMode(mode)) return fopen(path, mode);
    if (FILE* f = OpenFileOnly(path, mode)) return f;

    RuntimePrint("fopen(\"%s\", \"rb\") failed. Mode is %s\n", path, mode);
    const char* slash = strrchr(path, '/');
    if (slash) RuntimePrint("internal error: relative pathname and non-matching case sensitivity\n");
    std::string folder = !slash ? "." : slash == path ? "/" : std::string(path, size_t(slash - path));
    std::string wanted = slash ? slash + 1 : path;

    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        RuntimePrint("cannot read directory %s - watch case sensitivity for directory names!\n",
                     folder.c_str());
        RuntimePrint("fopen_case - bailing out\n");
        return nullptr;
    }
    // Sorted, so that names differing only in case are tried in a fixed order.
    std::vector<std::string> matches;
    while (struct dirent* e = readdir(dir)) {
        size_t len = strlen(e->d_name);
        if (EqualIgnoringAsciiCase(e->d_name, len, wanted.data(), wanted.size()))
            matches.emplace_back(e->d_name, len);
    }
    closedir(dir);
    std::sort(matches.begin(), matches.end());
    for (const std::string& match : matches) {
        std::string candidate = slash ? std::string(path, size_t(slash - path) + 1) + match : match;
        if (FILE* f = OpenFileOnly(candidate.c_str(), mode)) {
            RuntimePrint("can open(\"%s\", \"%s\");\n", candidate.c_str(), mode);
            return f;
        }
    }
    RuntimePrint("fopen_case - bailing out\n");
    return nullptr;
}

int LocateMediaFile(MediaContainerState& state, const char* path, std::string& out) {
    DeleteLastTempFile(state);
    if (!path || path[0] == '\0') {
        out.clear();
        return 0;
    }
    if (FILE* plain = fopen_case(path, "rb")) {
        fclose(plain);
        out = path;
        return 1;
    }
    if (!state.InUse) {
        RuntimePrint("can't open(0): %s\n", path);
        return 0;
    }
    if (state.FileName[0] == '\0') {
        state.InUse = 0;
        RuntimePrint("can't open(2): %s\n", path);
        return 0;
    }
    FILE* container = fopen_case(state.FileName, "rb");
    if (!container) {
        state.InUse = 0;
        RuntimePrint("can't open(1): %s\n", path);
        return 0;
    }
    FoundEntry entry;
    WalkResult walk = FindEntry(container, LastComponent(path), entry);
    fclose(container);
    if (walk == WalkResult::WrongTag) {
        state.InUse = 0;
        return 0;
    }
    std::string tempName;
    if (walk == WalkResult::Found) {
        tempName = TempFileName(entry.Offset, entry.StoredSize, entry.Name);
        // A name too long for the record could not be deleted later.
        if (tempName.size() >= sizeof state.LastTempFile) walk = WalkResult::Missing;
    }
    if (walk == WalkResult::Missing) {
        out.clear();
        RuntimePrint("can't open(3): %s\n", path);
        return 0;
    }
    if (!WriteTempFile(tempName, entry.Content.get(), entry.ContentSize))
        RuntimePrint("can't write to file: %s\n", tempName.c_str());
    StoreField(state.LastTempFile, tempName);
    out = tempName;
    return 1;
}

void DeleteMediaTempFiles() {
    for (MediaContainerState& state : MediaContainers) DeleteLastTempFile(state);
}

void CreatePrivateTempFolder() {
    if (!PrivateTempFolder().empty()) return;
    const char* base = getenv("TMPDIR");
    std::string folder = (base && base[0]) ? base : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder != "/") folder += '/';
    std::string pattern = folder + "plv-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return;   // temporary files then fail to be written
    PrivateTempFolder() = buffer.data();
    SetTempFolder(PrivateTempFolder() + "/");
}

void RemovePrivateTempFolder() {
    if (PrivateTempFolder().empty()) return;
    // Depth first, without following links out of the folder.
    nftw(PrivateTempFolder().c_str(), RemoveTreeEntry, 16, FTW_DEPTH | FTW_PHYS);
    PrivateTempFolder().clear();
}
