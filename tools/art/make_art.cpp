// make_art.cpp - draws the game's sixteen pictures and writes them as PNG.
//
// Host tool run at build time: `plv_make_art <folder>` writes mainmenu2.png,
// PLV_sfondo.png, pim2.png, tastini.png, m1..m3.png and tuffo01..09.png
// (RGBA, 8 bits per channel) into the folder. Everything is drawn here from
// one small palette with a handful of pixel helpers; no picture is read.
// Depends on libpng only.
//
// Scenes are laid out in screen coordinates (320 x 240) and cut out where the
// game blits them, so the well, the rope and the dive line up by construction.

#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------

struct Rgba {
    uint8_t R, G, B, A;
};

struct Image {
    int W = 0;
    int H = 0;
    std::vector<Rgba> Px;
};

struct Glyph {
    char Code;
    const char* Rows[7];
};

// ---------------------------------------------------------------------------
// Palette (never r 255 g 0 b 128: the runtime keys that colour out)
// ---------------------------------------------------------------------------

constexpr Rgba Clear{0, 0, 0, 0};
constexpr Rgba Ink{24, 20, 37, 255};
constexpr Rgba Navy{30, 36, 84, 255};
constexpr Rgba NavyLight{52, 64, 128, 255};
constexpr Rgba Sky1{104, 168, 232, 255};
constexpr Rgba Sky2{132, 190, 242, 255};
constexpr Rgba Sky3{170, 214, 250, 255};
constexpr Rgba White{248, 248, 244, 255};
constexpr Rgba CloudShade{206, 222, 240, 255};
constexpr Rgba Yellow{255, 210, 48, 255};
constexpr Rgba Orange{246, 150, 40, 255};
constexpr Rgba HillFar{116, 178, 140, 255};
constexpr Rgba HillFarDark{88, 150, 120, 255};
constexpr Rgba Grass{96, 180, 72, 255};
constexpr Rgba GrassDark{60, 136, 56, 255};
constexpr Rgba GrassLight{148, 212, 96, 255};
constexpr Rgba Wood{164, 106, 58, 255};
constexpr Rgba WoodDark{112, 68, 40, 255};
constexpr Rgba WoodLight{206, 148, 86, 255};
constexpr Rgba Stone{156, 156, 172, 255};
constexpr Rgba StoneDark{112, 112, 132, 255};
constexpr Rgba StoneLight{198, 198, 210, 255};
constexpr Rgba Hole{26, 30, 56, 255};
constexpr Rgba Water{56, 112, 196, 255};
constexpr Rgba WaterLight{136, 196, 248, 255};
constexpr Rgba Red{214, 52, 52, 255};
constexpr Rgba RedDark{150, 36, 44, 255};
constexpr Rgba Blue{48, 84, 196, 255};
constexpr Rgba BlueDark{32, 56, 140, 255};
constexpr Rgba Green{32, 150, 72, 255};
constexpr Rgba Rope{214, 176, 112, 255};
constexpr Rgba RopeDark{160, 120, 70, 255};
constexpr Rgba Skin{252, 204, 156, 255};
constexpr Rgba SkinShade{226, 156, 112, 255};
constexpr Rgba Cheek{244, 132, 132, 255};
constexpr Rgba Metal{172, 180, 190, 255};
constexpr Rgba Gold{255, 202, 0, 255};     // the game window's own gold
constexpr Rgba GoldDark{231, 182, 2, 255};
constexpr Rgba Cream{244, 232, 200, 255};
constexpr Rgba CreamShade{214, 196, 156, 255};

// ---------------------------------------------------------------------------
// Layout shared with the game (screen coordinates)
// ---------------------------------------------------------------------------

constexpr int BackgroundX = 4, BackgroundY = 14, BackgroundW = 231, BackgroundH = 161;
constexpr int DiveX = 92, DiveY = 142, DiveW = 42, DiveH = 33;
constexpr int PimW = 28, PimH = 56;
constexpr int MissSize = 29;
constexpr int ButtonsW = 30, ButtonsH = 11;

// The well of the game background: its rim box starts here, 42 x 13.
constexpr int WellX = 92, WellY = 151;
constexpr int WellW = 42, RimH = 13;
// Beam of the well's frame and the lowest row of the hanging rope. The rope
// must reach Pim's top even when he has dropped 30 pixels (64 + 30), and his
// picture hides it from there down at every drop.
constexpr int BeamY = 36, RopeEndY = 96;

// The language buttons of the menu, then help and quit: 42 x 41 boxes.
constexpr int MenuBoxW = 42, MenuBoxH = 41;
constexpr int MenuBoxX[9] = {4, 49, 94, 139, 184, 229, 274, 0, 278};
constexpr int MenuBoxY[9] = {136, 136, 136, 136, 136, 136, 136, 199, 199};

// ---------------------------------------------------------------------------
// 5 x 7 alphabet for the labels
// ---------------------------------------------------------------------------

const Glyph Glyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
};

// ---------------------------------------------------------------------------
// Pixel helpers
// ---------------------------------------------------------------------------

Image NewImage(int w, int h, Rgba fill) {
    Image im;
    im.W = w;
    im.H = h;
    im.Px.assign(static_cast<size_t>(w) * static_cast<size_t>(h), fill);
    return im;
}

bool InImage(const Image& im, int x, int y) { return x >= 0 && y >= 0 && x < im.W && y < im.H; }

Rgba Get(const Image& im, int x, int y) {
    return InImage(im, x, y) ? im.Px[static_cast<size_t>(y) * im.W + x] : Clear;
}

bool IsOpaque(const Image& im, int x, int y) { return Get(im, x, y).A != 0; }

bool SameColour(Rgba a, Rgba b) { return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A; }

void Put(Image& im, int x, int y, Rgba c) {
    if (InImage(im, x, y)) im.Px[static_cast<size_t>(y) * im.W + x] = c;
}

// Replaces only pixels that hold `only`: paints inside an already drawn shape.
void PutOver(Image& im, int x, int y, Rgba only, Rgba c) {
    if (SameColour(Get(im, x, y), only)) Put(im, x, y, c);
}

void FillRect(Image& im, int x, int y, int w, int h, Rgba c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) Put(im, xx, yy, c);
}

void HLine(Image& im, int x1, int x2, int y, Rgba c) { FillRect(im, x1, y, x2 - x1 + 1, 1, c); }
void VLine(Image& im, int x, int y1, int y2, Rgba c) { FillRect(im, x, y1, 1, y2 - y1 + 1, c); }

void FrameRect(Image& im, int x1, int y1, int x2, int y2, Rgba c) {
    HLine(im, x1, x2, y1, c);
    HLine(im, x1, x2, y2, c);
    VLine(im, x1, y1, y2, c);
    VLine(im, x2, y1, y2, c);
}

void Line(Image& im, int x0, int y0, int x1, int y1, Rgba c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Put(im, x0, y0, c);
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// Pixel test of the ellipse inscribed in the inclusive box (x0, y0)-(x1, y1).
bool InEllipse(int x, int y, int x0, int y0, int x1, int y1) {
    const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
    const double rx = (x1 - x0 + 1) / 2.0, ry = (y1 - y0 + 1) / 2.0;
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

void FillEllipse(Image& im, int x0, int y0, int x1, int y1, Rgba c) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (InEllipse(x, y, x0, y0, x1, y1)) Put(im, x, y, c);
}

// Filled ellipse whose outermost pixels (4-neighbour outside) take `edge`.
void EdgedEllipse(Image& im, int x0, int y0, int x1, int y1, Rgba fill, Rgba edge) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!InEllipse(x, y, x0, y0, x1, y1)) continue;
            const bool rim = !InEllipse(x - 1, y, x0, y0, x1, y1) || !InEllipse(x + 1, y, x0, y0, x1, y1) ||
                             !InEllipse(x, y - 1, x0, y0, x1, y1) || !InEllipse(x, y + 1, x0, y0, x1, y1);
            Put(im, x, y, rim ? edge : fill);
        }
}

// 4-connected flood of the region holding the colour found at (x, y).
void FloodFill(Image& im, int x, int y, Rgba c) {
    if (!InImage(im, x, y)) return;
    const Rgba from = Get(im, x, y);
    if (SameColour(from, c)) return;
    std::vector<int> stack{y * im.W + x};
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int px = at % im.W, py = at / im.W;
        if (!SameColour(Get(im, px, py), from)) continue;
        Put(im, px, py, c);
        if (px > 0) stack.push_back(at - 1);
        if (px + 1 < im.W) stack.push_back(at + 1);
        if (py > 0) stack.push_back(at - im.W);
        if (py + 1 < im.H) stack.push_back(at + im.W);
    }
}

// Gives every opaque shape of a layer its one-pixel outline (4-neighbours).
void AddOutline(Image& im, Rgba c) {
    const Image before = im;
    for (int y = 0; y < im.H; ++y)
        for (int x = 0; x < im.W; ++x)
            if (!IsOpaque(before, x, y) && (IsOpaque(before, x - 1, y) || IsOpaque(before, x + 1, y) ||
                                            IsOpaque(before, x, y - 1) || IsOpaque(before, x, y + 1)))
                Put(im, x, y, c);
}

// Copies the opaque pixels of src with its top-left corner at (x, y).
void Blit(Image& dst, const Image& src, int x, int y) {
    for (int sy = 0; sy < src.H; ++sy)
        for (int sx = 0; sx < src.W; ++sx)
            if (IsOpaque(src, sx, sy)) Put(dst, x + sx, y + sy, Get(src, sx, sy));
}

Image Crop(const Image& im, int x, int y, int w, int h) {
    Image out = NewImage(w, h, Clear);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) Put(out, xx, yy, Get(im, x + xx, y + yy));
    return out;
}

Image FlipVertical(const Image& im) {
    Image out = NewImage(im.W, im.H, Clear);
    for (int y = 0; y < im.H; ++y)
        for (int x = 0; x < im.W; ++x) Put(out, x, im.H - 1 - y, Get(im, x, y));
    return out;
}

// Small deterministic noise for scattering grass tufts and flowers.
uint32_t Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// ---------------------------------------------------------------------------
// Lettering
// ---------------------------------------------------------------------------

const Glyph* FindGlyph(char code) {
    for (const Glyph& g : Glyphs)
        if (g.Code == code) return &g;
    return nullptr;   // blank
}

int TextWidth(const char* text, int scale) {
    int n = 0;
    for (const char* p = text; *p; ++p) ++n;
    return n == 0 ? 0 : (n * 6 - 1) * scale;
}

void DrawText(Image& im, int x, int y, const char* text, int scale, Rgba c) {
    for (const char* p = text; *p; ++p, x += 6 * scale) {
        const Glyph* g = FindGlyph(*p);
        if (!g) continue;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g->Rows[row][col] == '#') FillRect(im, x + col * scale, y + row * scale, scale, scale, c);
    }
}

// Text with a one-pixel outline, and a drop shadow when `shadow` is opaque.
void DrawOutlinedText(Image& im, int x, int y, const char* text, int scale, Rgba c, Rgba outline,
                      Rgba shadow) {
    Image layer = NewImage(im.W, im.H, Clear);
    DrawText(layer, x, y, text, scale, c);
    AddOutline(layer, outline);
    if (shadow.A != 0) {
        Image below = NewImage(im.W, im.H, Clear);
        for (int yy = 0; yy < im.H; ++yy)
            for (int xx = 0; xx < im.W; ++xx)
                if (IsOpaque(layer, xx - 1, yy - 1)) Put(below, xx, yy, shadow);
        Blit(im, below, 0, 0);
    }
    Blit(im, layer, 0, 0);
}

// ---------------------------------------------------------------------------
// Scenery
// ---------------------------------------------------------------------------

// Sky in three bands with a checkered row between them.
void DrawSky(Image& im, int x1, int y1, int x2, int y2) {
    const int h = y2 - y1 + 1;
    const int b1 = y1 + h * 3 / 10, b2 = y1 + h * 6 / 10;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            Rgba c = y < b1 ? Sky1 : (y < b2 ? Sky2 : Sky3);
            if (y == b1 && (x + y) % 2 == 0) c = Sky1;
            if (y == b2 && (x + y) % 2 == 0) c = Sky2;
            Put(im, x, y, c);
        }
}

void DrawCloud(Image& im, int x, int y, int w) {
    Image layer = NewImage(im.W, im.H, Clear);
    const int h = w / 3;
    FillEllipse(layer, x, y + h / 2, x + w / 2, y + h + h / 3, White);
    FillEllipse(layer, x + w / 4, y, x + w * 3 / 4, y + h + h / 3, White);
    FillEllipse(layer, x + w / 2, y + h / 3, x + w, y + h + h / 3, White);
    // shaded underside
    for (int yy = y + h; yy <= y + h + h / 3; ++yy)
        for (int xx = x; xx <= x + w; ++xx) PutOver(layer, xx, yy, White, CloudShade);
    AddOutline(layer, Ink);
    Blit(im, layer, 0, 0);
}

void DrawSun(Image& im, int cx, int cy, int r) {
    Image layer = NewImage(im.W, im.H, Clear);
    for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159265358979 / 4 + 0.39;
        const int xa = cx + static_cast<int>(std::lround(std::cos(a) * (r + 3)));
        const int ya = cy + static_cast<int>(std::lround(std::sin(a) * (r + 3)));
        const int xb = cx + static_cast<int>(std::lround(std::cos(a) * (r + 6)));
        const int yb = cy + static_cast<int>(std::lround(std::sin(a) * (r + 6)));
        Line(layer, xa, ya, xb, yb, Yellow);
    }
    EdgedEllipse(layer, cx - r, cy - r, cx + r, cy + r, Yellow, Orange);
    AddOutline(layer, Ink);
    Blit(im, layer, 0, 0);
}

// Rolling far hills from their wavy top down to `bottom`.
void DrawHills(Image& im, int x1, int x2, int base, int bottom) {
    for (int x = x1; x <= x2; ++x) {
        const int top = base + static_cast<int>(std::lround(6 * std::sin(x / 23.0) + 3 * std::sin(x / 9.0 + 1)));
        VLine(im, x, top + 1, bottom, HillFar);
        Put(im, x, top, HillFarDark);
    }
}

// Meadow from its gently curved top down to `bottom`, with tufts and flowers.
void DrawMeadow(Image& im, int x1, int x2, int base, int bottom) {
    for (int x = x1; x <= x2; ++x) {
        const int top = base + static_cast<int>(std::lround(2 * std::sin(x / 31.0)));
        VLine(im, x, top, bottom, Grass);
        Put(im, x, top, GrassDark);
        Put(im, x, top + 1, GrassLight);
    }
    for (int y = base + 6; y <= bottom - 2; y += 3)
        for (int x = x1 + 2; x <= x2 - 2; ++x) {
            const uint32_t h = Hash(x, y);
            if (h % 23 == 0) {   // tuft: a small "v"
                PutOver(im, x, y, Grass, GrassDark);
                PutOver(im, x - 1, y - 1, Grass, GrassDark);
                PutOver(im, x + 1, y - 1, Grass, GrassDark);
            } else if (h % 97 == 0) {   // flower
                const Rgba petal = (h >> 8) % 3 == 0 ? Red : ((h >> 8) % 3 == 1 ? White : Yellow);
                PutOver(im, x, y - 1, Grass, petal);
                PutOver(im, x - 1, y, Grass, petal);
                PutOver(im, x + 1, y, Grass, petal);
                PutOver(im, x, y + 1, Grass, petal);
                PutOver(im, x, y, Grass, Yellow);
            }
        }
}

void DrawTree(Image& im, int cx, int top, int groundY) {
    Image layer = NewImage(im.W, im.H, Clear);
    // trunk
    FillRect(layer, cx - 4, top + 30, 8, groundY - top - 30, Wood);
    VLine(layer, cx + 2, top + 30, groundY - 1, WoodDark);
    VLine(layer, cx + 3, top + 30, groundY - 1, WoodDark);
    VLine(layer, cx - 3, top + 34, groundY - 4, WoodLight);
    // crown: a cluster of round leaves, lit from the top left
    FillEllipse(layer, cx - 22, top + 10, cx + 4, top + 38, GrassDark);
    FillEllipse(layer, cx - 6, top + 12, cx + 22, top + 40, GrassDark);
    FillEllipse(layer, cx - 15, top, cx + 15, top + 30, Grass);
    FillEllipse(layer, cx - 19, top + 12, cx - 1, top + 30, Grass);
    FillEllipse(layer, cx - 11, top + 4, cx + 3, top + 16, GrassLight);
    FillEllipse(layer, cx - 17, top + 16, cx - 9, top + 24, GrassLight);
    // a few apples
    FillEllipse(layer, cx + 8, top + 22, cx + 11, top + 25, Red);
    FillEllipse(layer, cx - 12, top + 30, cx - 9, top + 33, Red);
    FillEllipse(layer, cx + 1, top + 8, cx + 4, top + 11, Red);
    AddOutline(layer, Ink);
    Blit(im, layer, 0, 0);
}

void DrawBush(Image& im, int x, int y, int w) {
    Image layer = NewImage(im.W, im.H, Clear);
    const int h = w * 2 / 3;
    FillEllipse(layer, x, y + h / 3, x + w / 2, y + h, GrassDark);
    FillEllipse(layer, x + w / 3, y, x + w, y + h, GrassDark);
    FillEllipse(layer, x + w / 3 + 2, y + 2, x + w - 4, y + h / 2 + 1, Grass);
    FillEllipse(layer, x + 2, y + h / 3 + 2, x + w / 2 - 3, y + h * 2 / 3, Grass);
    AddOutline(layer, Ink);
    Blit(im, layer, 0, 0);
}

// ---------------------------------------------------------------------------
// The well
// ---------------------------------------------------------------------------

// Geometry of the well whose rim box starts at (x, y): the stone ring, the
// dark opening inside it, and the round wall below.
bool InWellRim(int px, int py, int x, int y) { return InEllipse(px, py, x, y, x + WellW - 1, y + RimH - 1); }
bool InWellOpening(int px, int py, int x, int y) {
    return InEllipse(px, py, x + 6, y + 3, x + WellW - 7, y + RimH - 4);
}
bool InWellWall(int px, int py, int x, int y) { return px >= x && px < x + WellW && py >= y + RimH / 2; }

// Parts of the well that stand in front of anything falling into it: the ring
// and the wall below the middle row, outside the opening.
bool InWellFront(int px, int py, int x, int y) {
    return py >= y + RimH / 2 && (InWellRim(px, py, x, y) || InWellWall(px, py, x, y)) &&
           !InWellOpening(px, py, x, y);
}

// Stone well from its rim at (x, y) down to row `bottom`.
void DrawWell(Image& im, int x, int y, int bottom) {
    // wall: bricks in staggered courses, darker toward the round sides
    for (int py = y + RimH / 2; py <= bottom; ++py)
        for (int px = x; px < x + WellW; ++px) {
            const int course = (py - y - RimH / 2) / 5;
            const int inCourse = (py - y - RimH / 2) % 5;
            const int shift = course % 2 == 0 ? 0 : 4;
            Rgba c = (px - x < 5 || px - x >= WellW - 5) ? StoneDark : Stone;
            if (inCourse == 4 || (px - x + shift) % 9 == 0) c = StoneDark;
            if (inCourse == 0 && (px - x + shift) % 9 != 0 && px - x >= 5 && px - x < WellW - 5) c = StoneLight;
            Put(im, px, py, c);
        }
    VLine(im, x, y + RimH / 2, bottom, Ink);
    VLine(im, x + WellW - 1, y + RimH / 2, bottom, Ink);
    // rim: the stone ring, its front lip in shade
    EdgedEllipse(im, x, y, x + WellW - 1, y + RimH - 1, StoneLight, Ink);
    for (int py = y + RimH / 2 + 2; py < y + RimH; ++py)
        for (int px = x; px < x + WellW; ++px)
            if (InWellRim(px, py, x, y) && InWellRim(px, py + 1, x, y)) PutOver(im, px, py, StoneLight, Stone);
    // joints between the stones of the ring
    const int joints[6][2] = {{3, 4}, {12, 1}, {29, 1}, {38, 4}, {9, 10}, {32, 10}};
    for (const auto& j : joints) PutOver(im, x + j[0], y + j[1], StoneLight, StoneDark);
    // the opening, with the water's glint deep down
    EdgedEllipse(im, x + 6, y + 3, x + WellW - 7, y + RimH - 4, Hole, Ink);
    HLine(im, x + 16, x + 25, y + RimH - 6, Water);
    HLine(im, x + 19, x + 22, y + RimH - 7, WaterLight);
}

// The frame over the well: two posts, the beam with the winch, the roof and
// the rope down to `ropeEnd`. The rope runs in columns x + 20 and x + 21.
void DrawWellFrame(Image& im, int x, int beamY, int rimY, int ropeEnd, bool roof) {
    Image layer = NewImage(im.W, im.H, Clear);
    // posts
    for (int post : {x + 2, x + WellW - 6}) {
        FillRect(layer, post, beamY, 4, rimY + RimH / 2 - beamY, Wood);
        VLine(layer, post, beamY, rimY + RimH / 2 - 1, WoodLight);
        VLine(layer, post + 3, beamY, rimY + RimH / 2 - 1, WoodDark);
    }
    // beam
    FillRect(layer, x - 3, beamY, WellW + 6, 4, Wood);
    HLine(layer, x - 3, x + WellW + 2, beamY, WoodLight);
    HLine(layer, x - 3, x + WellW + 2, beamY + 3, WoodDark);
    // winch drum with the rope wound round it, and its crank
    FillRect(layer, x + 12, beamY + 3, 18, 8, Rope);
    for (int px = x + 13; px < x + 30; px += 2) VLine(layer, px, beamY + 4, beamY + 9, RopeDark);
    HLine(layer, x + 12, x + 29, beamY + 10, RopeDark);
    FillRect(layer, x + 10, beamY + 4, 2, 6, WoodDark);
    FillRect(layer, x + 30, beamY + 4, 2, 6, WoodDark);
    FillRect(layer, x + WellW + 3, beamY + 5, 2, 7, Metal);
    FillRect(layer, x + WellW + 3, beamY + 12, 5, 2, Metal);
    // rope, shaded on its right
    VLine(layer, x + 20, beamY + 11, ropeEnd, Rope);
    VLine(layer, x + 21, beamY + 11, ropeEnd, RopeDark);
    if (roof) {
        const int eaveL = x - 10, eaveR = x + WellW + 9, apexY = beamY - 19;
        const int mid = x + WellW / 2;
        Line(layer, eaveL, beamY - 2, mid - 1, apexY, Red);
        Line(layer, eaveR, beamY - 2, mid, apexY, Red);
        HLine(layer, eaveL, eaveR, beamY - 2, Red);
        HLine(layer, eaveL, eaveR, beamY - 1, RedDark);
        FloodFill(layer, mid, beamY - 6, Red);
        // shingle courses
        for (int py = apexY + 5; py < beamY - 2; py += 4)
            for (int px = eaveL; px <= eaveR; ++px)
                if (SameColour(Get(layer, px, py), Red) && SameColour(Get(layer, px - 1, py), Red))
                    Put(layer, px, py, RedDark);
        for (int py = apexY + 6; py < beamY - 2; py += 4)
            for (int px = eaveL + ((py / 4) % 2) * 3; px <= eaveR; px += 6)
                if (SameColour(Get(layer, px, py), Red) && SameColour(Get(layer, px, py + 2), Red)) {
                    Put(layer, px, py, RedDark);
                    Put(layer, px, py + 1, RedDark);
                }
    }
    AddOutline(layer, Ink);
    Blit(im, layer, 0, 0);
}

// ---------------------------------------------------------------------------
// Pim
// ---------------------------------------------------------------------------

// Pim in the well's bucket, hanging from the end of the rope. The rope enters
// at the top in columns 13 and 14; from there down to the bucket's bottom
// those columns stay opaque, so the background's rope never shows below him.
Image MakePim() {
    Image im = NewImage(PimW, PimH, Clear);
    // rope and the ring it is tied to
    VLine(im, 13, 0, 9, Rope);
    VLine(im, 14, 0, 9, RopeDark);
    EdgedEllipse(im, 10, 7, 17, 13, Metal, Metal);
    FillRect(im, 13, 9, 2, 2, Ink);
    // bucket handle: a thin arc from the ring to the bucket's sides
    for (int y = 11; y <= 36; ++y)
        for (int x = 0; x < PimW; ++x)
            if (InEllipse(x, y, 1, 11, 26, 61) && !InEllipse(x, y, 2, 12, 25, 60)) Put(im, x, y, Metal);
    // back of the bucket: its dark inside
    EdgedEllipse(im, 2, 31, 25, 38, WoodDark, WoodDark);
    // body in the red shirt
    EdgedEllipse(im, 7, 27, 20, 40, Red, Red);
    FillRect(im, 10, 28, 8, 2, RedDark);
    // head
    EdgedEllipse(im, 5, 13, 22, 30, Skin, Skin);
    for (int y = 13; y <= 30; ++y)
        for (int x = 5; x <= 22; ++x)
            if (InEllipse(x, y, 5, 13, 22, 30) && !InEllipse(x - 1, y - 1, 5, 13, 22, 30)) Put(im, x, y, SkinShade);
    // cap with its brim and button
    for (int y = 13; y <= 19; ++y)
        for (int x = 5; x <= 22; ++x)
            if (InEllipse(x, y, 5, 13, 22, 30)) Put(im, x, y, y == 19 ? BlueDark : Blue);
    HLine(im, 4, 23, 20, BlueDark);
    FillRect(im, 8, 15, 3, 2, White);
    // face
    FillRect(im, 9, 22, 2, 3, Ink);
    FillRect(im, 17, 22, 2, 3, Ink);
    Put(im, 9, 22, White);
    Put(im, 17, 22, White);
    FillRect(im, 7, 26, 2, 1, Cheek);
    FillRect(im, 19, 26, 2, 1, Cheek);
    Put(im, 12, 26, Ink);
    Put(im, 15, 26, Ink);
    HLine(im, 13, 14, 27, Ink);
    // bucket: tapering staves, two iron hoops
    for (int y = 35; y <= 54; ++y) {
        const int inset = (y - 35) / 6;
        HLine(im, 2 + inset, 25 - inset, y, Wood);
        Put(im, 2 + inset, y, WoodLight);
        Put(im, 3 + inset, y, WoodLight);
        Put(im, 24 - inset, y, WoodDark);
        Put(im, 25 - inset, y, WoodDark);
        for (int x = 8; x <= 20; x += 6) Put(im, x, y, WoodDark);
    }
    for (int y : {39, 50}) {
        const int inset = (y - 35) / 6;
        HLine(im, 2 + inset, 25 - inset, y, Metal);
        HLine(im, 2 + inset, 25 - inset, y + 1, Ink);
    }
    // front lip of the bucket, over the shirt
    HLine(im, 3, 24, 35, WoodLight);
    HLine(im, 2, 25, 36, Ink);
    // hands on the rim
    EdgedEllipse(im, 3, 32, 7, 35, Skin, Skin);
    EdgedEllipse(im, 20, 32, 24, 35, Skin, Skin);
    Put(im, 5, 35, SkinShade);
    Put(im, 22, 35, SkinShade);
    // rivets where the handle meets the bucket
    Put(im, 2, 37, Metal);
    Put(im, 25, 37, Metal);
    AddOutline(im, Ink);
    return im;
}

// Small Pim for the dive, upright, arms up, mouth open: 14 x 16.
Image MakeMiniPim() {
    Image im = NewImage(14, 16, Clear);
    // arms up
    Line(im, 4, 9, 1, 5, Red);
    Line(im, 9, 9, 12, 5, Red);
    Put(im, 1, 4, Skin);
    Put(im, 12, 4, Skin);
    // legs
    FillRect(im, 5, 12, 2, 3, BlueDark);
    FillRect(im, 7, 12, 2, 3, BlueDark);
    Put(im, 6, 13, Ink);
    Put(im, 6, 14, Ink);
    // body
    FillRect(im, 4, 8, 6, 5, Red);
    // head with the cap
    EdgedEllipse(im, 3, 1, 10, 8, Skin, Skin);
    for (int y = 1; y <= 3; ++y)
        for (int x = 3; x <= 10; ++x)
            if (InEllipse(x, y, 3, 1, 10, 8)) Put(im, x, y, Blue);
    Put(im, 5, 5, Ink);
    Put(im, 8, 5, Ink);
    FillRect(im, 6, 7, 2, 1, Ink);
    AddOutline(im, Ink);
    return im;
}

// Small Pim tucked into a ball, turning over: 12 x 12.
Image MakeTuckedPim() {
    Image im = NewImage(12, 12, Clear);
    EdgedEllipse(im, 1, 1, 10, 10, Red, Red);
    EdgedEllipse(im, 2, 1, 8, 7, Skin, Skin);
    for (int y = 1; y <= 3; ++y)
        for (int x = 2; x <= 8; ++x)
            if (InEllipse(x, y, 2, 1, 8, 7)) Put(im, x, y, Blue);
    Put(im, 4, 5, Ink);
    Put(im, 6, 5, Ink);
    FillRect(im, 7, 8, 3, 2, BlueDark);   // knees
    FillRect(im, 2, 8, 2, 2, Skin);       // hands round the knees
    AddOutline(im, Ink);
    return im;
}

// ---------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------

// The whole day scene of the game screen, in screen coordinates.
Image MakeGameScene() {
    Image im = NewImage(320, 240, Sky3);
    DrawSky(im, 0, 0, 319, 125);
    DrawSun(im, 207, 34, 9);
    DrawCloud(im, 18, 26, 48);
    DrawCloud(im, 152, 60, 36);
    DrawHills(im, 0, 319, 110, 130);
    DrawMeadow(im, 0, 319, 124, 239);
    DrawBush(im, 4, 128, 26);
    DrawTree(im, 206, 64, 150);
    DrawWellFrame(im, WellX, BeamY, WellY, RopeEndY, true);
    DrawWell(im, WellX, WellY, 239);
    return im;
}

Image MakeBackground() { return Crop(MakeGameScene(), BackgroundX, BackgroundY, BackgroundW, BackgroundH); }

// One frame of the dive, drawn over the last game frame at (92, 142).
Image MakeDiveFrame(int frame) {
    Image im = NewImage(DiveW, DiveH, Clear);
    // the well's rim and opening in frame coordinates
    const int wx = WellX - DiveX, wy = WellY - DiveY;
    const int cx = wx + WellW / 2;   // right of the middle; the well is 42 wide
    const Image upright = MakeMiniPim();
    const Image headDown = FlipVertical(upright);
    const Image tucked = MakeTuckedPim();
    auto drop = [&im](int x, int y, bool big) {
        if (big) {
            Put(im, x, y, WaterLight);
            Put(im, x + 1, y, White);
            Put(im, x, y + 1, Water);
            Put(im, x + 1, y + 1, WaterLight);
        } else {
            Put(im, x, y, WaterLight);
        }
    };
    switch (frame) {
        case 1: Blit(im, upright, cx - 7, 0); break;
        case 2: Blit(im, tucked, cx - 6, 2); break;
        case 3: Blit(im, headDown, cx - 7, 1); break;
        case 4: Blit(im, headDown, cx - 7, 6); break;
        case 5:
            Blit(im, headDown, cx - 7, 10);
            drop(cx - 9, wy + 2, false);
            drop(cx + 8, wy + 1, false);
            break;
        case 6:
            Blit(im, headDown, cx - 7, 14);
            drop(cx - 10, wy, true);
            drop(cx + 9, wy - 1, true);
            break;
        case 7: {
            // a column of water rises from the opening
            for (int y = wy - 4; y <= wy + 7; ++y) {
                const int half = 2 + (y - wy + 4) / 4;
                HLine(im, cx - half, cx + half - 1, y, WaterLight);
                Put(im, cx - half, y, Water);
                Put(im, cx + half - 1, y, Water);
            }
            VLine(im, cx - 1, wy - 3, wy + 5, White);
            drop(cx - 7, wy - 6, true);
            drop(cx + 5, wy - 8, true);
            drop(cx - 3, wy - 9, false);
            break;
        }
        case 8: {
            // the splash: a crown of water with drops flying off
            for (int y = wy - 7; y <= wy + 7; ++y)
                for (int x = cx - 14; x < cx + 14; ++x) {
                    const int dx = x < cx ? cx - 1 - x : x - cx;   // 0 in the middle two columns
                    const int spike = (dx / 3) % 2 == 0 ? 0 : 3;
                    const int top = wy - 7 + spike + dx / 3;
                    if (y >= top && y - wy <= 7 - dx / 4) Put(im, x, y, dx % 5 == 1 ? White : WaterLight);
                }
            for (int y = wy - 2; y <= wy + 7; ++y) HLine(im, cx - 3, cx + 2, y, Water);
            drop(cx - 18, wy - 4, true);
            drop(cx + 16, wy - 5, true);
            drop(cx - 11, wy - 9, true);
            drop(cx + 10, wy - 9, true);
            drop(cx - 1, wy - 9, false);
            drop(cx - 20, wy, false);
            drop(cx + 19, wy + 1, false);
            break;
        }
        case 9: {
            // ripples in the opening, Pim's cap floating, last drops falling
            const int ox1 = wx + 6, oy1 = wy + 3, ox2 = wx + WellW - 7, oy2 = wy + RimH - 4;
            for (int y = oy1; y <= oy2; ++y)
                for (int x = ox1; x <= ox2; ++x) {
                    if (!InEllipse(x, y, ox1, oy1, ox2, oy2)) continue;
                    const bool ring1 = InEllipse(x, y, cx - 11, oy1 + 1, cx + 10, oy2 - 1) &&
                                       !InEllipse(x, y, cx - 9, oy1 + 2, cx + 8, oy2 - 2);
                    const bool ring2 = InEllipse(x, y, cx - 5, oy1 + 2, cx + 4, oy2 - 2) &&
                                       !InEllipse(x, y, cx - 3, oy1 + 3, cx + 2, oy2 - 3);
                    if (ring1) Put(im, x, y, WaterLight);
                    if (ring2) Put(im, x, y, Water);
                }
            // the cap, outlined so it reads on the dark water
            Image cap = NewImage(DiveW, DiveH, Clear);
            FillRect(cap, cx - 3, oy1 + 1, 6, 3, Blue);
            HLine(cap, cx - 5, cx + 4, oy1 + 3, BlueDark);
            Put(cap, cx - 2, oy1 + 1, White);
            AddOutline(cap, Ink);
            Blit(im, cap, 0, 0);
            drop(cx - 9, wy - 3, false);
            drop(cx + 8, wy - 2, false);
            drop(cx - 1, wy - 6, true);
            break;
        }
        default: break;
    }
    if (frame < 9) AddOutline(im, Ink);
    // whatever falls into the well goes behind its front
    for (int y = 0; y < DiveH; ++y)
        for (int x = 0; x < DiveW; ++x)
            if (InWellFront(x, y, wx, wy)) Put(im, x, y, Clear);
    return im;
}

// The miss cue: a red cross on a white badge, growing over three steps.
Image MakeMiss(int step) {
    Image im = NewImage(MissSize, MissSize, Clear);
    const int c = MissSize / 2;
    const int r = 5 + 3 * step;      // badge radius: 8, 11, 14 with its outline
    const int arm = 1 + 2 * step;    // half length of the cross
    EdgedEllipse(im, c - r + 1, c - r + 1, c + r - 1, c + r - 1, White, CloudShade);
    for (int k = -arm; k <= arm; ++k)
        for (int t = -1; t <= 2; ++t) {
            Put(im, c + k + t, c + k, t == 2 ? RedDark : Red);
            Put(im, c + k + t, c - k, t == 2 ? RedDark : Red);
        }
    if (step == 3) {   // little bursts around the badge
        const int burst[4][4] = {{2, 2, 4, 4}, {26, 2, 24, 4}, {2, 26, 4, 24}, {26, 26, 24, 24}};
        for (const auto& b : burst) Line(im, b[0], b[1], b[2], b[3], Yellow);
    }
    AddOutline(im, Ink);
    return im;
}

// The two small buttons over the window frame: "?" at 4..11 and "X" at
// 20..27 (columns), rows 1..8, where the game tests the pen.
Image MakeSmallButtons() {
    Image im = NewImage(ButtonsW, ButtonsH, Clear);
    const char* question[6] = {".####.", "##..##", "...##.", "..##..", "......", "..##.."};
    const char* cross[6] = {"##..##", ".####.", "..##..", "..##..", ".####.", "##..##"};
    const int left[2] = {3, 19};
    for (int b = 0; b < 2; ++b) {
        const int x = left[b];
        FillRect(im, x + 1, 1, 10, 10, Ink);        // shadow at the bottom right,
        Put(im, x + 10, 10, Clear);                 // with a rounded corner
        FillRect(im, x, 0, 10, 10, Ink);
        FillRect(im, x + 1, 1, 8, 8, Cream);
        HLine(im, x + 1, x + 8, 8, CreamShade);
        VLine(im, x + 8, 1, 8, CreamShade);
        HLine(im, x + 1, x + 7, 1, White);
        VLine(im, x + 1, 1, 7, White);
        const char** glyph = b == 0 ? question : cross;
        const Rgba ink = b == 0 ? Blue : Red;
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 6; ++col)
                if (glyph[row][col] == '#') Put(im, x + 2 + col, 2 + row, ink);
    }
    return im;
}

// A flag in the box (x, y) of 22 x 12, by language position 0..6.
void DrawFlag(Image& im, int x, int y, int language) {
    const int w = 22, h = 12;
    switch (language) {
        case 0:   // green, white, red, upright
        case 2: {  // blue, white, red, upright
            const Rgba first = language == 0 ? Green : Blue;
            FillRect(im, x, y, 7, h, first);
            FillRect(im, x + 7, y, 8, h, White);
            FillRect(im, x + 15, y, 7, h, Red);
            break;
        }
        case 1: {  // blue field, white and red saltires, red cross on white
            for (int yy = 0; yy < h; ++yy)
                for (int xx = 0; xx < w; ++xx) {
                    // distance to the two diagonals, in pixels
                    const double u = (xx + 0.5) / w, v = (yy + 0.5) / h;
                    const double d1 = std::fabs(u - v) * h, d2 = std::fabs(u + v - 1) * h;
                    const double d = d1 < d2 ? d1 : d2;
                    Put(im, x + xx, y + yy, d < 0.6 ? Red : (d < 1.6 ? White : Blue));
                }
            FillRect(im, x + 8, y, 6, h, White);
            FillRect(im, x, y + 4, w, 4, White);
            FillRect(im, x + 9, y, 4, h, Red);
            FillRect(im, x, y + 5, w, 2, Red);
            break;
        }
        case 3:   // black, red, gold, lying
            FillRect(im, x, y, w, 4, Ink);
            FillRect(im, x, y + 4, w, 4, Red);
            FillRect(im, x, y + 8, w, 4, Yellow);
            break;
        case 4:   // red, white, blue, lying
            FillRect(im, x, y, w, 4, Red);
            FillRect(im, x, y + 4, w, 4, White);
            FillRect(im, x, y + 8, w, 4, Blue);
            break;
        case 5:   // red, wide yellow, red
            FillRect(im, x, y, w, 3, Red);
            FillRect(im, x, y + 3, w, 6, Yellow);
            FillRect(im, x, y + 9, w, 3, Red);
            FillRect(im, x + 5, y + 4, 3, 4, RedDark);   // a hint of the arms
            break;
        case 6: {  // green field, yellow rhombus, blue globe
            FillRect(im, x, y, w, h, Green);
            const int cx = x + w / 2, cy = y + h / 2;
            for (int yy = y + 1; yy < y + h - 1; ++yy)
                for (int xx = x + 1; xx < x + w - 1; ++xx)
                    if (std::fabs(xx - cx + 0.5) * 5 + std::fabs(yy - cy + 0.5) * 9 <= 50) Put(im, xx, yy, Yellow);
            FillEllipse(im, cx - 4, cy - 4, cx + 3, cy + 3, Blue);
            Line(im, cx - 4, cy - 2, cx + 3, cy, White);
            break;
        }
        default: break;
    }
    FrameRect(im, x - 1, y - 1, x + w, y + h, Ink);
}

// Raised plate of a menu button inside its 42 x 41 box, leaving the outer
// three pixels to the game's selection frame.
void DrawPlate(Image& im, int bx, int by, Rgba face, Rgba light, Rgba shade) {
    const int x1 = bx + 4, y1 = by + 4, x2 = bx + MenuBoxW - 5, y2 = by + MenuBoxH - 5;
    FillRect(im, x1 + 1, y1 + 1, x2 - x1 - 1, y2 - y1 - 1, face);
    HLine(im, x1 + 2, x2 - 2, y1 + 1, light);
    VLine(im, x1 + 1, y1 + 2, y2 - 2, light);
    HLine(im, x1 + 2, x2 - 1, y2 - 1, shade);
    VLine(im, x2 - 1, y1 + 2, y2 - 1, shade);
    // outline with cut corners
    HLine(im, x1 + 1, x2 - 1, y1, Ink);
    HLine(im, x1 + 1, x2 - 1, y2, Ink);
    VLine(im, x1, y1 + 1, y2 - 1, Ink);
    VLine(im, x2, y1 + 1, y2 - 1, Ink);
}

Image MakeMenu() {
    Image im = NewImage(320, 240, Navy);
    // title
    const char* title = "PLV";
    const int tw = TextWidth(title, 3);
    DrawOutlinedText(im, (320 - tw) / 2, 3, title, 3, Gold, Ink, RedDark);
    for (int x = (320 - tw) / 2; x < (320 + tw) / 2 + 2; ++x)
        for (int y = 14; y <= 25; ++y) PutOver(im, x, y, Gold, Orange);
    // rules under and over the band of the two title lines (rows 30..47)
    HLine(im, 8, 311, 27, GoldDark);
    HLine(im, 8, 311, 50, GoldDark);
    // framed picture of the game's scene
    const int fx1 = 8, fy1 = 54, fx2 = 311, fy2 = 130;
    Image scene = NewImage(320, 240, Sky3);
    DrawSky(scene, 0, 0, 319, 239);
    DrawSun(scene, 268, 72, 8);
    DrawCloud(scene, 24, 62, 40);
    DrawCloud(scene, 196, 68, 30);
    DrawHills(scene, 0, 319, 104, 125);
    DrawMeadow(scene, 0, 319, 116, 239);
    DrawBush(scene, 30, 106, 22);
    DrawBush(scene, 238, 108, 20);
    DrawTree(scene, 62, 66, 124);
    DrawTree(scene, 278, 70, 126);
    const int wellX = 139, wellY = 118;
    DrawWellFrame(scene, wellX, 58, wellY, 64, false);
    DrawWell(scene, wellX, wellY, 239);
    Blit(scene, MakePim(), wellX + 7, 60);
    for (int y = fy1 + 1; y < fy2; ++y)
        for (int x = fx1 + 1; x < fx2; ++x) Put(im, x, y, Get(scene, x, y));
    FrameRect(im, fx1 - 2, fy1 - 2, fx2 + 2, fy2 + 2, Ink);
    FrameRect(im, fx1 - 1, fy1 - 1, fx2 + 1, fy2 + 1, Gold);
    FrameRect(im, fx1, fy1, fx2, fy2, Ink);
    // language buttons
    const char* labels[7] = {"IT", "EN", "FR", "DE", "NL", "ES", "BR"};
    for (int i = 0; i < 7; ++i) {
        const int bx = MenuBoxX[i], by = MenuBoxY[i];
        DrawPlate(im, bx, by, Cream, White, CreamShade);
        DrawFlag(im, bx + 10, by + 7, i);
        DrawText(im, bx + 10, by + 21, labels[i], 2, Navy);
    }
    // help and quit
    const Rgba face[2] = {Blue, Red}, light[2] = {Sky1, Cheek}, shade[2] = {BlueDark, RedDark};
    for (int i = 0; i < 2; ++i) {
        const int bx = MenuBoxX[7 + i], by = MenuBoxY[7 + i];
        DrawPlate(im, bx, by, face[i], light[i], shade[i]);
    }
    DrawOutlinedText(im, MenuBoxX[7] + 14, MenuBoxY[7] + 10, "?", 3, White, Ink, Clear);
    Image cross = NewImage(im.W, im.H, Clear);
    const int qx = MenuBoxX[8] + 20, qy = MenuBoxY[8] + 20;   // middle of the plate
    for (int k = -8; k <= 8; ++k)
        for (int t = -1; t <= 2; ++t) {
            Put(cross, qx + k + t, qy + k, White);
            Put(cross, qx + k + t, qy - k, White);
        }
    AddOutline(cross, Ink);
    Blit(im, cross, 0, 0);
    // a strip of meadow between the buttons, below the last text row
    for (int x = 44; x <= 275; ++x) {
        const int top = 216 + static_cast<int>(std::lround(2 * std::sin(x / 13.0)));
        VLine(im, x, top, 239, Grass);
        Put(im, x, top, Ink);
        Put(im, x, top + 1, GrassLight);
    }
    for (int x = 50; x <= 270; x += 11) {
        const uint32_t h = Hash(x, 7);
        const int y = 224 + static_cast<int>(h % 10);
        PutOver(im, x, y, Grass, GrassDark);
        PutOver(im, x - 1, y - 1, Grass, GrassDark);
        PutOver(im, x + 1, y - 1, Grass, GrassDark);
        if (h % 3 == 0) {
            const Rgba petal = h % 2 ? White : Yellow;
            PutOver(im, x + 4, y - 2, Grass, petal);
            PutOver(im, x + 3, y - 1, Grass, petal);
            PutOver(im, x + 5, y - 1, Grass, petal);
            PutOver(im, x + 4, y, Grass, petal);
            PutOver(im, x + 4, y - 1, Grass, Red);
        }
    }
    // a few stars in the corners of the dark field, away from the text rows
    const int stars[6][2] = {{20, 8}, {60, 18}, {262, 10}, {300, 20}, {110, 6}, {214, 16}};
    for (const auto& s : stars) {
        Put(im, s[0], s[1], Yellow);
        Put(im, s[0] - 1, s[1], NavyLight);
        Put(im, s[0] + 1, s[1], NavyLight);
        Put(im, s[0], s[1] - 1, NavyLight);
        Put(im, s[0], s[1] + 1, NavyLight);
    }
    return im;
}

// ---------------------------------------------------------------------------
// Output
// ---------------------------------------------------------------------------

bool WritePng(const std::string& path, const Image& im) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows(static_cast<size_t>(im.H));
    std::vector<Rgba> pixels = im.Px;
    for (Rgba& p : pixels)
        if (p.A == 0) p = Clear;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(im.W), static_cast<png_uint_32>(im.H), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // No row filters: the console decodes all 16 pictures at every start, and
    // unfiltered rows cost it far less than the few kilobytes they add.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < im.H; ++y)
        rows[static_cast<size_t>(y)] = reinterpret_cast<png_bytep>(&pixels[static_cast<size_t>(y) * im.W]);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

}   // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    static_assert(sizeof(Rgba) == 4, "pixels are written as packed RGBA");
    const std::string folder = std::string(argv[1]) + "/";
    struct Output {
        std::string Name;
        Image Picture;
    };
    std::vector<Output> outputs;
    outputs.push_back({"mainmenu2.png", MakeMenu()});
    outputs.push_back({"PLV_sfondo.png", MakeBackground()});
    outputs.push_back({"pim2.png", MakePim()});
    outputs.push_back({"tastini.png", MakeSmallButtons()});
    for (int step = 1; step <= 3; ++step) outputs.push_back({"m" + std::to_string(step) + ".png", MakeMiss(step)});
    for (int frame = 1; frame <= 9; ++frame)
        outputs.push_back({"tuffo0" + std::to_string(frame) + ".png", MakeDiveFrame(frame)});
    for (const Output& o : outputs)
        if (!WritePng(folder + o.Name, o.Picture)) {
            std::fprintf(stderr, "make_art: cannot write %s%s\n", folder.c_str(), o.Name.c_str());
            return 1;
        }
    return 0;
}
