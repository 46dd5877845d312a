// backend_sdl.cpp - the platform part on the desktop: an SDL2 window, the PC
// keyboard as the console's buttons, the mouse as the touch screen.
//
// The 320 x 240 picture is scaled by a whole factor (3 to begin with) and
// letterboxed in a resizable window, at least 320 x 240. It goes to the screen
// through the window's own surface, scaled by our own code (window_scaler.h):
// no renderer, so no OpenGL stack is loaded; only the rows that changed are
// sent. Key codes are PC keyboard scan codes, so the console's codes (A 30,
// B 32, ...) are the keys bound to its buttons.
// Frame waits sleep. The game's own waits poll the clock, the buttons or the
// pen in a loop without presenting a frame; once a frame's worth of such
// reads has passed, each further one sleeps a little first, so those waits
// do not hold a core either. Closing the window, Escape, SIGINT, SIGTERM,
// SIGHUP and SIGQUIT end the program through EndProgram with status 0. The
// loss of the display ends it too, with the display status: the X server's
// through the exit hook (Xlib then calls exit()), the Wayland compositor's
// through the quit event SDL then sends; the window's connection tells it
// from an ordinary exit or close (desktop_display.cpp).
// On x11 the window's surface is SDL's own; on a driver without one (SDL
// 2.26's wayland) SDL makes it through a renderer.
// The process's side (descriptors, signals, the display check, the exit
// status) is in desktop_process.cpp.
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

#include "runtime_internal.h"
#include "backend.h"
#include "input_latch.h"
#include "window_scaler.h"
#include "desktop_process.h"
#include "desktop_display.h"
#include "runtime/buttons.h"
#include "runtime/runtime.h"

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

namespace {

constexpr int StartScale = 3;
constexpr double PumpEveryMs = 1.0;
// A quit (window closed, Escape) normally ends the program at the next frame,
// through the volume chord; a wait that presents no frame ends it after this.
constexpr double QuitWithoutFrameMs = 500.0;
// The longest sleep of a frame wait, so that events keep being pumped.
constexpr double WaitSliceMs = 8.0;

// Reads that ask the same thing again and again with no frame presented in
// between: the clock (DelayMs), the buttons (the wait for released buttons,
// one pass over the 256 codes after the other) and the pen (the wait for it
// to lift). The first FreeReads since the last frame are many times what a
// frame makes itself (a pass over the 256 codes asks about 30 buttons, the
// console's); after those, every NapEvery-th read (about once a pass for
// the buttons) sleeps NapMs before it answers.
enum ReadKind { ClockRead, ButtonRead, PenRead, ReadKinds };
constexpr unsigned FreeReads[ReadKinds] = {8, 1024, 8};
constexpr unsigned NapEvery[ReadKinds] = {1, 32, 1};
constexpr double NapMs = 0.5;

using namespace ButtonCode;

struct KeyBinding {
    SDL_Scancode Key;
    uint8_t Code;   // the console's key code (a PC scan code)
};

const KeyBinding KeyBindings[] = {
    {SDL_SCANCODE_A, A},         {SDL_SCANCODE_Z, ASecond},
    {SDL_SCANCODE_D, B},         {SDL_SCANCODE_X, BSecond},
    {SDL_SCANCODE_S, X},         {SDL_SCANCODE_LCTRL, XSecond},
    {SDL_SCANCODE_W, Y},         {SDL_SCANCODE_CAPSLOCK, YSecond},
    {SDL_SCANCODE_RETURN, Start},
    {SDL_SCANCODE_TAB, Select},
    {SDL_SCANCODE_LSHIFT, L},
    {SDL_SCANCODE_RSHIFT, R},
    {SDL_SCANCODE_SPACE, StickPush},
    {SDL_SCANCODE_PAGEUP, VolDown},
    {SDL_SCANCODE_PAGEDOWN, VolUp},
    {SDL_SCANCODE_UP, Up},       {SDL_SCANCODE_DOWN, Down},
    {SDL_SCANCODE_LEFT, Left},   {SDL_SCANCODE_RIGHT, Right},
};

struct DesktopState {
    SDL_Window* Window = nullptr;
    SDL_Surface* LastSurface = nullptr;   // the surface last painted
    uint32_t SurfaceFormat = 0;           // the format Layout was made for
    PixelLayout Layout;
    uint16_t Shown[ScreenW * ScreenH] = {};
    bool HaveShown = false;
    bool NeedRedraw = true;
    unsigned Reads[ReadKinds] = {};   // since the last frame presented

    ButtonLatches Keys;   // by console key code
    bool QuitRequested = false;
    double QuitAtMs = 0;
    double LastFrameMs = 0;
    double LastPumpMs = -PumpEveryMs;

    PenLatch Pen;
    int MouseX = 0, MouseY = 0;   // window coordinates of the last mouse event

    bool Ending = false;       // BackendEndProgram has begun
    bool InExitHook = false;   // ending from the process-exit hook
    std::string DisplayLost;   // how the display went away, when it did
};

DesktopState Desk;
volatile std::sig_atomic_t SignalSeen = 0;

double ClockMs() {
    using namespace std::chrono;
    static const steady_clock::time_point origin = steady_clock::now();
    return duration<double, std::milli>(steady_clock::now() - origin).count();
}

void OnSignal(int) { SignalSeen = 1; }

// The window's surface (made again by SDL after a resize) and our pixel
// layout for its format.
SDL_Surface* WindowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(Desk.Window);
    if (surface && surface->format->format != Desk.SurfaceFormat) {
        const SDL_PixelFormat* f = surface->format;
        Desk.Layout = MakePixelLayout(f->BytesPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
        Desk.SurfaceFormat = f->format;
    }
    return surface;
}

WindowPixels PixelsOf(SDL_Surface* surface) {
    return {static_cast<uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
}

// Mouse position (window coordinates) to screen coordinates, through the
// letterbox; outside the picture it lies outside 0..319 / 0..239.
void MouseToScreen(int mx, int my, double& x, double& y) {
    Desk.MouseX = mx;
    Desk.MouseY = my;
    x = Desk.Pen.X;
    y = Desk.Pen.Y;
    SDL_Surface* surface = WindowSurface();
    if (!surface) return;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(Desk.Window, &ww, &wh);
    // The surface has the window's pixels, which may outnumber its points.
    double ox = mx * double(surface->w) / std::max(ww, 1);
    double oy = my * double(surface->h) / std::max(wh, 1);
    WindowToScreen(PlacePicture(surface->w, surface->h), ox, oy, x, y);
}

void MouseMoved(int mx, int my) {
    double x, y;
    MouseToScreen(mx, my, x, y);
    LatchPenMove(Desk.Pen, x, y);
}

// Screen rows firstRow..endRow-1 of the shown frame to the window; with
// whole, the border and every row.
void Redraw(bool whole, int firstRow = 0, int endRow = ScreenH) {
    if (!Desk.Window) return;
    SDL_Surface* surface = WindowSurface();
    if (!surface) return;
    const PicturePlace place = PlacePicture(surface->w, surface->h);
    // A new surface (after a resize) holds nothing yet.
    if (surface != Desk.LastSurface) whole = true;
    Desk.LastSurface = surface;
    if (whole) {
        firstRow = 0;
        endRow = ScreenH;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const WindowPixels out = PixelsOf(surface);
    if (whole) PaintBorder(out, place, Desk.Layout);
    PaintRows(Desk.Shown, firstRow, endRow, out, place, Desk.Layout);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) {
        SDL_UpdateWindowSurface(Desk.Window);
    } else {
        const int top = std::max(place.Y + firstRow * place.Scale, 0);
        const int bottom = std::min(place.Y + endRow * place.Scale, surface->h);
        if (top < bottom) {
            SDL_Rect band{0, top, surface->w, bottom - top};
            SDL_UpdateWindowSurfaceRects(Desk.Window, &band, 1);
        }
    }
    Desk.NeedRedraw = false;
}

void RequestQuit(double now) {
    if (Desk.QuitRequested) return;
    Desk.QuitRequested = true;
    Desk.QuitAtMs = now;
}

void SetKey(SDL_Scancode key, bool down) {
    for (const KeyBinding& b : KeyBindings)
        if (b.Key == key) LatchKey(Desk.Keys, b.Code, down);
}

void PumpEvents(double now) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // Also what SDL sends when the Wayland compositor has gone.
            if (DisplayLinkLost(Desk.DisplayLost)) EndProgram();
            RequestQuit(now);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                if (e.type == SDL_KEYDOWN) RequestQuit(now);
            } else {
                SetKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            }
            break;
        case SDL_MOUSEMOTION:
            MouseMoved(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                double x, y;
                MouseToScreen(e.button.x, e.button.y, x, y);
                LatchPenPlace(Desk.Pen, e.type == SDL_MOUSEBUTTONDOWN, x, y);
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Key-ups sent elsewhere never arrive: nothing stays held.
                LatchReleaseAll(Desk.Keys);
                LatchSet(Desk.Pen.Touch, false);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // A window manager keeps to the minimum size; without one,
                // a smaller window is made large enough again.
                if (e.window.data1 < ScreenW || e.window.data2 < ScreenH)
                    SDL_SetWindowSize(Desk.Window, std::max<int>(e.window.data1, ScreenW),
                                      std::max<int>(e.window.data2, ScreenH));
                Desk.NeedRedraw = true;
                MouseMoved(Desk.MouseX, Desk.MouseY);
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                Desk.NeedRedraw = true;
            }
            break;
        default:
            break;
        }
    }
    if (Desk.NeedRedraw && Desk.HaveShown) Redraw(true);
}

// Every poll: at most one event pump per PumpEveryMs, the signals and the
// quit that no frame came to act on.
double Poll() {
    double now = ClockMs();
    if (Desk.Ending) return now;
    if (SignalSeen) EndProgram();
    if (Desk.Window && now - Desk.LastPumpMs >= PumpEveryMs) {
        Desk.LastPumpMs = now;
        PumpEvents(now);
    }
    if (Desk.QuitRequested && now - std::max(Desk.QuitAtMs, Desk.LastFrameMs) > QuitWithoutFrameMs)
        EndProgram();
    return now;
}

void SleepMs(double ms) {
    if (ms <= 0) return;
    timespec t;
    t.tv_sec = static_cast<time_t>(ms / 1000);
    t.tv_nsec = static_cast<long>((ms - t.tv_sec * 1000.0) * 1e6);
    while (nanosleep(&t, &t) != 0 && errno == EINTR && !SignalSeen) {
    }
}

// Every read that the game's waits repeat: past a frame's worth of them with
// no frame presented, it first gives up the processor for a moment.
void BeforeRead(ReadKind kind) {
    const unsigned n = ++Desk.Reads[kind];
    if (n > FreeReads[kind] && (n - FreeReads[kind]) % NapEvery[kind] == 0) SleepMs(NapMs);
}

std::string ProgramFolder() {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    path[n] = '\0';
    char* slash = std::strrchr(path, '/');
    if (!slash) return "";
    if (slash == path) return "/";
    *slash = '\0';
    return path;
}

}  // namespace

// ---------------------------------------------------------------------------
// Backend
// ---------------------------------------------------------------------------

void BackendOpen(int width, int height, int fullScreen) {
    // The game always asks for the console's 320 x 240; the window is the
    // desktop's way to show it, so the full-screen flag is not followed.
    (void)width;
    (void)height;
    (void)fullScreen;
    if (Desk.Window) return;
    DesktopProcessStart(OnSignal);

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (const char* drivers = DesktopVideoDrivers()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
    const bool opened = SDL_Init(SDL_INIT_VIDEO) == 0;
    const char* driver = opened ? SDL_GetCurrentVideoDriver() : nullptr;
    DesktopCheckDisplay(opened, driver, SDL_GetError());
    // Read when the window's surface is first made: where the driver has a
    // surface of its own, no renderer behind it, so no OpenGL.
    if (DesktopDriverHasOwnSurface(driver)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_ClearError();
    Desk.Window = SDL_CreateWindow("PLV", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   ScreenW * StartScale, ScreenH * StartScale, SDL_WINDOW_RESIZABLE);
    if (Desk.Window) SDL_SetWindowMinimumSize(Desk.Window, ScreenW, ScreenH);
    if (!Desk.Window || !WindowSurface()) DesktopNoWindow(driver, Desk.Window != nullptr, SDL_GetError());
    DisplayLinkRemember(Desk.Window);
    Desk.LastFrameMs = ClockMs();
}

void BackendClose() {
    // From the exit hook the process is already on its way out, most often
    // because Xlib lost the X server and called exit() (perhaps from inside
    // an earlier close): one more X request would then spin forever. Nor is
    // anything asked of a display that has gone. The system closes the
    // connection anyway.
    if (!Desk.InExitHook && Desk.DisplayLost.empty() && Desk.Window) {
        SDL_DestroyWindow(Desk.Window);
        SDL_Quit();
    }
    Desk.Window = nullptr;
}

void BackendShowFrame(const uint16_t* pixels) {
    double now = Poll();
    Desk.LastFrameMs = now;
    std::memset(Desk.Reads, 0, sizeof Desk.Reads);
    // The menu shows the same picture frame after frame, and a game frame
    // differs from the one before in a few rows: send only the rows between
    // the first and the last that changed.
    constexpr size_t RowBytes = ScreenW * sizeof(uint16_t);
    auto same = [&](int y) { return std::memcmp(Desk.Shown + y * ScreenW, pixels + y * ScreenW, RowBytes) == 0; };
    if (!Desk.HaveShown || Desk.NeedRedraw) {
        std::memcpy(Desk.Shown, pixels, sizeof Desk.Shown);
        Desk.HaveShown = true;
        Redraw(true);
        return;
    }
    int first = 0, end = ScreenH;
    while (first < end && same(first)) ++first;
    if (first == end) return;
    while (same(end - 1)) --end;
    std::memcpy(Desk.Shown + first * ScreenW, pixels + first * ScreenW, (end - first) * RowBytes);
    Redraw(false, first, end);
}

double BackendNowMs() {
    BeforeRead(ClockRead);
    return Poll();
}

void BackendWaitUntil(double deadlineMs) {
    for (;;) {
        double left = deadlineMs - Poll();
        if (left <= 0) return;
        SleepMs(std::min(left, WaitSliceMs));
    }
}

int BackendButtonDown(int code) {
    BeforeRead(ButtonRead);
    Poll();
    code &= 255;
    // A quit holds both volume buttons until the program ends.
    if (Desk.QuitRequested && (code == BothVolume || code == VolDown || code == VolUp)) return 1;
    return LatchRead(Desk.Keys.Codes[code]);
}

int BackendVolumeChordDown() {
    BeforeRead(ButtonRead);
    Poll();
    if (Desk.QuitRequested) return 1;
    return LatchRead(Desk.Keys.VolumeChord);
}

void BackendReadPen(double& x, double& y, int& pen, int& hasTouch) {
    BeforeRead(PenRead);
    Poll();
    pen = LatchPenRead(Desk.Pen, x, y);
    hasTouch = 1;
}

void BackendEndProgram(double errorCode) {
    Desk.Ending = true;
    BackendClose();
    const int status = Desk.DisplayLost.empty()
                           ? DesktopEndStatus(errorCode)
                           : DesktopDisplayLostStatus(SDL_GetCurrentVideoDriver(), Desk.DisplayLost);
    std::fflush(nullptr);
    std::string folder = ProgramFolder();
    if (!folder.empty()) {
        std::string menu = folder + "/gp2xmenu";
        execl(menu.c_str(), "gp2xmenu", static_cast<char*>(nullptr));
    }
    execl("/usr/gp2x/gp2xmenu", "gp2xmenu", static_cast<char*>(nullptr));
    std::fputs("exit\n", stdout);
    std::fflush(stdout);
    // exit() must not run twice: from the exit hook, leave at once.
    if (Desk.InExitHook) _exit(status);
    std::exit(status);
}

void BackendWriteOutput(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

void BackendWriteWarning(const char* line) {
    std::fprintf(stderr, "plv: %s\n", line);
    std::fflush(stderr);
}

void BackendAtProcessExit() {
    if (Desk.Ending) return;
    Desk.InExitHook = true;
    // Nothing in the program calls exit(): Xlib does, when the X server has
    // gone. A signal or a quit that came first ends the program as asked.
    if (!SignalSeen && !Desk.QuitRequested) DisplayLinkLost(Desk.DisplayLost);
    EndProgram();
}

void BackendEnterProgramFolder() {
    std::string folder = ProgramFolder();
    if (!folder.empty() && chdir(folder.c_str()) != 0)
        std::fprintf(stderr, "plv: cannot enter %s\n", folder.c_str());
}

void BackendMakeTempFolder() { CreatePrivateTempFolder(); }
