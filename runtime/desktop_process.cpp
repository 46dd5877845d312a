// desktop_process.cpp - the desktop program and its process (see
// desktop_process.h): descriptors, signals, the display check and the exit
// status. Plain POSIX, no SDL: the backend passes in what SDL said.
#include "desktop_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime_internal.h"

namespace {

// An empty variable counts as unset, so DISPLAY="" is treated like no DISPLAY at all.
const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] ? value : nullptr;
}

// _exit skips the atexit hooks and static destructors, so the end-of-program cleanup does not run
// from here. It does not flush stdio either, hence the explicit flush of every stream first.
[[noreturn]] void NoDisplay(const std::string& line) {
    std::fprintf(stderr, "plv: %s\n", line.c_str());
    std::fflush(nullptr);
    _exit(NoDisplayStatus);
}

// The displays the surroundings name, as NAME="value" words.
std::string NamedDisplays() {
    std::string names;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = Variable(name))
            names += (names.empty() ? "" : " and ") + std::string(name) + "=\"" + value + "\"";
    return names;
}

}  // namespace

void DesktopProcessStart(void (*onSignal)(int)) {
    // Ascending order matters because open returns the lowest free descriptor: with 0 open and 1
    // closed it returns 1 itself, which must then stay open. The dup2 branch covers any other
    // number; if open fails, the descriptor stays closed.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            dup2(null, fd);
            close(null);
        }
    }
    // The empty initialiser leaves sa_flags at 0, so without SA_RESTART a blocking call can return
    // early with EINTR when one of these signals arrives.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &action, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

const char* DesktopVideoDrivers() {
    if (Variable("SDL_VIDEODRIVER")) return nullptr;
    const bool x11 = Variable("DISPLAY"), wayland = Variable("WAYLAND_DISPLAY");
    // SDL tries the listed drivers in order, so X11 wins when both displays are named and Wayland
    // is the fallback.
    if (x11 && wayland) return "x11,wayland";
    if (x11) return "x11";
    if (wayland) return "wayland";
    NoDisplay("no display: DISPLAY is not set");
}

void DesktopCheckDisplay(bool opened, const char* driver, const char* error) {
    const char* asked = Variable("SDL_VIDEODRIVER");
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // A successful start is not enough: opened with "dummy" while SDL_VIDEODRIVER is unset still
    // falls through to the error exit.
    if (opened && (asked || !invisible)) return;
    if (asked) NoDisplay("cannot open the display with SDL_VIDEODRIVER=\"" + std::string(asked) + "\": " + error);
    NoDisplay("cannot open the display " + NamedDisplays() + " (no server answers there, or the name is malformed)");
}

bool DesktopDriverHasOwnSurface(const char* driver) {
    for (const char* own : {"x11", "offscreen", "dummy"})
        if (driver && std::strcmp(driver, own) == 0) return true;
    return false;
}

std::string DesktopDisplayName(const char* driver) {
    const bool wayland = driver && std::strcmp(driver, "wayland") == 0;
    // A null driver skips this branch and is reported under DISPLAY, like x11.
    if (driver && !wayland && std::strcmp(driver, "x11") != 0)
        return "SDL_VIDEODRIVER=\"" + std::string(driver) + "\"";
    const char* name = wayland ? "WAYLAND_DISPLAY" : "DISPLAY";
    const char* value = Variable(name);
    // Without WAYLAND_DISPLAY the client library takes wayland-0.
    return std::string(name) + "=\"" + (value ? value : wayland ? "wayland-0" : "") + "\"";
}

void DesktopNoWindow(const char* driver, bool windowMade, const char* error) {
    const std::string reason = error && error[0] ? error : "SDL gave no reason";
    NoDisplay("cannot open the display " + DesktopDisplayName(driver) + ": " +
              (windowMade ? "SDL's " + std::string(driver ? driver : "") + " driver gives the window no surface ("
                          : "no window (") +
              reason + ")");
}

// Unlike NoDisplay this returns, leaving the caller to end the program with the status.
int DesktopDisplayLostStatus(const char* driver, const std::string& why) {
    std::fprintf(stderr, "plv: lost the display %s (%s)\n", DesktopDisplayName(driver).c_str(), why.c_str());
    std::fflush(stderr);
    return NoDisplayStatus;
}

int DesktopEndStatus(double errorCode) {
    if (errorCode == 0) return 0;
    std::fprintf(stderr, "plv: %s\n", RuntimeErrorLine(errorCode).c_str());
    std::fflush(stderr);
    // Only these three codes pass through unchanged: 7 exits with 7, while 12 or a fractional 3.5
    // exits with OtherErrorStatus.
    if (errorCode == 3 || errorCode == 7 || errorCode == 9) return static_cast<int>(errorCode);
    return OtherErrorStatus;
}
