// The desktop's private folder for the container's temporary files, also
// under hostile surroundings: TMPDIR relative, missing, a file or read-only;
// names planted where a temporary file goes; folders that killed runs left.
#include <sys/wait.h>

#include <functional>
#include <optional>

#include "media_fixture.h"

namespace {

// Points TMPDIR at various places, calls CreatePrivateTempFolder and checks the folder that
// TempFolder() then names, the files that container lookups put there, and what removal leaves
// behind. The environment, the current temporary folder and MediaContainers are shared by the
// whole process, so each test starts from the base fixture's temp/ folder and TearDown puts TMPDIR
// back. Creation also clears away folders of dead processes, which the last test covers by
// planting candidates before it creates its own.
class TempFolderTest : public MediaFixture {
protected:
    // Empty means that TMPDIR was not set at all, which TearDown must restore differently from an
    // empty value.
    std::optional<std::string> OldTmpDir;

    void SetUp() override {
        MediaFixture::SetUp();
        // The text is copied because a later setenv may invalidate the pointer from getenv.
        if (const char* t = getenv("TMPDIR")) OldTmpDir = t;
    }
    void TearDown() override {
        // Also catches a folder left by a test that stopped early at an ASSERT; without a private
        // folder the call does nothing. It runs before the base class gives up the scratch folder
        // that may contain it.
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
    // With and without the trailing slash the expected parent is the same, so a doubled slash in
    // the result would fail the checks below.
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
        // rfind with position 0 can match only at the start, so this is a prefix test.
        ASSERT_EQ(folder.rfind(c.Parent, 0), 0u) << folder;
        ASSERT_GT(folder.size(), c.Parent.size() + 1);
        EXPECT_EQ(folder.back(), '/');
        // The first slash after the parent must be the closing one; for a parent "/tmp/",
        // "/tmp/a/" passes and "/tmp/a/b/" does not.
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
        // A non-empty subfolder forces removal to recurse, and the link leads to Dir, where
        // following it would delete the container checked below.
        ASSERT_EQ(mkdir((folder + "left").c_str(), 0700), 0);
        WriteFileBytes(folder + "left/over", "x");
        ASSERT_EQ(symlink(Dir.c_str(), (folder + "link").c_str()), 0);

        RemovePrivateTempFolder();
        EXPECT_FALSE(Exists(folder));
        // The link was removed, not followed.
        EXPECT_TRUE(Exists(Dir + "/GP2X_PLV.sbx"));
        RemovePrivateTempFolder();   // again: nothing to do
        // The file went with its folder, so the state must not carry its name into the next case.
        MediaContainers[0].LastTempFile[0] = '\0';
    }
}

// Two creations in one process must already give different names, so the name cannot depend on the
// process id alone.
TEST_F(TempFolderTest, EachProgramGetsItsOwnFolder) {
    setenv("TMPDIR", Dir.c_str(), 1);
    CreatePrivateTempFolder();
    std::string first = TempFolder();
    RemovePrivateTempFolder();
    CreatePrivateTempFolder();
    EXPECT_NE(TempFolder(), first);
    // A count of two also shows that the first private folder is gone.
    EXPECT_EQ(FolderNames(Dir).size(), 2u) << "temp/ and the new folder";
}

// TempFolder() here is the one SetUp passed to SetTempFolder. Removal must tell it from a folder
// made by CreatePrivateTempFolder and leave both file and setting alone.
TEST_F(TempFolderTest, RemovingWithoutAPrivateFolderTouchesNothing) {
    WriteFileBytes(TempDir + "kept", "x");
    RemovePrivateTempFolder();
    RemovePrivateTempFolder();
    EXPECT_TRUE(Exists(TempDir + "kept"));
    EXPECT_EQ(TempFolder(), TempDir);
}

// CreatePrivateTempFolder with TMPDIR set; what it wrote on standard error.
std::string CreateWithTmpDir(const std::string& tmpdir) {
    setenv("TMPDIR", tmpdir.c_str(), 1);
    // Capture starts after setenv and ends right after creation, so the result holds only what
    // creation wrote.
    testing::internal::CaptureStderr();
    CreatePrivateTempFolder();
    return testing::internal::GetCapturedStderr();
}

// A process id that no process has any more.
pid_t DeadPid() {
    pid_t child = fork();
    // _exit skips exit handlers and buffer flushing, so the child does not repeat work or output
    // inherited from the test program.
    if (child == 0) _exit(0);
    int status = 0;
    // Until it is waited for, an ended child still occupies its id as a zombie and would not count
    // as gone.
    waitpid(child, &status, 0);
    return child;
}

TEST_F(TempFolderTest, ARelativeTmpdirIsTakenFromTheFolderTheProgramStartedIn) {
    MakeFolder("relative");
    EXPECT_EQ(CreateWithTmpDir("relative"), "");
    const std::string folder = TempFolder();
    ASSERT_EQ(folder.rfind(Dir + "/relative/plv-", 0), 0u) << folder;
    // Still the same folder after the program has moved on.
    ASSERT_EQ(chdir("/"), 0);
    Pack(Dir + "/GP2X_PLV.sbx", {{"pim2.png", "pim"}});
    UseMediaContainer(Dir + "/GP2X_PLV.sbx", "");
    Lookup found = Locate("pim2.png");
    EXPECT_EQ(found.Result, 1);
    EXPECT_EQ(found.Out.rfind(folder, 0), 0u);
    EXPECT_EQ(ReadFileBytes(found.Out), std::optional<std::string>("pim"));
    // Back to the directory that the fixture promises for the length of the test.
    ASSERT_EQ(chdir(Dir.c_str()), 0);
}

TEST_F(TempFolderTest, WithoutAFolderContainerEntriesCountAsMissingAndPlainFilesStillLoad) {
    WriteFileBytes("a-file", "x");
    struct Case {
        const char* Label;
        std::string TmpDir;
    };
    // Three ways for creation to fail. /proc serves for the read-only case because permission bits
    // on an ordinary folder would not stop root.
    const Case cases[] = {
        {"missing", Dir + "/missing"},
        {"a regular file", Dir + "/a-file"},
        {"read-only (a folder of /proc)", "/proc/self"},
    };
    Pack("GP2X_PLV.sbx", {{"pim2.png", "pim"}});
    WriteFileBytes("plain.png", "plain");
    // Taken after the test's own files are written, so any later difference is a stray file.
    const std::vector<std::string> before = FolderNames(Dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        const std::string err = CreateWithTmpDir(c.TmpDir);
        // One line, naming the folder.
        EXPECT_EQ(err.find("plv: cannot make a private folder for temporary files in " + c.TmpDir), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(TempFolder(), "");

        UseMediaContainer("GP2X_PLV.sbx", "");
        // Drops earlier messages, so Output() below holds only what the lookup printed.
        HeadlessClearOutput();
        Lookup entry = Locate("pim2.png");
        EXPECT_EQ(entry.Result, 0);
        EXPECT_EQ(entry.Out, "");
        EXPECT_NE(Output().find("can't open(3): pim2.png\n"), std::string::npos) << Output();
        // A plain file needs no temporary copy, so the lookup works without a folder.
        EXPECT_EQ(Locate("plain.png").Result, 1);
        EXPECT_EQ(FolderNames(Dir), before) << "nothing written anywhere";
        EXPECT_EQ(FolderNames("/mnt/sd").size(), 0u);
        RemovePrivateTempFolder();
    }
}

TEST_F(TempFolderTest, ANamePlantedWhereATemporaryFileGoesIsReplacedNotFollowed) {
    ASSERT_EQ(CreateWithTmpDir(Dir), "");
    Pack("GP2X_PLV.sbx", {{"pim2.png", "picture bytes"}});
    UseMediaContainer("GP2X_PLV.sbx", "");
    // The first lookup only reveals the name; deleting its file frees that name for planting. The
    // test depends on later lookups choosing the same name, which the loop asserts.
    const std::string name = Locate("pim2.png").Out;
    ASSERT_FALSE(name.empty());
    DeleteMediaTempFiles();

    WriteFileBytes("victim", "keep me");
    struct Case {
        const char* Label;
        std::function<void()> Plant;
    };
    // Writing through the first link would overwrite victim, and through the second would create
    // "created". The old file has 22 bytes against 13 new ones, so writing over it without
    // truncation would leave a tail of 9.
    const Case cases[] = {
        {"link to a file elsewhere", [&] { ASSERT_EQ(symlink((Dir + "/victim").c_str(), name.c_str()), 0); }},
        {"dangling link", [&] { ASSERT_EQ(symlink((Dir + "/created").c_str(), name.c_str()), 0); }},
        {"a file of that name", [&] { WriteFileBytes(name, "old and longer content"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        c.Plant();
        ASSERT_EQ(Locate("pim2.png").Out, name);
        struct stat st;
        // lstat examines the name itself, so a surviving link would show up as a link and not as a
        // regular file.
        ASSERT_EQ(lstat(name.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(ReadFileBytes(name), std::optional<std::string>("picture bytes"));
        EXPECT_EQ(ReadFileBytes("victim"), std::optional<std::string>("keep me"));
        EXPECT_FALSE(Exists(Dir + "/created"));
        // Frees the name again; symlink fails when its target name already exists.
        DeleteMediaTempFiles();
    }
}

TEST_F(TempFolderTest, FoldersOfKilledRunsAreRemovedAndNothingElse) {
    const std::string dead = std::to_string(DeadPid());
    const std::string self = std::to_string(getpid());
    MakeFolder("outside");
    WriteFileBytes("outside/file", "outside");
    struct Case {
        std::string Name;
        std::function<void(const std::string&)> Make;
        bool Removed;
    };
    // The file makes the folder non-empty, and the link would lead a careless recursive removal
    // into outside/, whose file is checked at the end.
    auto folder = [&](const std::string& path) {
        MakeFolder(path);
        WriteFileBytes(path + "/sbxAApim2.png", "left");
        ASSERT_EQ(symlink((Dir + "/outside").c_str(), (path + "/link").c_str()), 0);
    };
    auto file = [&](const std::string& path) { WriteFileBytes(path, "x"); };
    auto link = [&](const std::string& path) { ASSERT_EQ(symlink((Dir + "/outside").c_str(), path.c_str()), 0); };
    // Giving a folder to another user needs root rights, so the assertion fails when the test runs
    // without them.
    auto otherUser = [&](const std::string& path) {
        folder(path);
        ASSERT_EQ(lchown(path.c_str(), 65534, 65534), 0);
    };
    // A folder goes only if it is a real one, belongs to us, and is named "plv-", a dead process
    // id, "-" and exactly six characters. The five- and seven-character names each miss that by
    // one.
    const Case cases[] = {
        {"plv-" + dead + "-a1B2c3", folder, true},
        {"plv-" + self + "-a1B2c3", folder, false},       // this process
        {"plv-1-a1B2c3", folder, false},                  // a process that runs
        {"plv-" + dead + "-a1B2c", folder, false},        // not our pattern
        {"plv-" + dead + "-a1B2c3x", folder, false},
        {"plv-x" + dead + "-a1B2c3", folder, false},
        {"plv-fuzz-a1B2c3", folder, false},
        {"plv-" + dead + "-d4E5f6", file, false},         // not a folder
        {"plv-" + dead + "-g7H8i9", link, false},         // a link is never followed
        {"plv-" + dead + "-j0K1l2", otherUser, false},
    };
    for (const Case& c : cases) c.Make(Dir + "/" + c.Name);

    // The candidates must exist by now, because creation does the clearing. The empty message
    // shows that those left in place are passed over silently.
    ASSERT_EQ(CreateWithTmpDir(Dir), "");
    for (const Case& c : cases) EXPECT_EQ(Exists(Dir + "/" + c.Name), !c.Removed) << c.Name;
    EXPECT_EQ(ReadFileBytes("outside/file"), std::optional<std::string>("outside"));
    // Our own new folder carries this process's id.
    EXPECT_EQ(TempFolder().rfind(Dir + "/plv-" + self + "-", 0), 0u) << TempFolder();
}

}  // namespace
