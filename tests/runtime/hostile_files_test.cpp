// hostile_files_test.cpp - what stands in place of a file to read: a FIFO, a
// device or a folder is refused without blocking, by the file channels and by
// fopen_case alike; the case-insensitive fallback never opens the name it has
// just tried; and a read that fails names the file in the error line.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "runtime/headless.h"
#include "runtime/runtime.h"
#include "runtime_internal.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder of its own, plus helpers that put regular files or other
// things into it under a chosen name.
class HostileFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        ClearRuntimeError();
        // mkdtemp writes the final name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/plv-hostile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Dir = pattern;
    }
    void TearDown() override {
        // A test may end with a channel still open, so all eight are closed before the folder
        // goes, whether or not they were used.
        for (int k = 0; k < 8; ++k) CloseChannel(k);
        ClearRuntimeError();
        fs::remove_all(Dir);
    }
    std::string Path(const std::string& name) const { return Dir + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // it, so the bytes are in the file when Write returns.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }

    // What can stand under a name instead of a regular file.
    enum class Kind { Fifo, Device, Folder, LinkToFolder };
    // ASSERT returns from the enclosing function, which is why this one is void. A failure here
    // leaves Plant but does not by itself stop the calling test.
    void Plant(const std::string& name, Kind kind) const {
        const std::string path = Path(name);
        switch (kind) {
        case Kind::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
        case Kind::Device: ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); break;
        case Kind::Folder: ASSERT_EQ(mkdir(path.c_str(), 0700), 0); break;
        case Kind::LinkToFolder: ASSERT_EQ(symlink(Dir.c_str(), path.c_str()), 0); break;
        }
    }

    std::string Dir;
};

// Runs an open on another thread: when it blocks (a FIFO with no writer), the
// test fails and a writer is opened so that the thread can finish.
template <typename Open>
auto WithoutBlocking(const std::string& fifo, Open open) {
    // The async policy forces a real thread; a deferred call would never become ready and would
    // look like a blocked one.
    auto result = std::async(std::launch::async, open);
    if (result.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
        ADD_FAILURE() << "the open blocked on " << fifo;
        // Opening a FIFO for writing waits for a reader, and the stuck open is that reader, so
        // both go on. Without it get() would wait forever.
        int writer = ::open(fifo.c_str(), O_WRONLY);
        auto value = result.get();
        if (writer >= 0) close(writer);
        return value;
    }
    return result.get();
}

TEST_F(HostileFilesTest, OnlyRegularFilesOpenAndNothingBlocks) {
    struct Case {
        const char* Label;
        Kind What;
    };
    const Case cases[] = {
        {"FIFO", Kind::Fifo},
        {"character device", Kind::Device},
        {"folder", Kind::Folder},
        {"link to a folder", Kind::LinkToFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // remove_all does not follow links, so clearing the previous case removes the link itself
        // and leaves /dev/zero or the folder it points to alone.
        fs::remove_all(Path("PFont.bpa"));
        Plant("PFont.bpa", c.What);
        const std::string path = Path("PFont.bpa");

        double opened = WithoutBlocking(path, [&] { return OpenChannel(1, RtString(path), 1); });
        EXPECT_EQ(opened, 0);
        double v = 0;
        // A refused open only returns 0. The program ends at the first read from that channel,
        // with error 3 and the path that was given to OpenChannel.
        EXPECT_EQ(EndCodeOf([&] { ReadChannelByte(1, v); }), 3);
        EXPECT_EQ(RuntimeErrorLine(3),
                  "runtime error 3 (file read failed): " + path + " cannot be opened (missing, or not a regular file)");
        ClearRuntimeError();

        // The output is compared as a whole below, so lines from earlier steps must be gone first.
        HeadlessClearOutput();
        FILE* f = WithoutBlocking(path, [&] { return fopen_case(path.c_str(), "rb"); });
        EXPECT_EQ(f, nullptr);
        if (f) fclose(f);
        EXPECT_EQ(HeadlessOutput(), "fopen(\"" + path + "\", \"rb\") failed. Mode is rb\n"
                                    "internal error: relative pathname and non-matching case sensitivity\n"
                                    "fopen_case - bailing out\n");
    }
}

// Counts the opens of names in the folder while f runs.
template <typename F>
int OpensDuring(const std::string& folder, const std::string& name, F f) {
    // Non-blocking, so that the read loop below ends once the queued events are used up instead of
    // waiting for more.
    int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_OPEN) < 0) {
        ADD_FAILURE() << "inotify";
        // No expected count is -1, so the caller's check fails as well.
        return -1;
    }
    // The watch is already in place, and the kernel queues the events until they are read after f
    // returns.
    f();
    int opens = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        ssize_t n = read(watch, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            auto* e = reinterpret_cast<inotify_event*>(buffer + at);
            // Events about the folder itself carry no name and have len 0. The name is padded with
            // zero bytes, and the comparison stops at the first of them.
            if (e->len && name == e->name) ++opens;
            // Events vary in size: len counts the name with its padding, so the next header starts
            // right after it.
            at += ssize_t(sizeof(inotify_event) + e->len);
        }
    }
    close(watch);
    return opens;
}

TEST_F(HostileFilesTest, TheFallbackNeverOpensTheNameItJustTriedAndStillFindsOtherSpellings) {
    Plant("pfont.bpa", Kind::Fifo);
    const std::string fifo = Path("pfont.bpa");
    // A search that ignores case also matches the very name that was just refused. One open is the
    // first try; a second would mean that the fallback had opened the FIFO again.
    EXPECT_EQ(OpensDuring(Dir, "pfont.bpa", [&] {
                  EXPECT_EQ(WithoutBlocking(fifo, [&] { return OpenChannel(2, RtString(fifo), 1); }), 0);
              }),
              1);
    EXPECT_EQ(OpensDuring(Dir, "pfont.bpa", [&] {
                  FILE* f = WithoutBlocking(fifo, [&] { return fopen_case(fifo.c_str(), "rb"); });
                  EXPECT_EQ(f, nullptr);
                  if (f) fclose(f);
              }),
              1);

    // Another spelling that is a regular file is still found.
    Write("PFONT.BPA", "F");
    double v = 0;
    // The FIFO still stands under the exact name, so success can only come from the other
    // spelling. ASSERT, because reading from a channel that failed to open would end the program.
    ASSERT_EQ(WithoutBlocking(fifo, [&] { return OpenChannel(2, RtString(fifo), 1); }), 1);
    EXPECT_EQ(ReadChannelByte(2, v), 'F');
    HeadlessClearOutput();
    FILE* f = WithoutBlocking(fifo, [&] { return fopen_case(fifo.c_str(), "rb"); });
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fgetc(f), 'F');
    fclose(f);
    EXPECT_NE(HeadlessOutput().find("can open(\"" + Path("PFONT.BPA") + "\", \"rb\");\n"), std::string::npos);
}

TEST_F(HostileFilesTest, AFailedReadNamesTheFileAndWhatWentWrong) {
    Write("short.bin", std::string(5, '\1'));
    struct Case {
        const char* Label;
        std::function<void()> Steps;   // ends the program
        double Code;
        std::string Line;
    };
    // The steps below capture this by reference, so it is declared before the table and outlives
    // it.
    double v = 0;
    const Case cases[] = {
        {"missing file",
         [&] {
             OpenChannel(1, RtString(Path("PFont.bpa")), 1);
             ReadChannelByte(1, v);
         },
         3, "runtime error 3 (file read failed): " + Path("PFont.bpa") + " cannot be opened (missing, or not a regular file)"},
        {"short file",
         [&] {
             OpenChannel(1, RtString(Path("short.bin")), 1);
             // Five reads succeed and the sixth ends the program, which is the only way out of
             // this loop.
             for (;;) ReadChannelByte(1, v);
         },
         3, "runtime error 3 (file read failed): " + Path("short.bin") + " ends after 5 bytes"},
        {"channel never opened", [&] { ReadChannelByte(6, v); }, 3,
         "runtime error 3 (file read failed): file channel 6 has no file open"},
        {"channel closed after use",
         [&] {
             OpenChannel(6, RtString(Path("short.bin")), 1);
             // Closing also drops the file's name from the error: the line is the same as for a
             // channel that was never opened.
             CloseChannel(6);
             ReadChannelByte(6, v);
         },
         3, "runtime error 3 (file read failed): file channel 6 has no file open"},
        {"channel outside 0 to 7", [&] { OpenChannel(8, RtString(Path("short.bin")), 1); }, 7,
         "runtime error 7 (storage exhausted or bad file channel): file channel 8 does not exist"},
        {"index out of range", [&] { ArrayIndexFault(); }, 9, "runtime error 9 (array index out of range)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        EXPECT_EQ(EndCodeOf(c.Steps), c.Code);
        // The code stays set after the program has ended, so the line can still be built from it
        // here.
        EXPECT_EQ(RuntimeErrorLine(LastRuntimeError()), c.Line);
        ClearRuntimeError();
        EXPECT_EQ(RuntimeErrorLine(0), "");
    }
    // A new error forgets the detail of the one before.
    EXPECT_EQ(EndCodeOf([&] { ReadChannelByte(6, v); }), 3);
    // The code is the same 3 as before, so only the dropped detail about channel 6 can make the
    // line shorter.
    SetRuntimeError(3);
    EXPECT_EQ(RuntimeErrorLine(3), "runtime error 3 (file read failed)");
}

}  // namespace
