// desktop_display.cpp - the window's display connection (see
// desktop_display.h). Xlib's connection number is a field of its Display, read
// through the Xlib header that SDL_syswm.h brings; the Wayland client library
// is the one SDL has loaded, asked through dlsym, so that the program links
// neither.
#include "desktop_display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

#include <cstring>

namespace {

struct DisplayLink {
    SDL_SYSWM_TYPE Kind = SDL_SYSWM_UNKNOWN;
    int Fd = -1;                         // the socket to the display
    void* Wayland = nullptr;             // the wl_display
    int (*WaylandError)(void*) = nullptr;   // wl_display_get_error
};

DisplayLink Link;

// The function NAME of the Wayland client library already loaded, or nullptr.
void* WaylandFunction(const char* name) {
    static void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    return library ? dlsym(library, name) : nullptr;
}

}  // namespace

void DisplayLinkRemember(SDL_Window* window) {
    Link = DisplayLink();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return;
    Link.Kind = info.subsystem;
    if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
        Link.Fd = ConnectionNumber(info.info.x11.display);
    } else if (info.subsystem == SDL_SYSWM_WAYLAND && info.info.wl.display) {
        Link.Wayland = info.info.wl.display;
        auto fd = reinterpret_cast<int (*)(void*)>(WaylandFunction("wl_display_get_fd"));
        Link.WaylandError = reinterpret_cast<int (*)(void*)>(WaylandFunction("wl_display_get_error"));
        if (fd) Link.Fd = fd(Link.Wayland);
    }
}

bool DisplayLinkLost(std::string& why) {
    const char* server = Link.Kind == SDL_SYSWM_WAYLAND ? "the Wayland compositor" : "the X server";
    pollfd p{Link.Fd, POLLIN | POLLRDHUP, 0};
    if (Link.Fd >= 0 && poll(&p, 1, 0) >= 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL))) {
        why = std::string(server) + " went away";
        return true;
    }
    const int error = Link.Wayland && Link.WaylandError ? Link.WaylandError(Link.Wayland) : 0;
    if (error == 0) return false;
    why = std::string("the connection to ") + server + " failed (" + std::strerror(error) + ")";
    return true;
}
