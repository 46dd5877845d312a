// desktop_floor.cpp - the least a desktop window for the game's screen can
// cost, for desktop_cost.sh to measure beside the game: a plain SDL2 window
// of the game's size (320 x 240 three times enlarged) that presents a frame
// of one colour 30 times a second through the window's own surface, the
// frame scaled by 3 each time, and pumps its events in between. On x11 the
// surface is kept from a renderer, as the game keeps it; elsewhere (wayland)
// SDL makes it as it would for any SDL2 program. It ends on a closed window,
// Escape, SIGINT or SIGTERM.
//
//   desktop_floor
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int ScreenW = 320, ScreenH = 240, Scale = 3;
constexpr double FramePeriodMs = 1000.0 / 30.0;
// The colour of every frame: the red that desktop_cost.sh looks for (the
// game's menu shows it in its selection frame).
constexpr uint16_t FrameColour = 0xF800;

uint16_t Frame[ScreenW * ScreenH];

// The frame scaled by 3 into the window surface: each row turned into the
// surface's format once, each pixel written 3 times, the row copied twice.
void Present(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || surface->format->BytesPerPixel != 4 || surface->w < ScreenW * Scale ||
        surface->h < ScreenH * Scale)
        return;
    SDL_LockSurface(surface);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < ScreenH; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + y * Scale * surface->pitch);
        const uint16_t* source = Frame + y * ScreenW;
        for (int x = 0; x < ScreenW; ++x) {
            const uint16_t p = source[x];
            const Uint32 c = SDL_MapRGB(surface->format, (p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3);
            row[x * Scale] = row[x * Scale + 1] = row[x * Scale + 2] = c;
        }
        for (int k = 1; k < Scale; ++k)
            std::memcpy(pixels + (y * Scale + k) * surface->pitch, row, ScreenW * Scale * 4);
    }
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "desktop_floor: %s\n", SDL_GetError());
        return 1;
    }
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("PLV floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          ScreenW * Scale, ScreenH * Scale, SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "desktop_floor: %s\n", SDL_GetError());
        return 1;
    }
    for (uint16_t& p : Frame) p = FrameColour;
    double deadline = SDL_GetTicks();
    for (bool running = true; running;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE))
                running = false;
        Present(window);
        deadline += FramePeriodMs;
        const double now = SDL_GetTicks();
        if (deadline > now) SDL_Delay(static_cast<Uint32>(deadline - now));
        else deadline = now;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
