// desktop_display.h - the desktop window's connection to its display (the X
// server or the Wayland compositor), kept to tell, when the program is asked
// to end, whether the display went away under it. Only the desktop backend
// (backend_sdl.cpp) calls these.
#pragma once

#include <string>

struct SDL_Window;

// After the window is made: remembers its display connection (the socket,
// and for Wayland the wl_display). Nothing is remembered for a driver that
// has no such connection (offscreen, dummy).
void DisplayLinkRemember(SDL_Window* window);

// Whether the remembered connection has gone: its socket hung up, closed, or
// (Wayland) the client library has given up on it. Then why says how, for
// example "the X server went away". Makes no request to the display, so it
// is safe from the exit hook.
bool DisplayLinkLost(std::string& why);
