// art_test.cpp - the generated pictures, loaded the way the game loads them.
//
// Each picture goes through LoadPicture from the data folder and is checked
// against the place where the game draws it: its size fits the 320 x 240
// screen at that position, full-screen pictures are opaque, sprites let the
// background through around their figure, the menu leaves its text rows and
// selection frames plain, and the animations change from step to step.

#include <gtest/gtest.h>

#include <string>

#include "runtime/headless.h"
#include "runtime/runtime.h"

namespace {

struct Picture {
    const char* File;
    int Slot;
};

const Picture Dive[9] = {{"tuffo01.png", 10}, {"tuffo02.png", 11}, {"tuffo03.png", 12},
                         {"tuffo04.png", 13}, {"tuffo05.png", 14}, {"tuffo06.png", 15},
                         {"tuffo07.png", 16}, {"tuffo08.png", 17}, {"tuffo09.png", 18}};
const Picture Miss[3] = {{"m1.png", 4}, {"m2.png", 5}, {"m3.png", 6}};

// Loads a picture of grafica/ into its slot; fails the test when it is missing.
void Load(const Picture& p) {
    HeadlessClearOutput();
    LoadPicture(RtString(std::string(PLV_DATA_DIR "/grafica/") + p.File), p.Slot);
    ASSERT_FALSE(SpriteIsEmpty(p.Slot)) << p.File << ": " << HeadlessOutput();
}

void Size(int slot, int& w, int& h) {
    double dw = 0, dh = 0;
    SpriteSize(slot, dw, dh);
    w = static_cast<int>(dw);
    h = static_cast<int>(dh);
}

bool Transparent(int slot, int x, int y) { return SpritePixel(slot, x, y) == -1; }

// Brightness 0..255 of a colour number r + 256 g + 65536 b.
double Luma(double colour) {
    const long c = static_cast<long>(colour);
    return 0.299 * (c & 255) + 0.587 * ((c >> 8) & 255) + 0.114 * ((c >> 16) & 255);
}

class ArtTest : public ::testing::Test {
protected:
    void SetUp() override { HeadlessReset(); }
    void TearDown() override {
        for (int slot = 0; slot <= 18; ++slot) ClearSprite(slot);
    }
};

// ---------------------------------------------------------------------------
// Sizes against the places the game draws them
// ---------------------------------------------------------------------------

TEST_F(ArtTest, EveryPictureFitsWhereTheGameDrawsIt) {
    struct Case {
        Picture Pic;
        int X, Y;            // lowest position the game draws it at
        int Right, Bottom;   // x + w and y + h may not pass these
        bool Fills;          // covers that whole area
    };
    const Case cases[] = {
        {{"mainmenu2.png", 0}, 0, 0, 320, 240, true},
        // scene left of the statistics panel and above the letter board
        {{"PLV_sfondo.png", 1}, 4, 14, 235, 175, true},
        // Pim, dropped by the most the game ever lowers him
        {{"pim2.png", 2}, 99, 64 + 30, 235, 175, false},
        // on the window's title bar, rows 1..12
        {{"tastini.png", 3}, 287, 1, 320, 13, false},
        {Miss[0], 34, 119, 235, 175, false},
        {Miss[1], 34, 119, 235, 175, false},
        {Miss[2], 34, 119, 235, 175, false},
        {Dive[0], 92, 142, 235, 175, false},
        {Dive[1], 92, 142, 235, 175, false},
        {Dive[2], 92, 142, 235, 175, false},
        {Dive[3], 92, 142, 235, 175, false},
        {Dive[4], 92, 142, 235, 175, false},
        {Dive[5], 92, 142, 235, 175, false},
        {Dive[6], 92, 142, 235, 175, false},
        {Dive[7], 92, 142, 235, 175, false},
        {Dive[8], 92, 142, 235, 175, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pic.File);
        Load(c.Pic);
        int w = 0, h = 0;
        Size(c.Pic.Slot, w, h);
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        EXPECT_LE(c.X + w, c.Right);
        EXPECT_LE(c.Y + h, c.Bottom);
        if (c.Fills) {
            EXPECT_EQ(w, c.Right - c.X);
            EXPECT_EQ(h, c.Bottom - c.Y);
        }
    }
}

// ---------------------------------------------------------------------------
// Opaque pictures and see-through sprites
// ---------------------------------------------------------------------------

TEST_F(ArtTest, MenuAndBackgroundAreOpaqueEverywhere) {
    const Picture cases[] = {{"mainmenu2.png", 0}, {"PLV_sfondo.png", 1}};
    for (const Picture& p : cases) {
        SCOPED_TRACE(p.File);
        Load(p);
        int w = 0, h = 0, holes = 0;
        Size(p.Slot, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (Transparent(p.Slot, x, y)) ++holes;
        EXPECT_EQ(holes, 0);
    }
}

TEST_F(ArtTest, SpritesShowTheBackgroundAroundTheirFigure) {
    const Picture cases[] = {{"pim2.png", 2}, {"tastini.png", 3}, Miss[0], Miss[1], Miss[2],
                             Dive[0], Dive[1], Dive[2], Dive[3], Dive[4], Dive[5], Dive[6],
                             Dive[7], Dive[8]};
    for (const Picture& p : cases) {
        SCOPED_TRACE(p.File);
        Load(p);
        int w = 0, h = 0, opaque = 0;
        Size(p.Slot, w, h);
        EXPECT_TRUE(Transparent(p.Slot, 0, 0));
        EXPECT_TRUE(Transparent(p.Slot, w - 1, 0));
        EXPECT_TRUE(Transparent(p.Slot, 0, h - 1));
        EXPECT_TRUE(Transparent(p.Slot, w - 1, h - 1));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!Transparent(p.Slot, x, y)) ++opaque;
        EXPECT_GT(opaque, 0) << "nothing to see";
        EXPECT_LT(opaque, w * h) << "hides the whole background under it";
    }
}

// The game tests the pen on (291, 2) and (307, 2), 8 x 8 each: the buttons
// must be drawn there, with the golden frame showing between them.
TEST_F(ArtTest, SmallButtonsCoverTheirTouchBoxes) {
    const Picture buttons{"tastini.png", 3};
    Load(buttons);
    const int originX = 287, originY = 1;
    struct Case {
        int X, Y;
    };
    const Case cases[] = {{291, 2}, {307, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.X);
        int holes = 0;
        for (int y = c.Y; y < c.Y + 8; ++y)
            for (int x = c.X; x < c.X + 8; ++x)
                if (Transparent(buttons.Slot, x - originX, y - originY)) ++holes;
        EXPECT_EQ(holes, 0);
    }
    EXPECT_TRUE(Transparent(buttons.Slot, 303 - originX, 6 - originY));
}

// ---------------------------------------------------------------------------
// The menu: text rows, selection frames, buttons
// ---------------------------------------------------------------------------

// The game writes its four title lines in yellow and white, 6 x 8 cells, with
// no shadow: under them the menu must be one dark colour.
TEST_F(ArtTest, MenuTextRowsArePlainAndDark) {
    const Picture menu{"mainmenu2.png", 0};
    Load(menu);
    struct Case {
        int Top;
        int Left, Right;   // columns the line may reach
    };
    const Case cases[] = {{30, 0, 319}, {40, 0, 319}, {191, 42, 277}, {201, 42, 277}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Top);
        const double ground = SpritePixel(menu.Slot, c.Left, c.Top);
        int others = 0;
        for (int y = c.Top; y < c.Top + 8; ++y)
            for (int x = c.Left; x <= c.Right; ++x)
                if (SpritePixel(menu.Slot, x, y) != ground) ++others;
        EXPECT_EQ(others, 0);
        EXPECT_LT(Luma(ground), 80.0);
        EXPECT_GT(Luma(65535) - Luma(ground), 120.0);   // the yellow line still stands out
    }
}

// The red selection frame covers the outer three pixels of each 42 x 41 box:
// the menu keeps that ring plain, and draws a button inside it.
TEST_F(ArtTest, MenuButtonsSitInsideTheSelectionFrame) {
    const Picture menu{"mainmenu2.png", 0};
    Load(menu);
    struct Case {
        const char* Button;
        int X, Y;
    };
    const Case cases[] = {{"Italian", 4, 136}, {"English", 49, 136}, {"French", 94, 136},
                          {"German", 139, 136}, {"Dutch", 184, 136}, {"Spanish", 229, 136},
                          {"Brazilian", 274, 136}, {"help", 0, 199}, {"quit", 278, 199}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        const double ring = SpritePixel(menu.Slot, c.X, c.Y);
        int others = 0;
        for (int y = c.Y; y <= c.Y + 40; ++y)
            for (int x = c.X; x <= c.X + 41; ++x) {
                const bool inRing = x < c.X + 3 || x > c.X + 38 || y < c.Y + 3 || y > c.Y + 37;
                if (inRing && SpritePixel(menu.Slot, x, y) != ring) ++others;
            }
        EXPECT_EQ(others, 0);
        int face = 0;
        for (int y = c.Y + 3; y <= c.Y + 37; ++y)
            for (int x = c.X + 3; x <= c.X + 38; ++x)
                if (SpritePixel(menu.Slot, x, y) != ring) ++face;
        EXPECT_GT(face, 36 * 35 / 2) << "no button drawn in the box";
    }
}

// Every language button looks different from every other one.
TEST_F(ArtTest, LanguageButtonsCanBeToldApart) {
    const Picture menu{"mainmenu2.png", 0};
    Load(menu);
    const int xs[7] = {4, 49, 94, 139, 184, 229, 274};
    const int y0 = 136;
    for (int a = 0; a < 7; ++a)
        for (int b = a + 1; b < 7; ++b) {
            int differing = 0;
            for (int y = 3; y <= 37; ++y)
                for (int x = 3; x <= 38; ++x)
                    if (SpritePixel(menu.Slot, xs[a] + x, y0 + y) != SpritePixel(menu.Slot, xs[b] + x, y0 + y))
                        ++differing;
            EXPECT_GT(differing, 36 * 35 / 10) << "buttons " << a << " and " << b;
        }
}

// ---------------------------------------------------------------------------
// Animations
// ---------------------------------------------------------------------------

int DifferingPixels(int slotA, int slotB) {
    int wa = 0, ha = 0, wb = 0, hb = 0;
    Size(slotA, wa, ha);
    Size(slotB, wb, hb);
    const int w = wa > wb ? wa : wb, h = ha > hb ? ha : hb;
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (SpritePixel(slotA, x, y) != SpritePixel(slotB, x, y)) ++n;
    return n;
}

TEST_F(ArtTest, EachAnimationStepDiffersFromTheOneBefore) {
    struct Case {
        const Picture* Steps;
        int Count;
    };
    const Case cases[] = {{Miss, 3}, {Dive, 9}};
    for (const Case& c : cases) {
        for (int k = 0; k < c.Count; ++k) Load(c.Steps[k]);
        for (int k = 1; k < c.Count; ++k) {
            SCOPED_TRACE(c.Steps[k].File);
            EXPECT_GT(DifferingPixels(c.Steps[k - 1].Slot, c.Steps[k].Slot), 0);
        }
    }
}

}   // namespace
