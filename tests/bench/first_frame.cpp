// first_frame.cpp - for desktop_cost.sh: starts a program and measures the
// time from its exec to the moments its window shows given colours at given
// points, one after the other, by reading that one pixel of the window from
// the X server every half millisecond.
//
//   first_frame NAME X,Y,RRGGBB [X,Y,RRGGBB...] -- PROGRAM [ARGS...]
//
// NAME is the window's title (WM_NAME), or its id as 0x... for a window that
// is there already (a Wayland compositor's output); (X, Y) a point in window
// coordinates. A colour that never shows because a later one came first (a
// compositor shows only the last frame of those committed between two of
// its repaints) takes the time of that later one. When the
// last colour has shown (each component within 8), it prints "PID MS..." on
// standard output, one time per point, and then waits for the program to
// end, with its exit status. The program's own output goes to /dev/null.
// Gives up after 10 s (exit 2).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

bool XFailed = false;

int OnXError(Display*, XErrorEvent*) {
    XFailed = true;   // the window went away or is not mapped yet
    return 0;
}

// The viewable top-level window with this title, or 0.
Window FindWindow(Display* display, const char* name) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr, found = 0;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        XFailed = false;
        if (XFetchName(display, children[i], &title) && title) {
            XWindowAttributes a;
            if (std::strcmp(title, name) == 0 && XGetWindowAttributes(display, children[i], &a) && !XFailed &&
                a.map_state == IsViewable)
                found = children[i];
            XFree(title);
        }
    }
    if (children) XFree(children);
    return found;
}

// 1 when the pixel at (x, y) of the window is within 8 of the colour; the
// window becomes 0 when it is gone (SDL may make a window again for its
// renderer).
bool PixelIs(Display* display, Window& window, int x, int y, unsigned long rgb) {
    XFailed = false;
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    XSync(display, False);
    if (!image || XFailed) {
        if (image) XDestroyImage(image);
        window = 0;
        return false;
    }
    const unsigned long p = XGetPixel(image, 0, 0);
    auto component = [](unsigned long value, unsigned long mask) {
        while (mask && !(mask & 1)) {
            mask >>= 1;
            value >>= 1;
        }
        return static_cast<int>((value & mask) * 255 / (mask ? mask : 1));
    };
    const int got[3] = {component(p, image->red_mask), component(p, image->green_mask),
                        component(p, image->blue_mask)};
    XDestroyImage(image);
    const int want[3] = {int(rgb >> 16 & 255), int(rgb >> 8 & 255), int(rgb & 255)};
    for (int k = 0; k < 3; ++k)
        if (std::abs(got[k] - want[k]) > 8) return false;
    return true;
}

}  // namespace

struct Target {
    int X = 0, Y = 0;
    unsigned long Rgb = 0;
};

int main(int argc, char** argv) {
    std::vector<Target> targets;
    int program = 2;
    for (; program < argc && std::strcmp(argv[program], "--") != 0; ++program) {
        Target t;
        if (std::sscanf(argv[program], "%d,%d,%lx", &t.X, &t.Y, &t.Rgb) != 3) break;
        targets.push_back(t);
    }
    if (argc < 2 || targets.empty() || program + 1 >= argc || std::strcmp(argv[program], "--") != 0) {
        std::fprintf(stderr, "usage: first_frame NAME X,Y,RRGGBB [X,Y,RRGGBB...] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    ++program;
    const char* name = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_frame: no display\n");
        return 2;
    }
    XSetErrorHandler(OnXError);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[program], argv + program);
        _exit(127);
    }
    if (pid < 0) return 2;

    Window window = 0;
    std::vector<double> times;
    while (times.size() < targets.size()) {
        const Target& t = targets[times.size()];
        if (!window) window = std::strncmp(name, "0x", 2) == 0 ? std::strtoul(name, nullptr, 16) : FindWindow(display, name);
        size_t shown = targets.size();
        for (size_t k = times.size(); window && k < targets.size() && shown == targets.size(); ++k)
            if (PixelIs(display, window, targets[k].X, targets[k].Y, targets[k].Rgb)) shown = k;
        if (shown < targets.size()) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            while (times.size() <= shown) times.push_back(ms);
            continue;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid || Clock::now() - start > std::chrono::seconds(10)) {
            std::fprintf(stderr, "first_frame: %s showed no %06lx at (%d, %d)\n", argv[program], t.Rgb, t.X, t.Y);
            kill(pid, SIGKILL);
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::printf("%d", static_cast<int>(pid));
    for (double ms : times) std::printf(" %.1f", ms);
    std::printf("\n");
    std::fflush(stdout);
    XCloseDisplay(display);

    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
