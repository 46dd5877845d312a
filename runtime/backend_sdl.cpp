// backend_sdl.cpp - the platform part on the desktop: an SDL2 window, the PC
// keyboard as the console's buttons, the mouse as the touch screen.
//
// The 320 x 240 picture is scaled by a whole factor (3 to begin with) and
// letterboxed in a resizable window. Key codes are PC keyboard scan codes, so
// the console's codes (A 30, B 32, ...) are the keys bound to its buttons.
// Frame waits sleep and finish with a short spin, so an idle screen costs
// little. Closing the window, Escape, SIGINT, SIGTERM, SIGHUP and SIGQUIT
// end the program through EndProgram, and so does the loss of the X server
// (through the exit hook, as Xlib then calls exit()). The process's side
// (descriptors, signals, the display check, the exit status) is in
// desktop_process.cpp.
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
#include "desktop_process.h"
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
// Frame waits sleep until this close to the deadline, then spin.
constexpr double SpinMs = 0.3;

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
    SDL_Renderer* Renderer = nullptr;
    SDL_Texture* Texture = nullptr;
    uint16_t Shown[ScreenW * ScreenH] = {};
    bool HaveShown = false;
    bool NeedRedraw = true;

    uint8_t Keys[256] = {};
    // A press stays visible until it has been read once, so that a tap
    // shorter than a frame is not lost.
    uint8_t Pressed[256] = {};
    bool QuitRequested = false;
    double QuitAtMs = 0;
    double LastFrameMs = 0;
    double LastPumpMs = -PumpEveryMs;

    int Pen = 0;
    int PenPressed = 0;
    double PenX = 0, PenY = 0;
    int MouseX = 0, MouseY = 0;   // window coordinates of the last mouse event

    bool Ending = false;       // BackendEndProgram has begun
    bool InExitHook = false;   // ending from the process-exit hook
};

DesktopState Desk;
volatile std::sig_atomic_t SignalSeen = 0;

double ClockMs() {
    using namespace std::chrono;
    static const steady_clock::time_point origin = steady_clock::now();
    return duration<double, std::milli>(steady_clock::now() - origin).count();
}

void OnSignal(int) { SignalSeen = 1; }

// Where the screen lies in the renderer's output: the largest whole factor
// that fits, centred; a window smaller than the screen gets the largest
// picture of the same shape.
SDL_Rect PictureRect() {
    int w = ScreenW, h = ScreenH;
    if (Desk.Renderer) SDL_GetRendererOutputSize(Desk.Renderer, &w, &h);
    int scale = std::min(w / ScreenW, h / ScreenH);
    SDL_Rect r;
    if (scale >= 1) {
        r.w = ScreenW * scale;
        r.h = ScreenH * scale;
    } else if (w * ScreenH < h * ScreenW) {
        r.w = std::max(w, 1);
        r.h = std::max(w * ScreenH / ScreenW, 1);
    } else {
        r.h = std::max(h, 1);
        r.w = std::max(h * ScreenW / ScreenH, 1);
    }
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

// Mouse position (window coordinates) to screen coordinates, through the
// letterbox; outside the picture it lies outside 0..319 / 0..239.
void MouseToScreen(int mx, int my) {
    Desk.MouseX = mx;
    Desk.MouseY = my;
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(Desk.Window, &ww, &wh);
    SDL_GetRendererOutputSize(Desk.Renderer, &ow, &oh);
    double ox = mx * double(ow) / std::max(ww, 1);
    double oy = my * double(oh) / std::max(wh, 1);
    SDL_Rect r = PictureRect();
    Desk.PenX = (ox - r.x) * ScreenW / r.w;
    Desk.PenY = (oy - r.y) * ScreenH / r.h;
}

void Redraw() {
    if (!Desk.Renderer || !Desk.Texture) return;
    SDL_UpdateTexture(Desk.Texture, nullptr, Desk.Shown, ScreenW * sizeof(uint16_t));
    SDL_SetRenderDrawColor(Desk.Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Desk.Renderer);
    SDL_Rect r = PictureRect();
    SDL_RenderCopy(Desk.Renderer, Desk.Texture, nullptr, &r);
    SDL_RenderPresent(Desk.Renderer);
    Desk.NeedRedraw = false;
}

void RequestQuit(double now) {
    if (Desk.QuitRequested) return;
    Desk.QuitRequested = true;
    Desk.QuitAtMs = now;
}

void SetKey(SDL_Scancode key, bool down) {
    for (const KeyBinding& b : KeyBindings)
        if (b.Key == key) {
            Desk.Keys[b.Code] = down ? 1 : 0;
            if (down) Desk.Pressed[b.Code] = 1;
        }
}

void PumpEvents(double now) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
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
            MouseToScreen(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                MouseToScreen(e.button.x, e.button.y);
                Desk.Pen = e.type == SDL_MOUSEBUTTONDOWN ? 1 : 0;
                if (Desk.Pen) Desk.PenPressed = 1;
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Key-ups sent elsewhere never arrive: nothing stays held.
                std::memset(Desk.Keys, 0, sizeof Desk.Keys);
                Desk.Pen = 0;
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                       e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                Desk.NeedRedraw = true;
                MouseToScreen(Desk.MouseX, Desk.MouseY);
            }
            break;
        default:
            break;
        }
    }
    if (Desk.NeedRedraw && Desk.HaveShown) Redraw();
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

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (const char* drivers = DesktopVideoDrivers()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
    const bool opened = SDL_Init(SDL_INIT_VIDEO) == 0;
    DesktopCheckDisplay(opened, opened ? SDL_GetCurrentVideoDriver() : nullptr, SDL_GetError());
    Desk.Window = SDL_CreateWindow("PLV", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   ScreenW * StartScale, ScreenH * StartScale, SDL_WINDOW_RESIZABLE);
    if (Desk.Window) {
        SDL_SetWindowMinimumSize(Desk.Window, ScreenW, ScreenH);
        Desk.Renderer = SDL_CreateRenderer(Desk.Window, -1, 0);
    }
    if (Desk.Renderer)
        Desk.Texture = SDL_CreateTexture(Desk.Renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                         ScreenW, ScreenH);
    if (!Desk.Texture) {
        std::fprintf(stderr, "plv: cannot open the display: %s\n", SDL_GetError());
        std::fflush(nullptr);
        _exit(1);
    }
    Desk.LastFrameMs = ClockMs();
}

void BackendClose() {
    // From the exit hook the process is already on its way out, most often
    // because Xlib lost the X server and called exit() (perhaps from inside
    // an earlier close): one more X request would then spin forever. The
    // system closes the connection anyway.
    if (!Desk.InExitHook) {
        if (Desk.Texture) SDL_DestroyTexture(Desk.Texture);
        if (Desk.Renderer) SDL_DestroyRenderer(Desk.Renderer);
        if (Desk.Window) {
            SDL_DestroyWindow(Desk.Window);
            SDL_Quit();
        }
    }
    Desk.Texture = nullptr;
    Desk.Renderer = nullptr;
    Desk.Window = nullptr;
}

void BackendShowFrame(const uint16_t* pixels) {
    double now = Poll();
    Desk.LastFrameMs = now;
    // The menu shows the same picture frame after frame: upload only changes.
    if (!Desk.HaveShown || Desk.NeedRedraw || std::memcmp(Desk.Shown, pixels, sizeof Desk.Shown) != 0) {
        std::memcpy(Desk.Shown, pixels, sizeof Desk.Shown);
        Desk.HaveShown = true;
        Redraw();
    }
}

double BackendNowMs() { return Poll(); }

void BackendWaitUntil(double deadlineMs) {
    for (;;) {
        double left = deadlineMs - Poll();
        if (left <= 0) return;
        if (left > SpinMs) SleepMs(std::min(left - SpinMs, PumpEveryMs * 8));
    }
}

int BackendButtonDown(int code) {
    Poll();
    code &= 255;
    // A quit holds both volume buttons until the program ends.
    if (Desk.QuitRequested && (code == BothVolume || code == VolDown || code == VolUp)) return 1;
    int down = Desk.Keys[code] | Desk.Pressed[code];
    Desk.Pressed[code] = 0;
    return down;
}

void BackendReadPen(double& x, double& y, int& pen, int& hasTouch) {
    Poll();
    x = Desk.PenX;
    y = Desk.PenY;
    pen = Desk.Pen | Desk.PenPressed;
    Desk.PenPressed = 0;
    hasTouch = 1;
}

void BackendEndProgram(double errorCode) {
    Desk.Ending = true;
    BackendClose();
    const int status = DesktopEndStatus(errorCode);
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

void BackendAtProcessExit() {
    if (Desk.Ending) return;
    Desk.InExitHook = true;
    EndProgram();
}

void BackendEnterProgramFolder() {
    std::string folder = ProgramFolder();
    if (!folder.empty() && chdir(folder.c_str()) != 0)
        std::fprintf(stderr, "plv: cannot enter %s\n", folder.c_str());
}

void BackendMakeTempFolder() { CreatePrivateTempFolder(); }
