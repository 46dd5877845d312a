// setup_test.cpp - start-up of the game: the command line, the runtime's
// settings, the resources GameMain loads, and the end of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/files.h"
#include "support/game_driver.h"

namespace {

using namespace plv_test;

// Checks how the game starts and ends, partly by direct calls but mostly by running it through
// RunGame. The callback given to RunGame sees the game's frames, reads globals, sprites and
// pixels, queues button presses, and may throw StopPlaying to break off the run. Checks inside a
// callback count only if the expected frame is reached, so each test also looks at Stopped or
// Ended afterwards. Tests that play to the end let the game quit by itself.
TEST(CommandLine, EachWordIsFollowedByOneBlank) {
    struct Case {
        std::vector<std::string> Words;
        const char* Expected;
    };
    // The blank follows the last word too, and an empty word still gets its own: "plv" and "" give
    // "plv" with two blanks. With no words there is no blank at all.
    const Case cases[] = {
        {{"./plv"}, "./plv "},
        {{}, ""},
        {{"plv", "-x", "two words"}, "plv -x two words "},
        {{"plv", ""}, "plv  "},
    };
    for (const Case& c : cases) {
        InitGlobals();
        // The argument vector needs writable characters, which the const table cannot give. The
        // pointers lead into this copy, so it must not grow or go away before BuildCommandLine has
        // returned.
        std::vector<std::string> storage = c.Words;
        std::vector<char*> argv;
        for (std::string& w : storage) argv.push_back(w.data());
        BuildCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(CommandLine.Bytes, c.Expected);
    }
}

TEST(Settings, GameSetupAndApplyScreenSettingsWriteTheConsoleSettings) {
    // The pointer to member lets one table serve both for spoiling the settings and for checking
    // them, so a new field needs only one row.
    struct Field {
        const char* Name;
        int32_t RuntimeSettingsRecord::*Member;
        int32_t Value;
    };
    const Field fields[] = {
        {"ScreenWidth", &RuntimeSettingsRecord::ScreenWidth, 320},
        {"ScreenHeight", &RuntimeSettingsRecord::ScreenHeight, 240},
        {"FramesPerSecond", &RuntimeSettingsRecord::FramesPerSecond, 30},
        {"FullScreen", &RuntimeSettingsRecord::FullScreen, 1},
        {"PointerOff", &RuntimeSettingsRecord::PointerOff, 1},
        {"DisplayOption", &RuntimeSettingsRecord::DisplayOption, 0},
        {"EndReport", &RuntimeSettingsRecord::EndReport, 0},
    };
    // 77 is none of the expected values, so a setting that nobody writes fails its check.
    auto scramble = [&] {
        for (const Field& f : fields) RuntimeSettings.*f.Member = 77;
    };

    scramble();
    EXPECT_EQ(ApplyScreenSettings(), 0);
    for (const Field& f : fields) EXPECT_EQ(RuntimeSettings.*f.Member, f.Value) << f.Name;

    // GameSetup writes them before the runtime starts: the first frame
    // ("Loading...") already sees them. An error stored earlier is cleared.
    scramble();
    // Planted before the run so that the check in frame 2 can tell a cleared error from one that
    // was never set.
    SetRuntimeError(9);
    RunResult r = RunGame([&](const Frame& f) {
        // Runs in each frame up to number 2, not just in the last, because the settings have to be
        // in place from the first frame on.
        for (const Field& fl : fields) EXPECT_EQ(RuntimeSettings.*fl.Member, fl.Value) << fl.Name;
        if (f.Number == 2) {
            EXPECT_EQ(LastRuntimeError(), 0);
            throw StopPlaying{};
        }
    });
    EXPECT_TRUE(r.Stopped);
    EXPECT_EQ(EmptyStub(), 0);
}

TEST(Resources, GameMainLoadsThePicturesIntoTheirSlots) {
    struct Case {
        double Slot;
        const char* Path;
    };
    // Slots 7, 8 and 9 are absent here and are checked to be empty further down.
    const Case cases[] = {
        {0, "grafica/mainmenu2.png"}, {1, "grafica/PLV_sfondo.png"}, {2, "grafica/pim2.png"},
        {3, "grafica/tastini.png"},   {4, "grafica/m1.png"},         {5, "grafica/m2.png"},
        {6, "grafica/m3.png"},        {10, "grafica/tuffo01.png"},   {11, "grafica/tuffo02.png"},
        {12, "grafica/tuffo03.png"},  {13, "grafica/tuffo04.png"},   {14, "grafica/tuffo05.png"},
        {15, "grafica/tuffo06.png"},  {16, "grafica/tuffo07.png"},   {17, "grafica/tuffo08.png"},
        {18, "grafica/tuffo09.png"},
    };
    // A leftover picture in a slot is replaced; the unused slots get nothing.
    CaptureScreenToSprite(2, 0, 0, 4, 4);
    // Emptied by hand, since a picture left over from earlier would otherwise look like one that
    // GameMain had loaded.
    for (double slot : {7.0, 8.0, 9.0}) ClearSprite(slot);
    RunResult r = RunGame([&](const Frame& f) {
        // Earlier frames are passed over because loading may still be going on; by the first menu
        // frame everything must be there.
        if (f.Kind != Screen::Menu) return;
        for (const Case& c : cases) {
            PngImage png;
            ASSERT_TRUE(ReadPng(std::string(PLV_DATA_DIR) + "/" + c.Path, png)) << c.Path;
            double w = 0, h = 0;
            SpriteSize(c.Slot, w, h);
            EXPECT_EQ(w, png.W) << c.Path;
            EXPECT_EQ(h, png.H) << c.Path;
            int differing = 0;
            // The size conditions keep the loops from running when the sizes differ, as the sprite
            // would then be asked for pixels it does not have. The size checks above have already
            // reported the failure.
            for (int y = 0; y < png.H && w == png.W && h == png.H; ++y)
                for (int x = 0; x < png.W; ++x) {
                    // Four bytes per pixel, row after row: in a picture 10 wide, pixel (2, 1)
                    // starts at byte (10 + 2) * 4 = 48.
                    const uint8_t* p = &png.Rgba[(y * png.W + x) * 4];
                    if (p[3] == 0) continue;
                    // Red is the lowest byte: red 1, green 2, blue 3 make 1 + 512 + 196608 =
                    // 197121. Fully transparent pixels and those in the transparent colour are
                    // left out of the comparison.
                    double colour = p[0] + 256.0 * p[1] + 65536.0 * p[2];
                    if (colour == TransparentColour) continue;
                    // Both sides are reduced to 16-bit colour first, so precision lost in that
                    // format does not count as a difference.
                    if (ColourToRgb565(SpritePixel(c.Slot, x, y)) != ColourToRgb565(colour))
                        ++differing;
                }
            EXPECT_EQ(differing, 0) << c.Path;
        }
        for (double slot : {7.0, 8.0, 9.0}) EXPECT_TRUE(SpriteIsEmpty(slot)) << slot;
        // The nine menu positions.
        const double expected[9][2] = {{4, 136},   {49, 136},  {94, 136}, {139, 136}, {184, 136},
                                       {229, 136}, {274, 136}, {0, 199},  {278, 199}};
        // Must be an ASSERT, because the loop below indexes nine elements.
        ASSERT_EQ(ArrayLength(MenuPositions), 9);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(ElementAt(MenuPositions, i).X, expected[i][0]) << i;
            EXPECT_EQ(ElementAt(MenuPositions, i).Y, expected[i][1]) << i;
        }
        EXPECT_EQ(ArrayLength(WordList), 910);
        EXPECT_EQ(ArrayLength(KeyStates), 256);
        EXPECT_EQ(ArrayLength(KeyWasDown), 256);
        EXPECT_EQ(ArrayLength(Keys), 128);
        EXPECT_EQ(TouchEnabled, 1);
        EXPECT_EQ(LanguageNumber, 1);
        // Pictures that cannot be opened leave a LOADSPRITE line in the output, so its absence
        // means that no such failure was reported.
        EXPECT_EQ(HeadlessOutput().find("LOADSPRITE"), std::string::npos) << HeadlessOutput();
        throw StopPlaying{};
    });
    EXPECT_TRUE(r.Stopped);
}

// Quit from the menu while B stays held: the program ends only once B is up.
TEST(EndOfProgram, QuitEndsOnlyAfterEveryButtonIsReleased) {
    struct Case {
        const char* How;
        int HoldFrames;
    };
    const Case cases[] = {{"short press", 2}, {"long hold", 40}};
    for (const Case& c : cases) {
        Player p;
        // Doubles as a flag: below 0 means that B has not been pressed yet. Once it is set the
        // callback queues nothing more and the game is left to finish.
        double releaseMs = -1;
        RunResult r = RunGame([&](const Frame& f) {
            if (f.Kind != Screen::Menu || !p.Ready(f) || releaseMs >= 0) return;
            // Position 8 is the quit entry; from position 0 a single LEFT reaches it.
            if (SelectedIndex != 8) {
                p.Press(f, ButtonCode::Left);   // from the first position LEFT wraps to quit
                return;
            }
            p.Hold(f, ButtonCode::B, c.HoldFrames);
            releaseMs = f.TimeMs + c.HoldFrames * FrameMs;
        });
        ASSERT_TRUE(r.Ended) << c.How;
        EXPECT_EQ(r.ErrorCode, 0) << c.How;
        // The margin of 0.01 ms absorbs rounding in the summed frame times.
        EXPECT_GE(r.EndTimeMs, releaseMs - 0.01) << c.How;
        // The hold starts with the frame after the one that queued it.
        EXPECT_LT(r.EndTimeMs, releaseMs + 2 * FrameMs) << c.How;
        EXPECT_EQ(ProgramRunning, 0);
        EXPECT_EQ(SessionRunning, 0);
        // B is still down while the program waits to end, and that must not be taken as starting a
        // game.
        EXPECT_EQ(Transitions(r, Screen::Menu, Screen::Game), 0) << c.How;
    }
}

TEST(EndOfProgram, GameRunsWithEveryPictureMissing) {
    // A folder with the font but none of the pictures.
    ScratchFolder folder("game-nopics");
    const auto font = ReadFileBytes(std::string(PLV_DATA_DIR) + "/PFont.bpa");
    ASSERT_TRUE(font.has_value());
    ASSERT_TRUE(WriteFileBytes(folder.File("PFont.bpa"), *font));
    WorkingFolder stay;

    Player p;
    // The run is steered by played: the first menu visit goes to position 1 and starts a game,
    // three misses set the flag, Start and B lead back to the menu, and the second visit goes to
    // position 8 and quits.
    bool played = false, sawGame = false;
    double mostErrors = 0;
    RunResult r = RunGame(
        [&](const Frame& f) {
            if (!p.Ready(f)) return;
            if (f.Kind == Screen::Menu) {
                EXPECT_TRUE(MenuFrameAround(SelectedIndex));
                // Outside the frame the menu is black: no picture to show.
                EXPECT_EQ(HeadlessPixel(160, 100), 0);
                StepToMenuPosition(p, f, played ? 8 : 1);
            } else if (f.Kind == Screen::Game) {
                sawGame = true;
                // The highest value is kept during play, so the check after the run does not
                // depend on what TotErrors holds once the program has ended.
                mostErrors = std::max(mostErrors, TotErrors);
                EXPECT_EQ(HeadlessPixel(300, 230), Shown(10197915)) << "word panel";
                EXPECT_TRUE(KeyFrameAround(SelectedIndex));
                if (TotAttempts < 3) {
                    StepToKey(p, f, MissingLetter());
                } else {
                    played = true;
                    p.Press(f, ButtonCode::Start);
                }
            } else if (f.Kind == Screen::Dialog) {
                p.Press(f, ButtonCode::B);   // "Yes": back to the menu
            }
        },
        7, folder.Path);
    // Nothing throws StopPlaying here, so the run has to get through menu, game and dialog to its
    // own end.
    EXPECT_TRUE(r.Ended);
    EXPECT_TRUE(sawGame);
    EXPECT_EQ(mostErrors, 3);
    for (const char* name : {"mainmenu2.png", "PLV_sfondo.png", "pim2.png", "tastini.png",
                             "m1.png", "m3.png", "tuffo01.png", "tuffo09.png"}) {
        // The message names the path relative to the working folder, and the newline makes sure
        // that it ends right after the file name.
        std::string line = std::string("LOADSPRITE: failed to open file: grafica/") + name + "\n";
        EXPECT_NE(HeadlessOutput().find(line), std::string::npos) << name;
    }
}

}  // namespace
