// Broken and hostile containers: each makes the lookup miss, never crash,
// hang, or leave a temporary file behind.
#include "media_fixture.h"

namespace {

using Entries = std::vector<cw::PackedEntry>;

// Builds damaged containers in memory, writes each to disk, selects it with UseMediaContainer and
// asks for an entry through Locate. A miss must leave an empty path and no temporary file.
// HostileCases supplies most of the damage, either by overriding one field of an otherwise good
// entry or by patching the finished bytes. Good containers are looked up as well, so that a miss
// can be put down to the damage and not to a mistake in the base.
const std::string PimContent = "PNG-ish content of pim, long enough to have matches: abcabcabcabcabc";

cw::PackedEntry Pim() { return {"pim2.png", PimContent}; }

// A packed entry with one field spoiled.
cw::PackedEntry PimWith(void (*spoil)(cw::PackedEntry&)) {
    // A fresh entry is spoiled before packing, so fields that are not overridden still follow from
    // the rest: a replaced Stream gives a matching S, while U stays the length of Content. As
    // spoil is a plain function pointer, only lambdas without captures fit.
    cw::PackedEntry e = Pim();
    spoil(e);
    return e;
}

struct Case {
    const char* Label;
    std::string Bytes;   // the whole container file
};

std::string Packed(const Entries& entries, const cw::ContainerOptions& options = {}) {
    return cw::PackContainer(entries, options);
}

// Replaces the trailer's D.
std::string WithDirectory(std::string file, int32_t d) {
    // D is the last four bytes, lowest byte first. Going through uint32_t gives negative values
    // their two's complement bytes: -7 becomes F9 FF FF FF. The file is taken by value, so the
    // caller's good container stays intact.
    for (int b = 0; b < 4; b++) file[file.size() - 4 + b] = char((uint32_t(d) >> (8 * b)) & 0xFF);
    return file;
}

std::vector<Case> HostileCases() {
    const std::string good = Packed({Pim()});
    // Signed, because -size - 1 further down has to be a negative number; with size_t it would
    // wrap around.
    const long long size = (long long)good.size();
    std::vector<Case> cases = {
        {"stream of noise", Packed({PimWith([](cw::PackedEntry& e) { e.Stream = std::string(40, '\x7f'); })})},
        {"stream cut short", Packed({PimWith([](cw::PackedEntry& e) {
             // Only the end of the stream is missing. S is worked out from the shortened stream,
             // so the directory agrees with the data and the fault shows only on unpacking.
             std::string s = cw::CompressLzo1x1(e.Content);
             e.Stream = s.substr(0, s.size() - 1);
         })})},
        {"bytes after the end of the stream", Packed({PimWith([](cw::PackedEntry& e) {
             e.Stream = cw::CompressLzo1x1(e.Content) + "x";
         })})},
        {"U one more than the stream gives",
         Packed({PimWith([](cw::PackedEntry& e) { e.UnpackedSize = uint32_t(e.Content.size() + 1); })})},
        {"U one less than the stream gives",
         Packed({PimWith([](cw::PackedEntry& e) { e.UnpackedSize = uint32_t(e.Content.size() - 1); })})},
        {"U zero for a stream with content",
         Packed({PimWith([](cw::PackedEntry& e) { e.UnpackedSize = 0; })})},
        {"U huge", Packed({PimWith([](cw::PackedEntry& e) { e.UnpackedSize = 0xFFFFFFFFu; })})},
        {"U past the cap", Packed({PimWith([](cw::PackedEntry& e) { e.UnpackedSize = (64u << 20) + 1; })})},
        {"S zero", Packed({PimWith([](cw::PackedEntry& e) { e.StoredSize = 0; })})},
        {"S three", Packed({PimWith([](cw::PackedEntry& e) { e.StoredSize = 3; })})},
        {"S four: U but no stream", Packed({PimWith([](cw::PackedEntry& e) { e.StoredSize = 4; })})},
        {"S one short", Packed({PimWith([](cw::PackedEntry& e) {
             // The reverse of the shortened stream: the data is complete, but the record claims
             // one byte less. The 4 stands for U, which S includes.
             e.StoredSize = uint32_t(4 + cw::CompressLzo1x1(e.Content).size() - 1);
         })})},
        {"S huge", Packed({PimWith([](cw::PackedEntry& e) { e.StoredSize = 0xFFFFFFFFu; })})},
        {"S past the end of the file", Packed({PimWith([](cw::PackedEntry& e) { e.StoredSize = 100000; })})},
        {"E past the end of the file", Packed({PimWith([](cw::PackedEntry& e) { e.Offset = 0x7FFFFFFF; })})},
        {"E negative with D from the start", Packed({PimWith([](cw::PackedEntry& e) { e.Offset = -1; })})},
        {"E before the start with D from the end",
         Packed({PimWith([](cw::PackedEntry& e) { e.Offset = INT32_MIN; })}, {.OffsetsFromEnd = true})},
        {"E at the trailer", Packed({PimWith([](cw::PackedEntry& e) {
             // The trailer is a 3-byte tag plus a 4-byte D, so -7 from the end is its first byte,
             // where no entry data can lie.
             e.Offset = -7;
         })}, {.OffsetsFromEnd = true})},
        {"E at the last byte", Packed({PimWith([](cw::PackedEntry& e) { e.Offset = -1; })},
                                      {.OffsetsFromEnd = true})},
        {"entry data missing", Packed({PimWith([](cw::PackedEntry& e) { e.Omitted = true; })})},
        {"D past the end of the file", WithDirectory(good, 0x7FFFFFFF)},
        {"D at the trailer", WithDirectory(good, int32_t(size - 7))},
        {"D in the trailer", WithDirectory(good, int32_t(size - 3))},
        {"D at the trailer, from the end", WithDirectory(good, -7)},
        {"D before the start", WithDirectory(good, INT32_MIN)},
        {"D just before the start", WithDirectory(good, int32_t(-size - 1))},
        {"directory without its end", Packed({{"m1.png", "one"}}, {.Terminated = false})},
    };
    // The directory record of pim2.png cut at each of its bytes, then the trailer.
    std::string data = good.substr(0, size_t(size) - 7 - 18);
    // A record is 1 length byte, 8 name bytes, 4 for E and 4 for S, 17 in all, and the 0 that ends
    // the directory makes 18. Keeping 1 byte leaves just the name length; keeping 16 leaves out
    // only the last byte of S.
    for (size_t keep = 1; keep < 17; keep++) {
        std::string file = data + good.substr(data.size(), keep) + "sbX";
        // The data ends where the directory begins, so its length is the right D; only the record
        // itself is damaged.
        cw::PutU32(file, uint32_t(data.size()));
        cases.push_back({"directory record cut short", file});
    }
    // A name length running past the end.
    {
        std::string file = data;
        // Announces 200 bytes of name where 8 follow, so taking the length at its word would run
        // through the trailer and past the end of the file.
        file.push_back(char(200));
        file += "pim2.png";
        file += "sbX";
        cw::PutU32(file, uint32_t(data.size()));
        cases.push_back({"name length past the end", file});
    }
    return cases;
}

class HostileTest : public MediaFixture {};

TEST_F(HostileTest, BrokenEntriesCountAsMissing) {
    for (const Case& c : HostileCases()) {
        SCOPED_TRACE(c.Label);
        WriteFileBytes("GP2X_PLV.sbx", c.Bytes);
        UseMediaContainer("GP2X_PLV.sbx", "");
        HeadlessClearOutput();

        // The output starts as "previous", so the check for an empty path shows that a miss clears
        // it instead of leaving the old value.
        Lookup got = Locate("grafica/pim2.png", "previous");
        EXPECT_EQ(got.Result, 0);
        EXPECT_EQ(got.Out, "");
        // After the container misses, the search goes on to the plain folder. There is no grafica
        // folder in this test, hence the lines about it before the final message.
        EXPECT_EQ(Output(), MissingFolderLines("grafica", "pim2.png") + "can't open(3): grafica/pim2.png\n");
        // The container stays registered: a broken entry makes one lookup fail but does not drop
        // the container.
        EXPECT_EQ(MediaContainers[0].InUse, 1);
        EXPECT_STREQ(MediaContainers[0].LastTempFile, "");
        // Checked for each case, since some faults come to light only during unpacking, when a
        // file might already have been made.
        EXPECT_EQ(TempFiles(), std::vector<std::string>{});
    }
}

TEST_F(HostileTest, TheSameLayoutUnspoiledIsFound) {
    // Guards the table above: its base container is a good one.
    WriteFileBytes("GP2X_PLV.sbx", Packed({Pim()}));
    UseMediaContainer("GP2X_PLV.sbx", "");
    Lookup got = Locate("grafica/pim2.png");
    // Must be an ASSERT, as there is no file to read back unless the lookup succeeded.
    ASSERT_EQ(got.Result, 1);
    EXPECT_EQ(ReadFileBytes(got.Out), std::optional<std::string>(PimContent));
}

TEST_F(HostileTest, BrokenEntryDoesNotHideTheOthers) {
    // A spoiled entry misses; a good entry behind it is still found.
    Entries entries = {PimWith([](cw::PackedEntry& e) { e.StoredSize = 2; }), {"m1.png", "miss"}};
    // S = 2 is too small even for the 4 bytes of U. The length of a directory record depends only
    // on its name, so the next record can be reached whatever S says.
    Pack("GP2X_PLV.sbx", entries);
    UseMediaContainer("GP2X_PLV.sbx", "");
    EXPECT_EQ(Locate("pim2.png").Result, 0);
    Lookup got = Locate("m1.png");
    ASSERT_EQ(got.Result, 1);
    EXPECT_EQ(ReadFileBytes(got.Out), std::optional<std::string>("miss"));
}

TEST_F(HostileTest, EveryTruncatedContainerMisses) {
    // The wanted entry comes second and padding comes first, so the cuts fall in padding, data of
    // both entries, directory and trailer.
    const std::string good = Packed({{"m1.png", "one"}, Pim()}, {.Padding = 5});
    // Runs from an empty file to one that lacks only its last byte. Each cut also shifts the end,
    // so the last seven bytes are no longer the real tag and D.
    for (size_t keep = 0; keep < good.size(); keep++) {
        SCOPED_TRACE(keep);
        WriteFileBytes("GP2X_PLV.sbx", good.substr(0, keep));
        UseMediaContainer("GP2X_PLV.sbx", "");
        EXPECT_EQ(Locate("pim2.png").Result, 0);
        EXPECT_EQ(TempFiles(), std::vector<std::string>{});
    }
}

TEST_F(HostileTest, UnpackedSizeCapIsSixtyFourMebibytes) {
    struct SizeCase {
        uint32_t Size;
        int Result;
    };
    // The limit itself is allowed: 67108864 bytes are unpacked, 67108865 are refused.
    const SizeCase cases[] = {{64u << 20, 1}, {(64u << 20) + 1, 0}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.Size);
        // The content really has this size, so U and the stream agree and only the cap can turn
        // the larger one away.
        std::string content(c.Size, 'z');
        Pack("GP2X_PLV.sbx", {{"big.png", content}});
        UseMediaContainer("GP2X_PLV.sbx", "");
        Lookup got = Locate("big.png");
        EXPECT_EQ(got.Result, c.Result);
        if (c.Result == 1) {
            struct stat st;
            // The size alone is compared, which avoids reading 64 MiB back into memory.
            ASSERT_EQ(stat(got.Out.c_str(), &st), 0);
            EXPECT_EQ(st.st_size, (off_t)c.Size);
        } else {
            EXPECT_EQ(TempFiles(), std::vector<std::string>{});
        }
        // The first size leaves a temporary file behind; it has to go before the second one checks
        // that there are none.
        DeleteMediaTempFiles();
    }
}

}  // namespace
