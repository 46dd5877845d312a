// Lookup order, entry matching, temporary files and messages of LocateMediaFile.
#include "media_fixture.h"

namespace {

using Entries = std::vector<cw::PackedEntry>;

class LocateTest : public MediaFixture {
protected:
    // The second container name stays empty, so these tests work through record 0 alone.
    void UseContainer(const char* name = "GP2X_PLV.sbx") { UseMediaContainer(name, ""); }
};

// The temporary name that the entry at index i of a layout gets.
std::string TempNameFor(const std::string& tempDir, const cw::ContainerLayout& layout, size_t i,
                        const std::string& name) {
    std::string letters = "sbx";
    // The offset is made unsigned before the remainder, because a negative one would leave the
    // range A to Z. For E = -1 the unsigned value is 4294967295, remainder 21, letter V; signed,
    // it would give '@'.
    letters += char('A' + uint32_t(layout.Offsets[i]) % 26);
    letters += char('A' + layout.StoredSizes[i] % 26);
    return tempDir + letters + name;
}

// ---------------------------------------------------------------------------
// Entry matching, with the directory and offsets counted from the start and
// from the end of the file.
// ---------------------------------------------------------------------------

struct MatchCase {
    const char* Label;
    Entries Packed;
    const char* Request;
    int Expected;            // index of the entry found, -1 when none
};

// A request is cut down to its last component, but an entry's name is compared whole. That is why
// an entry stored with its folder cannot match, and why a request ending in a separator leaves
// nothing to look for. The entries named . and .. would match by name, yet must be refused, since
// they name folders and not files.
const MatchCase matchCases[] = {
    {"last component, case ignored", {{"PIM2.PNG", "pim"}}, "grafica/pim2.png", 0},
    {"backslash also separates", {{"pim2.png", "pim"}}, "grafica\\pim2.png", 0},
    {"an entry named with its folder never matches", {{"grafica/pim2.png", "f"}}, "grafica/pim2.png", -1},
    {"folder entry passed over for a later bare one",
     {{"grafica/pim2.png", "f"}, {"pim2.png", "bare"}}, "grafica/pim2.png", 1},
    {"the first of two equal names wins", {{"m1.png", "first"}, {"M1.PNG", "second"}}, "grafica/m1.png", 0},
    {"a later entry is found", {{"m1.png", "one"}, {"m2.png", "two"}, {"m3.png", "three"}}, "m3.png", 2},
    {"a path ending in / never matches", {{"pim2.png", "pim"}}, "grafica/", -1},
    {"a path ending in \\ never matches", {{"pim2.png", "pim"}}, "grafica\\", -1},
    {"no such entry", {{"m1.png", "one"}}, "grafica/m9.png", -1},
    {"a longer name is not a match", {{"pim2.png.bak", "x"}}, "pim2.png", -1},
    {"a shorter name is not a match", {{"pim2", "x"}}, "pim2.png", -1},
    {"an empty entry unpacks to an empty file", {{"empty.png", ""}}, "grafica/empty.png", 0},
    {"an entry named .. is never written", {{"..", "up"}}, "grafica/..", -1},
    {"an entry named . is never written", {{".", "here"}}, ".", -1},
    {"an empty directory", {}, "grafica/pim2.png", -1},
};

// Runs the whole table twice, once for each way of counting offsets, because the result must not
// depend on how the container was written.
TEST_F(LocateTest, FindsTheFirstEntryWhoseNameIsTheLastComponent) {
    for (bool fromEnd : {false, true}) {
        for (const MatchCase& c : matchCases) {
            SCOPED_TRACE(std::string(c.Label) + (fromEnd ? " (offsets from the end)" : ""));
            HeadlessClearOutput();
            cw::ContainerOptions options;
            options.OffsetsFromEnd = fromEnd;
            // Three bytes of padding move the first entry away from offset 0, so a reader that
            // ignored the stored offset would unpack the wrong bytes.
            options.Padding = 3;
            cw::ContainerLayout layout;
            Pack("GP2X_PLV.sbx", c.Packed, options, &layout);
            // Makes sure that the packer really wrote negative offsets; otherwise the second pass
            // would just repeat the first.
            if (fromEnd) {
                ASSERT_LT(layout.Directory, 0);
                for (int32_t e : layout.Offsets) ASSERT_LT(e, 0);
            }
            UseContainer();

            // The out text starts as "previous", so a miss that left it alone would differ from
            // one that emptied it. Here a miss must empty it.
            Lookup got = Locate(c.Request, "previous");
            if (c.Expected < 0) {
                EXPECT_EQ(got.Result, 0);
                EXPECT_EQ(got.Out, "");
                // Searches for the message instead of comparing the whole output, because the
                // lines of the case search before it differ with the form of the request.
                EXPECT_NE(Output().find(std::string("can't open(3): ") + c.Request + "\n"), std::string::npos)
                    << Output();
                EXPECT_EQ(TempFiles(), std::vector<std::string>{});
                // A missing entry is no reason to give up the container: the record stays in use
                // for later lookups.
                EXPECT_EQ(MediaContainers[0].InUse, 1);
            } else {
                const cw::PackedEntry& e = c.Packed[size_t(c.Expected)];
                std::string want = TempNameFor(TempDir, layout, size_t(c.Expected), e.Name);
                EXPECT_EQ(got.Result, 1);
                EXPECT_EQ(got.Out, want);
                EXPECT_STREQ(MediaContainers[0].LastTempFile, want.c_str());
                // The optional must hold a value, so for the empty entry an existing file of zero
                // bytes passes and a missing file does not.
                EXPECT_EQ(ReadFileBytes(got.Out), std::optional<std::string>(e.Content));
                EXPECT_EQ(Output().find("can't"), std::string::npos) << Output();
            }
            DeleteMediaTempFiles();
        }
    }
}

// The sign of D decides how every E is counted.
struct SignCase {
    const char* Label;
    bool FromEnd;
    bool FlipOffset;   // store E the other way round from D
};

const SignCase signCases[] = {
    {"D from the start, E from the start", false, false},
    {"D from the end, E from the end", true, false},
    {"D from the start, E from the end", false, true},
    {"D from the end, E from the start", true, true},
};

// Packs twice when the offset is flipped: the first pass is there to learn the layout, the second
// writes the altered offset. With D and E counted in different ways the entry's position makes no
// sense, and the lookup must report a miss and not guess the direction from E.
TEST_F(LocateTest, TheSignOfTheDirectoryOffsetDecidesForEveryEntry) {
    for (const SignCase& c : signCases) {
        SCOPED_TRACE(c.Label);
        HeadlessClearOutput();
        cw::ContainerOptions options;
        options.OffsetsFromEnd = c.FromEnd;
        options.Padding = 40;
        cw::ContainerLayout layout;
        Entries entries = {{"pim2.png", "content of pim"}};
        cw::PackContainer(entries, options, &layout);
        if (c.FlipOffset) {
            // The same position, written counted the other way.
            int32_t e = layout.Offsets[0];
            // Adding or subtracting the file size changes the direction of counting without moving
            // the entry. In a file of 100 bytes, 40 from the start becomes -60, and -60 becomes 40
            // again.
            entries[0].Offset = int32_t(c.FromEnd ? e + int32_t(layout.FileSize) : e - int32_t(layout.FileSize));
        }
        Pack("GP2X_PLV.sbx", entries, options);
        UseContainer();
        Lookup got = Locate("pim2.png");
        // The flipped entry is named correctly, so the miss comes from its offset alone. The
        // container itself opened, hence message 3.
        if (c.FlipOffset) {
            EXPECT_EQ(got.Result, 0);
            EXPECT_NE(Output().find("can't open(3): pim2.png\n"), std::string::npos);
        } else {
            EXPECT_EQ(got.Result, 1);
            EXPECT_EQ(ReadFileBytes(got.Out), std::optional<std::string>("content of pim"));
        }
        DeleteMediaTempFiles();
    }
}

// ---------------------------------------------------------------------------
// Temporary file names
// ---------------------------------------------------------------------------

// Content that LZO1X-1 packs into exactly streamSize bytes.
std::string ContentPackingTo(size_t streamSize) {
    // Grows pseudo-random content byte by byte until its packed size is exactly right. Such bytes
    // hardly compress, so the packed size stays close to the content's length. If the size steps
    // over the target, the next seed gives other content; when all 49 seeds fail the result is
    // empty.
    for (unsigned seed = 1; seed < 50; seed++) {
        uint32_t x = seed;
        std::string content;
        for (size_t n = 0; n < streamSize + 64; n++) {
            // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The top byte
            // is used because the low bits of such a generator repeat after short periods.
            x = x * 1664525u + 1013904223u;
            content.push_back(char(x >> 24));
            // Packing at every length would be slow, so it starts near the target: for 4996 bytes
            // the first attempt is at a content length of 4933, and the last at 5060.
            if (content.size() + 64 > streamSize &&
                cw::CompressLzo1x1(content).size() == streamSize)
                return content;
        }
    }
    return "";
}

TEST_F(LocateTest, TemporaryNameTakesLettersFromOffsetAndStoredSize) {
    // "pim2.png" at E = 1000 with S = 5000: remainders 12 and 8, letters M and I.
    std::string content = ContentPackingTo(5000 - 4);
    // An empty string means that no seed hit the size; the letters expected below would then be
    // meaningless.
    ASSERT_FALSE(content.empty());

    struct Case {
        const char* Label;
        bool FromEnd;
        const char* Name;
    };
    // From the end the file is 1000 + 5000 + 18 (directory) + 7 = 6025 bytes,
    // so E = -5025, 4294962271 as unsigned: remainder 15, letter P.
    const Case cases[] = {
        {"from the start", false, "sbxMIpim2.png"},
        {"from the end, E taken as unsigned", true, "sbxPIpim2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        cw::ContainerOptions options;
        options.Padding = 1000;
        options.OffsetsFromEnd = c.FromEnd;
        cw::ContainerLayout layout;
        Pack("GP2X_PLV.sbx", {{"pim2.png", content}}, options, &layout);
        // The stored size counts four bytes more than the LZO stream, so a stream of 4996 bytes
        // gives 5000. Both this and the offset are checked first, because the expected names are
        // worked out from them by hand.
        ASSERT_EQ(layout.StoredSizes[0], 5000u);
        ASSERT_EQ(layout.Offsets[0], c.FromEnd ? -5025 : 1000);
        UseContainer();

        Lookup got = Locate("grafica/pim2.png");
        EXPECT_EQ(got.Result, 1);
        EXPECT_EQ(got.Out, TempDir + c.Name);
        // The loop never deletes files itself. One file in the second round shows that the first
        // round's file went when the container was named again or looked up.
        EXPECT_EQ(TempFiles(), std::vector<std::string>{c.Name});
        EXPECT_EQ(ReadFileBytes(got.Out), std::optional<std::string>(content));
    }
}

TEST_F(LocateTest, TemporaryNameKeepsTheEntrysOwnSpelling) {
    cw::ContainerLayout layout;
    Pack("GP2X_PLV.sbx", {{"Pim2.PNG", "pim"}}, {}, &layout);
    UseContainer();
    Lookup got = Locate("grafica/pim2.png");
    ASSERT_EQ(got.Result, 1);
    EXPECT_EQ(got.Out, TempNameFor(TempDir, layout, 0, "Pim2.PNG"));
    // The entry's name is eight characters long. Matching ignores case, but the file takes its
    // name from the container and not from the request.
    EXPECT_EQ(got.Out.substr(got.Out.size() - 8), "Pim2.PNG");
}

// ---------------------------------------------------------------------------
// Lookup order
// ---------------------------------------------------------------------------

TEST_F(LocateTest, PlainFileIsTakenAndTheContainerIsNotOpened) {
    MakeFolder("grafica");
    WriteFileBytes("grafica/pim2.png", "plain");
    // The named container does not exist: opening it would print
    // "can't open(1)" and give it up.
    UseContainer("missing.sbx");

    Lookup got = Locate("grafica/pim2.png");
    EXPECT_EQ(got.Result, 1);
    EXPECT_EQ(got.Out, "grafica/pim2.png");
    // The plain file has the exact spelling asked for, so not even the case search runs.
    EXPECT_EQ(Output(), "");
    EXPECT_EQ(MediaContainers[0].InUse, 1);
    EXPECT_EQ(TempFiles(), std::vector<std::string>{});
}

TEST_F(LocateTest, PlainFileBeatsAnEntryOfTheSameName) {
    MakeFolder("grafica");
    // The spelling differs from the request, which on a case-sensitive file system makes the first
    // open fail and the search through the folder begin.
    WriteFileBytes("grafica/PIM2.png", "plain");
    Pack("GP2X_PLV.sbx", {{"pim2.png", "packed"}});
    UseContainer();

    Lookup got = Locate("grafica/pim2.png");
    EXPECT_EQ(got.Result, 1);
    // The path as the caller gave it, although another spelling was opened.
    EXPECT_EQ(got.Out, "grafica/pim2.png");
    // These are the lines of the case search alone: the failed open, the warning for a path with a
    // folder in it, and the spelling that worked. A lookup in the container would have left a
    // temporary file as well.
    EXPECT_EQ(Output(),
              "fopen(\"grafica/pim2.png\", \"rb\") failed. Mode is rb\n"
              "internal error: relative pathname and non-matching case sensitivity\n"
              "can open(\"grafica/PIM2.png\", \"rb\");\n");
    EXPECT_EQ(TempFiles(), std::vector<std::string>{});
}

TEST_F(LocateTest, PictureOnlyInTheContainerIsAnnouncedByTheCaseSearch) {
    cw::ContainerLayout layout;
    Pack("GP2X_PLV.sbx", {{"pim2.png", "packed"}}, {}, &layout);
    UseContainer();

    Lookup got = Locate("grafica/pim2.png");
    EXPECT_EQ(got.Result, 1);
    EXPECT_EQ(got.Out, TempNameFor(TempDir, layout, 0, "pim2.png"));
    // Unpacking from the container prints nothing of its own. The complaints about the missing
    // folder therefore do not mean that the lookup failed.
    EXPECT_EQ(Output(), MissingFolderLines("grafica", "pim2.png"));
}

TEST_F(LocateTest, ContainerNameIsOpenedWithoutRegardToCase) {
    Pack("GP2X_PLV.sbx", {{"pim2.png", "packed"}});
    UseContainer("gp2x_plv.SBX");

    Lookup got = Locate("grafica/pim2.png");
    EXPECT_EQ(got.Result, 1);
    EXPECT_EQ(ReadFileBytes(got.Out), std::optional<std::string>("packed"));
    // The order of the lines shows the order of the work: first the search for the plain picture,
    // then the same kind of search for the container's own name.
    EXPECT_EQ(Output(), MissingFolderLines("grafica", "pim2.png") +
                            "fopen(\"gp2x_plv.SBX\", \"rb\") failed. Mode is rb\n"
                            "can open(\"GP2X_PLV.sbx\", \"rb\");\n");
}

TEST_F(LocateTest, EmptyPathAnswersNothingWithoutAMessage) {
    Pack("GP2X_PLV.sbx", {{"pim2.png", "packed"}});
    UseContainer();
    // The out text is emptied although no message is printed, so a caller cannot mistake the old
    // path for an answer.
    Lookup got = Locate("", "previous");
    EXPECT_EQ(got.Result, 0);
    EXPECT_EQ(got.Out, "");
    EXPECT_EQ(Output(), "");
}

// ---------------------------------------------------------------------------
// One temporary file at a time
// ---------------------------------------------------------------------------

struct SecondCase {
    const char* Label;
    const char* Request;
    int Result;
};

// Covers hits and misses, inside and outside the container, because the old file must go before
// the outcome of the new lookup is known.
const SecondCase secondCases[] = {
    {"a plain file", "plain.png", 1},
    {"another entry", "grafica/m1.png", 1},
    {"the same entry again", "grafica/pim2.png", 1},
    {"a missing file", "grafica/none.png", 0},
    {"the empty path", "", 0},
};

TEST_F(LocateTest, EachLookupDeletesThePreviousTemporaryFile) {
    WriteFileBytes("plain.png", "plain");
    Pack("GP2X_PLV.sbx", {{"pim2.png", "pim"}, {"m1.png", "miss one"}});
    for (const SecondCase& c : secondCases) {
        SCOPED_TRACE(c.Label);
        // Every round names the container anew and unpacks pim2.png first, so there is a temporary
        // file for the second lookup to delete.
        UseContainer();
        Lookup first = Locate("grafica/pim2.png");
        ASSERT_EQ(first.Result, 1);
        ASSERT_TRUE(Exists(first.Out));

        Lookup second = Locate(c.Request);
        EXPECT_EQ(second.Result, c.Result);
        std::vector<std::string> left = TempFiles();
        // rfind from position 0 tests whether the path starts with the temporary folder. That
        // tells an unpacked entry from a plain file, which also answers 1 but creates no temporary
        // file.
        if (second.Result == 1 && second.Out.rfind(TempDir, 0) == 0) {
            // Only the second one's file is left.
            EXPECT_EQ(left, std::vector<std::string>{second.Out.substr(TempDir.size())});
            EXPECT_STREQ(MediaContainers[0].LastTempFile, second.Out.c_str());
        } else {
            EXPECT_EQ(left, std::vector<std::string>{});
            EXPECT_STREQ(MediaContainers[0].LastTempFile, "");
        }
        DeleteMediaTempFiles();
    }
}

TEST_F(LocateTest, UseMediaContainerAndShutdownDeleteTheTemporaryFiles) {
    Pack("GP2X_PLV.sbx", {{"pim2.png", "pim"}});
    UseContainer();
    ASSERT_EQ(Locate("pim2.png").Result, 1);
    ASSERT_EQ(TempFiles().size(), 1u);
    // Naming the very same container again still drops the file unpacked from it.
    UseMediaContainer("GP2X_PLV.sbx", "");
    EXPECT_EQ(TempFiles(), std::vector<std::string>{});
    EXPECT_STREQ(MediaContainers[0].LastTempFile, "");

    // Both records' files go at the end of the program.
    ASSERT_EQ(Locate("pim2.png").Result, 1);
    // The second container has no name here, so its record is given a file by hand. The file must
    // really exist, or its deletion would prove nothing.
    WriteFileBytes(TempDir + "second", "x");
    snprintf(MediaContainers[1].LastTempFile, sizeof MediaContainers[1].LastTempFile, "%s",
             (TempDir + "second").c_str());
    DeleteMediaTempFiles();
    EXPECT_EQ(TempFiles(), std::vector<std::string>{});
    EXPECT_STREQ(MediaContainers[0].LastTempFile, "");
    EXPECT_STREQ(MediaContainers[1].LastTempFile, "");
}

TEST_F(LocateTest, UseMediaContainerFillsBothRecords) {
    // Both flags are cleared first, so the ones found below can come from the call alone.
    MediaContainers[0].InUse = 0;
    MediaContainers[1].InUse = 0;
    UseMediaContainer("GP2X_PLV.sbx", "other.sbx");
    EXPECT_EQ(MediaContainers[0].InUse, 1);
    EXPECT_STREQ(MediaContainers[0].FileName, "GP2X_PLV.sbx");
    EXPECT_EQ(MediaContainers[1].InUse, 1);
    EXPECT_STREQ(MediaContainers[1].FileName, "other.sbx");

    // An empty name still marks the record as in use. A lookup then reports message 2, for a
    // missing name, and not message 0, for a record not in use.
    UseMediaContainer("", "");
    EXPECT_EQ(MediaContainers[0].InUse, 1);
    EXPECT_STREQ(MediaContainers[0].FileName, "");
    EXPECT_STREQ(MediaContainers[1].FileName, "");
}

TEST_F(LocateTest, ContainerNameThatDoesNotFitTheRecordIsNotCut) {
    // Cut to 1023 bytes it would name another file.
    std::string longName(1100, 'a');
    UseMediaContainer(longName.c_str(), "");
    // The record ends up with an empty name, the same as if no container had been given. A name of
    // 1023 bytes plus its terminating zero is the longest that still fits.
    EXPECT_STREQ(MediaContainers[0].FileName, "");
    std::string fits(1023, 'b');
    UseMediaContainer(fits.c_str(), "");
    EXPECT_EQ(std::string(MediaContainers[0].FileName), fits);
}

// ---------------------------------------------------------------------------
// Messages and the container's state
// ---------------------------------------------------------------------------

struct MessageCase {
    const char* Label;
    bool CallUse;             // UseMediaContainer before the lookup
    const char* Container;    // the name given to it
    const char* FileBytes;    // what lies in "GP2X_PLV.sbx" (nullptr: no file)
    // The length is kept apart because the bytes contain zeros: taken as a C string, the files
    // that begin with \0 would count as empty.
    size_t FileLength;
    std::string Expected;     // output after the case search for the picture
    int InUseAfter;
};

// The digit tells how far the lookup came: 0 for a record not in use, 2 for one without a name, 1
// for a container that cannot be opened, 3 for one that was opened but yields no entry. A wrong
// tag gives up the container without a message. Of all these outcomes, message 3 alone leaves the
// record in use.
const MessageCase messageCases[] = {
    {"no container in use", false, "", nullptr, 0, "can't open(0): grafica/x.png\n", 0},
    {"no container name", true, "", nullptr, 0, "can't open(2): grafica/x.png\n", 0},
    {"container missing", true, "GP2X_PLV.sbx", nullptr, 0,
     "fopen(\"GP2X_PLV.sbx\", \"rb\") failed. Mode is rb\n"
     "fopen_case - bailing out\n"
     "can't open(1): grafica/x.png\n",
     0},
    {"container in a missing folder", true, "media/GP2X_PLV.sbx", nullptr, 0,
     "fopen(\"media/GP2X_PLV.sbx\", \"rb\") failed. Mode is rb\n"
     "internal error: relative pathname and non-matching case sensitivity\n"
     "cannot read directory media - watch case sensitivity for directory names!\n"
     "fopen_case - bailing out\n"
     "can't open(1): grafica/x.png\n",
     0},
    {"file shorter than the trailer", true, "GP2X_PLV.sbx", "sbX\0\0", 5, "can't open(3): grafica/x.png\n", 1},
    {"empty file", true, "GP2X_PLV.sbx", "", 0, "can't open(3): grafica/x.png\n", 1},
    {"wrong tag", true, "GP2X_PLV.sbx", "\0sbx\0\0\0\0", 8, "", 0},
    {"tag of another case", true, "GP2X_PLV.sbx", "\0SBX\0\0\0\0", 8, "", 0},
    {"right tag, empty directory", true, "GP2X_PLV.sbx", "\0sbX\0\0\0\0", 8, "can't open(3): grafica/x.png\n", 1},
};

TEST_F(LocateTest, EachFailureHasItsMessageAndItsEffectOnTheRecord) {
    for (const MessageCase& c : messageCases) {
        SCOPED_TRACE(c.Label);
        // Starts from a fresh record, since an earlier case may have given the container up or
        // left its name behind. The case without a call to UseMediaContainer depends on this.
        MediaContainers[0] = MediaContainerState{};
        // Removes the file of the previous case, so that cases with no file really find none.
        remove("GP2X_PLV.sbx");
        if (c.FileBytes) WriteFileBytes("GP2X_PLV.sbx", std::string(c.FileBytes, c.FileLength));
        if (c.CallUse) UseContainer(c.Container);
        HeadlessClearOutput();

        Lookup got = Locate("grafica/x.png", "previous");
        EXPECT_EQ(got.Result, 0);
        EXPECT_EQ(Output(), MissingFolderLines("grafica", "x.png") + c.Expected);
        EXPECT_EQ(MediaContainers[0].InUse, c.InUseAfter);
        // The out text is emptied where the lookup gets as far as message 3. The other failures
        // stop earlier and leave the caller's text as it was, so callers have to go by the result.
        bool cleared = c.Expected.find("can't open(3)") != std::string::npos;
        EXPECT_EQ(got.Out, cleared ? "" : "previous");
        EXPECT_EQ(TempFiles(), std::vector<std::string>{});
    }
}

TEST_F(LocateTest, ContainerGivenUpIsNotSearchedAgain) {
    // The tag differs from the right one, sbX, in the case of a single letter, which is enough for
    // the container to be refused.
    Pack("GP2X_PLV.sbx", {{"pim2.png", "pim"}}, {.Tag = "sbx"});
    UseContainer();
    Lookup first = Locate("pim2.png", "kept");
    EXPECT_EQ(first.Result, 0);
    EXPECT_EQ(first.Out, "kept");
    // The case search for the picture accounts for all of this output; refusing the container adds
    // no line.
    EXPECT_EQ(Output(), "fopen(\"pim2.png\", \"rb\") failed. Mode is rb\nfopen_case - bailing out\n");
    EXPECT_EQ(MediaContainers[0].InUse, 0);

    // Even with a good container in its place, only the short message follows.
    Pack("GP2X_PLV.sbx", {{"pim2.png", "pim"}});
    // Drops the output of the first lookup, so that the short message can be compared exactly.
    HeadlessClearOutput();
    EXPECT_EQ(Locate("pim2.png").Result, 0);
    EXPECT_EQ(Locate("grafica/m1.png").Result, 0);
    EXPECT_EQ(Output(),
              "fopen(\"pim2.png\", \"rb\") failed. Mode is rb\nfopen_case - bailing out\n"
              "can't open(0): pim2.png\n" +
                  MissingFolderLines("grafica", "m1.png") + "can't open(0): grafica/m1.png\n");

    // Named again, it is used again.
    UseContainer();
    // UseMediaContainer sets the record in use again, which is the way back after a container was
    // given up.
    EXPECT_EQ(Locate("pim2.png").Result, 1);
}

TEST_F(LocateTest, MissingEntryKeepsTheContainerInUse) {
    Pack("GP2X_PLV.sbx", {{"pim2.png", "pim"}});
    UseContainer();
    EXPECT_EQ(Locate("none.png").Result, 0);
    EXPECT_EQ(MediaContainers[0].InUse, 1);
    HeadlessClearOutput();
    // The hit after a miss shows that the container is still searched, and not just that its flag
    // is set.
    Lookup got = Locate("PIM2.png");
    EXPECT_EQ(got.Result, 1);
    EXPECT_EQ(ReadFileBytes(got.Out), std::optional<std::string>("pim"));
}

TEST_F(LocateTest, UnwritableTemporaryFileStillAnswersItsName) {
    cw::ContainerLayout layout;
    Pack("GP2X_PLV.sbx", {{"pim2.png", "pim"}}, {}, &layout);
    UseContainer();
    std::string noFolder = Dir + "/no-such-folder/";
    // Set after the container is named and before the lookup, because the lookup builds the path
    // from the folder in force at that moment.
    SetTempFolder(noFolder);

    Lookup got = Locate("pim2.png");
    std::string name = TempNameFor(noFolder, layout, 0, "pim2.png");
    // A result of 1 means that the entry was found, not that its file exists. A caller must be
    // ready for the returned path to fail to open.
    EXPECT_EQ(got.Result, 1);
    EXPECT_EQ(got.Out, name);
    // The name is recorded even though nothing was written.
    EXPECT_STREQ(MediaContainers[0].LastTempFile, name.c_str());
    EXPECT_EQ(Output(), "fopen(\"pim2.png\", \"rb\") failed. Mode is rb\nfopen_case - bailing out\n"
                        "can't write to file: " + name + "\n");
    EXPECT_FALSE(Exists(name));
    EXPECT_EQ(MediaContainers[0].InUse, 1);
}

TEST_F(LocateTest, ExistingTemporaryFileIsEmptiedFirst) {
    cw::ContainerLayout layout;
    Pack("GP2X_PLV.sbx", {{"pim2.png", "short"}}, {}, &layout);
    std::string name = TempNameFor(TempDir, layout, 0, "pim2.png");
    // The old file holds 100 bytes and the new content 5. If it were overwritten without being
    // emptied, 95 letters x would follow "short".
    WriteFileBytes(name, std::string(100, 'x'));
    UseContainer();
    Lookup got = Locate("pim2.png");
    ASSERT_EQ(got.Result, 1);
    EXPECT_EQ(ReadFileBytes(name), std::optional<std::string>("short"));
}

TEST_F(LocateTest, TemporaryNameTooLongForTheRecordCountsAsMissing) {
    Pack("GP2X_PLV.sbx", {{std::string(200, 'p'), "pim"}});
    UseContainer();
    // The folder has 902 characters, and the five letters and the entry's 200 bring the path to
    // 1107, more than the record can hold.
    SetTempFolder("/" + std::string(900, 'd') + "/");
    std::string request(200, 'p');
    Lookup got = Locate(request.c_str());
    // Unlike a file that cannot be written, this is a miss: the path could not be recorded whole,
    // and a later deletion needs the whole path.
    EXPECT_EQ(got.Result, 0);
    EXPECT_NE(Output().find("can't open(3): " + request + "\n"), std::string::npos);
    EXPECT_STREQ(MediaContainers[0].LastTempFile, "");
}

}  // namespace
