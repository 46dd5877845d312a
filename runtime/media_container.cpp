// media_container.cpp - the packed media container "GP2X_PLV.sbx".
//
// Container layout (little-endian): entry data, a directory of
// (L, name, E, S) records ended by L = 0, and a 7-byte trailer "sbX" + D.
// Each entry's data is the unpacked size U followed by an LZO1X stream.
// Every read is checked against the file: a hostile container can make a
// lookup fail, never read or write out of bounds, allocate without limit or
// loop. Nothing is held between lookups.
//
// Also here: the one case-insensitive open (fopen_case, and the file
// channels' quiet one), and the desktop's private folder for the temporary
// files.
#include "media_container.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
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

// Opens path when it names a regular file. The open itself never blocks (a
// FIFO without a writer, a device), and whatever fstat does not call a
// regular file (a folder, a FIFO, a device, a socket) is refused.
FILE* OpenRegularFile(const char* path, const char* mode) {
    const int access = strchr(mode, '+') ? O_RDWR : O_RDONLY;
    const int fd = open(path, access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* f = fdopen(fd, mode);
    if (!f) close(fd);
    return f;
}

// Why a name did not open as a regular file, worded for a line on standard
// error. Asked again with stat, which tells a name that is not there from one
// that is something else (a folder, a FIFO, a socket) whatever errno the
// open left.
std::string OpenFault(const char* path, int openError) {
    struct stat st;
    if (stat(path, &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? "missing"
                                                    : std::string("cannot be opened (") + std::strerror(errno) + ")";
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    return std::string("cannot be opened (") + std::strerror(openError) + ")";
}

// Keeps the first fault that says more than "missing": a name of another
// case that is a folder explains more than the exact name that is absent.
void NoteOpenFault(std::string* fault, const char* path) {
    const int error = errno;
    if (fault && (fault->empty() || *fault == "missing")) *fault = OpenFault(path, error);
}

// The one case-insensitive lookup for reading: the exact path, else the
// entries of its folder whose names equal the last component without regard
// to ASCII case, in byte order, the name just tried left out. With console
// set it prints fopen_case's lines on the way; the file channels open quietly.
// When nothing opens and fault is given, it says why (see LocateMediaFile).
FILE* OpenIgnoringCase(const char* path, const char* mode, bool console, std::string* fault = nullptr) {
    if (FILE* f = OpenRegularFile(path, mode)) return f;
    NoteOpenFault(fault, path);

    if (console) RuntimePrint("fopen(\"%s\", \"rb\") failed. Mode is %s\n", path, mode);
    const char* slash = strrchr(path, '/');
    if (slash && console)
        RuntimePrint("internal error: relative pathname and non-matching case sensitivity\n");
    std::string folder = !slash ? "." : slash == path ? "/" : std::string(path, size_t(slash - path));
    std::string wanted = slash ? slash + 1 : path;

    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        if (console) {
            RuntimePrint("cannot read directory %s - watch case sensitivity for directory names!\n",
                         folder.c_str());
            RuntimePrint("fopen_case - bailing out\n");
        }
        return nullptr;
    }
    // Sorted, so that names differing only in case are tried in a fixed order.
    std::vector<std::string> matches;
    while (struct dirent* e = readdir(dir)) {
        size_t len = strlen(e->d_name);
        if (wanted != e->d_name && EqualIgnoringAsciiCase(e->d_name, len, wanted.data(), wanted.size()))
            matches.emplace_back(e->d_name, len);
    }
    closedir(dir);
    std::sort(matches.begin(), matches.end());
    for (const std::string& match : matches) {
        std::string candidate = slash ? std::string(path, size_t(slash - path) + 1) + match : match;
        if (FILE* f = OpenRegularFile(candidate.c_str(), mode)) {
            if (console) RuntimePrint("can open(\"%s\", \"%s\");\n", candidate.c_str(), mode);
            return f;
        }
        NoteOpenFault(fault, candidate.c_str());
    }
    if (console) RuntimePrint("fopen_case - bailing out\n");
    return nullptr;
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

// Writes the whole content into a new file that only this user can read. A
// file or link already there is removed first, and the file is then created
// exclusively, so that nothing planted under the name is followed or written
// through. A partial file is removed again.
bool WriteTempFile(const std::string& path, const unsigned char* content, size_t size) {
    unlink(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < size;) {
        const ssize_t n = write(fd, content + done, size - done);
        if (n > 0) done += size_t(n);
        else if (n < 0 && errno == EINTR) continue;
        else ok = false;
    }
    if (close(fd) != 0) ok = false;
    if (!ok) unlink(path.c_str());
    return ok;
}

constexpr const char* UnwrittenTempFile = ", but its temporary file cannot be written";

// Damaged: the entry is there by name, but its data cannot be unpacked.
enum class WalkResult { Found, Missing, Damaged, WrongTag };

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
            return WalkResult::Damaged;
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

// Private folders are named "plv-" + the process id + "-" + six characters.
constexpr const char* PrivateFolderPrefix = "plv-";

// The folder for private folders: TMPDIR, else /tmp, made absolute against
// the working directory (the one the program was started in) and without
// trailing "/". False, with errno set, when it cannot be made absolute.
bool TempBaseFolder(std::string& base) {
    const char* tmpdir = getenv("TMPDIR");
    base = (tmpdir && tmpdir[0]) ? tmpdir : "/tmp";
    if (base[0] != '/') {
        std::vector<char> cwd(PATH_MAX);
        if (!getcwd(cwd.data(), cwd.size())) {
            base.clear();
            return false;
        }
        base = std::string(cwd.data()) + "/" + base;
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return true;
}

// The process id in a private folder's name, or 0 when the name is not one.
pid_t PrivateFolderOwner(const char* name) {
    const size_t prefix = strlen(PrivateFolderPrefix);
    if (strncmp(name, PrivateFolderPrefix, prefix) != 0) return 0;
    const char* p = name + prefix;
    long long pid = 0;
    const char* digits = p;
    while (*p >= '0' && *p <= '9' && p - digits < 10) pid = pid * 10 + (*p++ - '0');
    if (p == digits || *p != '-' || pid <= 0 || pid > 0x7FFFFFFF) return 0;
    const char* suffix = p + 1;
    for (p = suffix; *p; p++)
        if (!((*p >= '0' && *p <= '9') || (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'))) return 0;
    return p - suffix == 6 ? pid_t(pid) : 0;
}

// Removes the private folders that earlier runs left in base when they were
// killed: folders (not links) of our name pattern, owned by this user, whose
// process is gone. Nothing inside them is followed.
void RemoveStaleTempFolders(const std::string& base) {
    DIR* dir = opendir(base.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    while (struct dirent* e = readdir(dir)) {
        const pid_t owner = PrivateFolderOwner(e->d_name);
        if (owner == 0 || owner == getpid()) continue;
        const std::string path = base + (base == "/" ? "" : "/") + e->d_name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) continue;
        if (kill(owner, 0) == 0 || errno != ESRCH) continue;
        stale.push_back(path);
    }
    closedir(dir);
    for (const std::string& path : stale) nftw(path.c_str(), RemoveTreeEntry, 16, FTW_DEPTH | FTW_PHYS);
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
    return OpenIgnoringCase(path, mode, true);
}

FILE* OpenIgnoringCaseQuietly(const char* path) { return OpenIgnoringCase(path, "rb", false); }

int LocateMediaFile(MediaContainerState& state, const char* path, std::string& out, std::string* why) {
    DeleteLastTempFile(state);
    if (why) why->clear();
    if (!path || path[0] == '\0') {
        out.clear();
        if (why) *why = "missing";
        return 0;
    }
    std::string plainFault;
    if (FILE* plain = OpenIgnoringCase(path, "rb", true, &plainFault)) {
        fclose(plain);
        out = path;
        return 1;
    }
    // Unless the container has more to say, the plain file's fault is why.
    if (why) *why = plainFault;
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
        // Without a folder for temporary files an entry cannot be unpacked,
        // and a name too long for the record could not be deleted later.
        const char* unpackFault = TempFolder().empty() ? ", but there is no folder for temporary files to unpack it into"
                                  : tempName.size() >= sizeof state.LastTempFile ? UnwrittenTempFile
                                                                                  : nullptr;
        if (unpackFault) {
            walk = WalkResult::Missing;
            if (why) *why = std::string("in ") + state.FileName + unpackFault;
        }
    }
    if (walk == WalkResult::Damaged && why) *why = std::string("its entry in ") + state.FileName + " is damaged";
    if (walk != WalkResult::Found) {
        out.clear();
        RuntimePrint("can't open(3): %s\n", path);
        return 0;
    }
    if (!WriteTempFile(tempName, entry.Content.get(), entry.ContentSize)) {
        RuntimePrint("can't write to file: %s\n", tempName.c_str());
        if (why) *why = std::string("in ") + state.FileName + UnwrittenTempFile;
    }
    StoreField(state.LastTempFile, tempName);
    out = tempName;
    return 1;
}

void DeleteMediaTempFiles() {
    for (MediaContainerState& state : MediaContainers) DeleteLastTempFile(state);
}

void CreatePrivateTempFolder() {
    if (!PrivateTempFolder().empty()) return;
    std::string base;
    std::string folder;
    if (TempBaseFolder(base)) {
        RemoveStaleTempFolders(base);
        std::string pattern = base + (base == "/" ? "" : "/") + PrivateFolderPrefix +
                              std::to_string(getpid()) + "-XXXXXX";
        if (mkdtemp(pattern.data())) folder = pattern;
    }
    if (folder.empty()) {
        // Never the console's folder: without a private one, the container's
        // entries count as missing and plain files still load.
        const int error = errno;
        std::fprintf(stderr, "plv: cannot make a private folder for temporary files in %s (%s): "
                             "pictures are taken from plain files only\n",
                     base.empty() ? "TMPDIR" : base.c_str(), std::strerror(error));
        SetTempFolder("");
        return;
    }
    PrivateTempFolder() = folder;
    SetTempFolder(folder + "/");
}

void RemovePrivateTempFolder() {
    if (PrivateTempFolder().empty()) return;
    // Depth first, without following links out of the folder.
    nftw(PrivateTempFolder().c_str(), RemoveTreeEntry, 16, FTW_DEPTH | FTW_PHYS);
    PrivateTempFolder().clear();
}
