// channels_test.cpp - the eight file channels and their runtime errors.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "runtime/headless.h"
#include "runtime/runtime.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using namespace plv_test;

// Opens small files from a scratch folder on numbered channels and reads them byte by byte.
// OpenChannel returns 1 or 0 without ending the program, whereas reading with no byte available
// ends it with error 3 and a channel number out of range with error 7; EndCodeOf catches both.
// Channels belong to the process and not to a test, so TearDown closes all eight.
class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        ClearRuntimeError();
        ASSERT_FALSE(Dir.empty());
        // The explicit length is needed because the text starts with a zero byte; without it the
        // string would be empty.
        Write("bytes.bin", std::string("\x00\x41\xFF\x80", 4));
        Write("other.bin", "Z");
    }
    void TearDown() override {
        for (int k = 0; k < 8; ++k) CloseChannel(k);
    }
    void Write(const char* name, const std::string& bytes) { WriteFileBytes(Folder.File(name), bytes); }
    RtString Path(const char* name) const { return RtString(Folder.File(name)); }
    // Must be declared before Dir, which is initialised from it; members are initialised in
    // declaration order.
    ScratchFolder Folder{"channels"};
    const std::string Dir = Folder.Path;
};


TEST_F(ChannelTest, ReadsEveryByteUnsignedThenEndsWithError3) {
    EXPECT_EQ(OpenChannel(1, Path("bytes.bin"), 1), 1);
    // FF and 80 come back as 255 and 128; read as signed characters they would be -1 and -128.
    const double want[] = {0, 65, 255, 128};
    for (double w : want) {
        // Starts at -1 so that storing the first byte, 0, is noticeable.
        double v = -1;
        EXPECT_EQ(ReadChannelByte(1, v), w);
        EXPECT_EQ(v, w);
    }
    double v = 0;
    // The end of the file is not signalled by a special value: the fifth read of the four-byte
    // file ends the program.
    EXPECT_EQ(EndCodeOf([&] { ReadChannelByte(1, v); }), 3);
    EXPECT_EQ(LastRuntimeError(), 3);
}

TEST_F(ChannelTest, ReadWithoutAFileEndsWithError3) {
    double v = 0;
    // Never opened.
    EXPECT_EQ(EndCodeOf([&] { ReadChannelByte(2, v); }), 3);
    // Closed after use.
    ASSERT_EQ(OpenChannel(2, Path("bytes.bin"), 1), 1);
    CloseChannel(2);
    ClearRuntimeError();
    EXPECT_EQ(EndCodeOf([&] { ReadChannelByte(2, v); }), 3);
    // A failed open drops the file the channel had.
    ASSERT_EQ(OpenChannel(2, Path("bytes.bin"), 1), 1);
    // Had the earlier file stayed open, the read below would return its first byte instead of
    // ending.
    EXPECT_EQ(OpenChannel(2, Path("absent.bin"), 1), 0);
    ClearRuntimeError();
    EXPECT_EQ(EndCodeOf([&] { ReadChannelByte(2, v); }), 3);
    EXPECT_EQ(LastRuntimeError(), 3);
}

TEST_F(ChannelTest, ChannelOutsideZeroToSevenEndsWithError7) {
    struct Case {
        double channel;
        bool valid;
    };
    // Both NaN and 1e12 have no valid conversion to int, so they have to be caught while still
    // doubles. NaN also makes every ordering comparison false.
    const Case cases[] = {
        {0, true}, {7, true}, {7.9, true}, {-0.5, true},   // truncated toward zero
        {-1, false}, {8, false}, {255, false}, {1e12, false}, {NAN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        double v = 0;
        // For a valid channel only code 7 is ruled out. The error is cleared after each call, so a
        // stale 7 cannot satisfy the next check.
        auto expectCode = [&](double code) {
            if (c.valid) {
                EXPECT_NE(code, 7);
            } else {
                EXPECT_EQ(code, 7);
                EXPECT_EQ(LastRuntimeError(), 7);
            }
            ClearRuntimeError();
        };
        expectCode(EndCodeOf([&] { OpenChannel(c.channel, Path("bytes.bin"), 1); }));
        expectCode(EndCodeOf([&] { ReadChannelByte(c.channel, v); }));
        expectCode(EndCodeOf([&] { CloseChannel(c.channel); }));
    }
}

TEST_F(ChannelTest, ChannelsAreIndependentAndReopeningClosesFirst) {
    ASSERT_EQ(OpenChannel(0, Path("bytes.bin"), 1), 1);
    ASSERT_EQ(OpenChannel(7, Path("other.bin"), 1), 1);
    double v = 0;
    EXPECT_EQ(ReadChannelByte(0, v), 0);
    EXPECT_EQ(ReadChannelByte(7, v), 'Z');
    // Channel 0 continues at its second byte, unaffected by the read on channel 7.
    EXPECT_EQ(ReadChannelByte(0, v), 65);
    // Reopening starts the new file from its first byte.
    ASSERT_EQ(OpenChannel(0, Path("other.bin"), 1), 1);
    EXPECT_EQ(ReadChannelByte(0, v), 'Z');
    CloseChannel(0);
    CloseChannel(0);   // nothing open: nothing happens
    EXPECT_EQ(LastRuntimeError(), 0);
}

TEST_F(ChannelTest, LetterCaseOfTheLastComponentIsIgnored) {
    Write("PFont.bpa", "F");
    double v = 0;
    // The file on disk is PFont.bpa; only the name after the last slash differs in case here.
    ASSERT_EQ(OpenChannel(1, Path("pfont.BPA"), 1), 1);
    EXPECT_EQ(ReadChannelByte(1, v), 'F');
}

TEST_F(ChannelTest, OpeningSaysNothingWhetherItOpensOrNot) {
    Write("PFont.bpa", "F");
    // On Linux fopen can open a folder for reading and only the read fails, so a folder has to be
    // refused explicitly. FOLDER reaches the same case through the case-insensitive match.
    fs::create_directory(Dir + "/folder");
    struct Case {
        std::string path;
        double opened;
    };
    const Case cases[] = {
        {Dir + "/PFont.bpa", 1},
        {Dir + "/pfont.BPA", 1},          // found by the case-insensitive match
        {Dir + "/absent.bin", 0},
        {Dir + "/no-folder/PFont.bpa", 0},
        {Dir + "/folder", 0},             // a folder is not a file
        {Dir + "/FOLDER", 0},
        {Dir + "/", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HeadlessClearOutput();
        EXPECT_EQ(OpenChannel(4, RtString(c.path), 1), c.opened);
        EXPECT_EQ(HeadlessOutput(), "");
        double v = 0;
        // The result of opening must agree with the channel's state: after 1 a byte can be read,
        // after 0 the channel is empty.
        EXPECT_EQ(EndCodeOf([&] { ReadChannelByte(4, v); }), c.opened ? NotEnded : 3);
        if (c.opened) {
            EXPECT_EQ(v, 'F');
        }
        ClearRuntimeError();
    }
}

TEST_F(ChannelTest, ARelativePathIsTakenFromTheWorkingDirectory) {
    Write("Glyphs.BIN", "G");
    double v = 0, opened = 0;
    {
        // The inner block limits the change of working directory to the open and the read; the
        // checks follow once it is over.
        WorkingFolder inside(Dir);
        opened = OpenChannel(5, RtString("glyphs.bin"), 1);
        // Reading an unopened channel outside EndCodeOf would end the program, so a failed open is
        // left to the check below.
        if (opened) ReadChannelByte(5, v);
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(v, 'G');
    EXPECT_EQ(HeadlessOutput(), "");
}

TEST_F(ChannelTest, OpeningForAnythingButReadingOpensNothing) {
    // A third argument of 0 asks for something other than reading. It must neither empty an
    // existing file nor create a new one, and the channel stays without a file.
    EXPECT_EQ(OpenChannel(3, Path("bytes.bin"), 0), 0);
    EXPECT_EQ(fs::file_size(Dir + "/bytes.bin"), 4u);   // not truncated
    EXPECT_EQ(OpenChannel(3, Path("new.bin"), 0), 0);
    EXPECT_FALSE(fs::exists(Dir + "/new.bin"));
    double v = 0;
    EXPECT_EQ(EndCodeOf([&] { ReadChannelByte(3, v); }), 3);
}

}  // namespace
