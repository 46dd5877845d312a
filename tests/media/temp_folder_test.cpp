// The desktop's private folder for the container's temporary files.
#include "media_fixture.h"

namespace {

class TempFolderTest : public MediaFixture {
protected:
    std::optional<std::string> OldTmpDir;

    void SetUp() override {
        MediaFixture::SetUp();
        if (const char* t = getenv("TMPDIR")) OldTmpDir = t;
    }
    void TearDown() override {
        RemovePrivateTempFolder();
        if (OldTmpDir) setenv("TMPDIR", OldTmpDir->c_str(), 1);
        else unsetenv("TMPDIR");
        MediaFixture::TearDown();
    }
};

TEST_F(TempFolderTest, PrivateFolderIsMadeUnderTmpdirAndRemovedWithItsContents) {
    struct Case {
        const char* Label;
        std::string TmpDir;   // "" unsets TMPDIR
        std::string Parent;
    };
    const Case cases[] = {
        {"TMPDIR", Dir, Dir + "/"},
        {"TMPDIR with a trailing slash", Dir + "/", Dir + "/"},
        {"TMPDIR unset", "", "/tmp/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        if (c.TmpDir.empty()) unsetenv("TMPDIR");
        else setenv("TMPDIR", c.TmpDir.c_str(), 1);

        CreatePrivateTempFolder();
        const std::string folder = TempFolder();
        ASSERT_EQ(folder.rfind(c.Parent, 0), 0u) << folder;
        ASSERT_GT(folder.size(), c.Parent.size() + 1);
        EXPECT_EQ(folder.back(), '/');
        EXPECT_EQ(folder.find('/', c.Parent.size()), folder.size() - 1) << "one level below";
        struct stat st;
        ASSERT_EQ(lstat(folder.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);

        // A lookup's file and anything else left there go with the folder.
        Pack("GP2X_PLV.sbx", {{"pim2.png", "pim"}});
        UseMediaContainer("GP2X_PLV.sbx", "");
        std::string out;
        ASSERT_EQ(LocateMediaFile(MediaContainers[0], "pim2.png", out), 1);
        EXPECT_EQ(out.rfind(folder, 0), 0u);
        EXPECT_TRUE(Exists(out));
        ASSERT_EQ(mkdir((folder + "left").c_str(), 0700), 0);
        WriteFileBytes(folder + "left/over", "x");
        ASSERT_EQ(symlink(Dir.c_str(), (folder + "link").c_str()), 0);

        RemovePrivateTempFolder();
        EXPECT_FALSE(Exists(folder));
        // The link was removed, not followed.
        EXPECT_TRUE(Exists(Dir + "/GP2X_PLV.sbx"));
        RemovePrivateTempFolder();   // again: nothing to do
        MediaContainers[0].LastTempFile[0] = '\0';
    }
}

TEST_F(TempFolderTest, EachProgramGetsItsOwnFolder) {
    setenv("TMPDIR", Dir.c_str(), 1);
    CreatePrivateTempFolder();
    std::string first = TempFolder();
    RemovePrivateTempFolder();
    CreatePrivateTempFolder();
    EXPECT_NE(TempFolder(), first);
    EXPECT_EQ(FolderNames(Dir).size(), 2u) << "temp/ and the new folder";
}

TEST_F(TempFolderTest, RemovingWithoutAPrivateFolderTouchesNothing) {
    WriteFileBytes(TempDir + "kept", "x");
    RemovePrivateTempFolder();
    RemovePrivateTempFolder();
    EXPECT_TRUE(Exists(TempDir + "kept"));
    EXPECT_EQ(TempFolder(), TempDir);
}

}  // namespace
