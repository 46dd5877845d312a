// The case-insensitive open: which file it opens and what it prints.
#include "media_fixture.h"

namespace {

// Checks an open that, when reading, falls back to another letter case of the last part of the
// path. The set-up makes a small tree of files whose spelling differs from what the tests ask for.
// Reads go through OpenAndRead, and both the content and the printed text are compared, since the
// messages are part of the behaviour. Output piles up over calls, so the table test clears it
// before each row.
class FopenCaseTest : public MediaFixture {
protected:
    void SetUp() override {
        MediaFixture::SetUp();
        MakeFolder("grafica");
        // The parent folder comes first, as this folder and the picture are both placed inside it.
        MakeFolder("grafica/sub");
        WriteFileBytes("grafica/PIM2.png", "pim");
        WriteFileBytes("PFONT.BPA", "font");
        WriteFileBytes("exact.txt", "exact");
        WriteFileBytes("caf\xc9.txt", "latin");
    }

    // Content of what fopen_case opened, or nullopt when it gave nothing.
    static std::optional<std::string> OpenAndRead(const std::string& path, const char* mode) {
        // No file and an empty file stay apart: the first gives nullopt, the second an empty
        // string.
        FILE* f = fopen_case(path.c_str(), mode);
        if (!f) return std::nullopt;
        std::string bytes;
        // An int, because as a char the byte 255 could be mistaken for EOF and cut the content
        // short.
        int c;
        while ((c = fgetc(f)) != EOF) bytes.push_back(char(c));
        fclose(f);
        return bytes;
    }
};

TEST_F(FopenCaseTest, ReadingOpensTheExactPathOrItsOtherSpelling) {
    struct Case {
        std::string Path;
        std::optional<std::string> Content;
        std::string Output;
    };
    // Built at run time because the test's folder is not known beforehand. This row shows that the
    // line about a relative pathname is printed for an absolute path as well.
    const std::string absolute = Dir + "/grafica/pim2.PNG";
    // An exact match prints nothing. Otherwise the first line reports the failure, and the last
    // names either the spelling that was opened or the bailing out. A slash anywhere in the path
    // adds the "internal error" line between them, even if the file is then found. Folders need
    // their own rows because on Linux fopen can open a folder for reading, so a successful fopen
    // alone does not prove that there is a file.
    const Case cases[] = {
        {"exact.txt", "exact", ""},
        {"grafica/PIM2.png", "pim", ""},
        {"PFont.bpa", "font",
         "fopen(\"PFont.bpa\", \"rb\") failed. Mode is rb\n"
         "can open(\"PFONT.BPA\", \"rb\");\n"},
        {"grafica/pim2.png", "pim",
         "fopen(\"grafica/pim2.png\", \"rb\") failed. Mode is rb\n"
         "internal error: relative pathname and non-matching case sensitivity\n"
         "can open(\"grafica/PIM2.png\", \"rb\");\n"},
        {absolute, "pim",
         "fopen(\"" + absolute + "\", \"rb\") failed. Mode is rb\n"
         "internal error: relative pathname and non-matching case sensitivity\n"
         "can open(\"" + Dir + "/grafica/PIM2.png\", \"rb\");\n"},
        {"none.png", std::nullopt,
         "fopen(\"none.png\", \"rb\") failed. Mode is rb\n"
         "fopen_case - bailing out\n"},
        {"grafica/none.png", std::nullopt,
         "fopen(\"grafica/none.png\", \"rb\") failed. Mode is rb\n"
         "internal error: relative pathname and non-matching case sensitivity\n"
         "fopen_case - bailing out\n"},
        // Letter case is ASCII only: byte 233 is not a lower-case 201.
        {"caf\xe9.txt", std::nullopt,
         "fopen(\"caf\xe9.txt\", \"rb\") failed. Mode is rb\n"
         "fopen_case - bailing out\n"},
        {"CAF\xc9.TXT", "latin",
         "fopen(\"CAF\xc9.TXT\", \"rb\") failed. Mode is rb\n"
         "can open(\"caf\xc9.txt\", \"rb\");\n"},
        // The folder itself must be spelt right.
        {"GRAFICA/PIM2.png", std::nullopt, MissingFolderLines("GRAFICA", "PIM2.png")},
        // A folder is not a file to read, under either spelling.
        {"grafica", std::nullopt,
         "fopen(\"grafica\", \"rb\") failed. Mode is rb\n"
         "fopen_case - bailing out\n"},
        {"grafica/SUB", std::nullopt,
         "fopen(\"grafica/SUB\", \"rb\") failed. Mode is rb\n"
         "internal error: relative pathname and non-matching case sensitivity\n"
         "fopen_case - bailing out\n"},
        {"grafica/", std::nullopt,
         "fopen(\"grafica/\", \"rb\") failed. Mode is rb\n"
         "internal error: relative pathname and non-matching case sensitivity\n"
         "fopen_case - bailing out\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        HeadlessClearOutput();
        EXPECT_EQ(OpenAndRead(c.Path, "rb"), c.Content);
        EXPECT_EQ(Output(), c.Output);
    }
}

TEST_F(FopenCaseTest, MessagesNameTheModeGiven) {
    // Mode "r" shows which parts of the text are fixed: the first line has "rb" inside the quotes
    // whatever was passed, and only "Mode is" and the second line carry the real mode.
    EXPECT_EQ(OpenAndRead("pfont.bpa", "r"), std::optional<std::string>("font"));
    EXPECT_EQ(Output(), "fopen(\"pfont.bpa\", \"rb\") failed. Mode is r\n"
                        "can open(\"PFONT.BPA\", \"r\");\n");
}

TEST_F(FopenCaseTest, WritingOpensTheExactPathOnly) {
    // Falling back to the other spelling here would overwrite PFONT.BPA. The test needs a file
    // system that tells upper from lower case, or both names would be one file.
    FILE* f = fopen_case("pfont.bpa", "wb");
    ASSERT_NE(f, nullptr);
    fputs("new", f);
    fclose(f);
    // A new file beside the other spelling, which is left alone.
    EXPECT_EQ(ReadFileBytes("pfont.bpa"), std::optional<std::string>("new"));
    EXPECT_EQ(ReadFileBytes("PFONT.BPA"), std::optional<std::string>("font"));
    // Writing does not create a missing folder, and this failure prints none of the messages that
    // a failed read does.
    EXPECT_EQ(fopen_case("nofolder/out.bin", "wb"), nullptr);
    EXPECT_EQ(Output(), "");
}

TEST_F(FopenCaseTest, NamesDifferingOnlyInCaseAreTriedInAFixedOrder) {
    // Now two files fit "Pim2.png" and neither is exact. Upper-case I (73) sorts before lower-case
    // i (105), so PIM2.png wins, whatever order the folder lists its files in.
    WriteFileBytes("grafica/pim2.PNG", "second spelling");
    // Byte order: "PIM2.png" < "pim2.PNG".
    EXPECT_EQ(OpenAndRead("grafica/Pim2.png", "rb"), std::optional<std::string>("pim"));
    EXPECT_NE(Output().find("can open(\"grafica/PIM2.png\", \"rb\");\n"), std::string::npos);
}

}  // namespace
