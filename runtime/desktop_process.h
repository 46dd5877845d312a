// desktop_process.h - the desktop program and its process: the standard
// descriptors, the signals, the display it is given, and the line on
// standard error and the exit status with which it ends. Only the desktop
// backend (backend_sdl.cpp) calls these; the exit statuses are listed in the
// README.
#pragma once

#include <string>

// Exit status when no display can be opened, or the display is lost; a
// runtime error ends with its own number (3, 7, 9), any other number with 2.
constexpr int NoDisplayStatus = 1;
constexpr int OtherErrorStatus = 2;

// First thing at start-up: any of the descriptors 0 to 2 that is closed is
// opened on /dev/null, so that no later open (the X connection) takes its
// place; SIGINT, SIGTERM, SIGHUP and SIGQUIT call onSignal; SIGPIPE is
// ignored, so that a closed standard output is only a failed write.
void DesktopProcessStart(void (*onSignal)(int));

// The video drivers to ask SDL for (SDL_HINT_VIDEODRIVER): those of the
// displays the surroundings name, or nullptr when SDL_VIDEODRIVER names them
// itself. When no display is named at all, one line on standard error says
// so and the program exits with NoDisplayStatus.
const char* DesktopVideoDrivers();

// After SDL_Init: when it failed (opened false), or fell back on a driver
// that shows nothing (offscreen, dummy) that SDL_VIDEODRIVER did not ask
// for, one line on standard error names the problem and the program exits
// with NoDisplayStatus.
void DesktopCheckDisplay(bool opened, const char* driver, const char* error);

// Whether SDL's video driver gives a window a surface of its own (x11,
// offscreen, dummy): there the window surface is kept from being made
// through a renderer (SDL_HINT_FRAMEBUFFER_ACCELERATION "0"), so no OpenGL
// stack is loaded. Elsewhere (SDL 2.26's wayland) only a renderer can make
// one, and SDL is left to choose.
bool DesktopDriverHasOwnSurface(const char* driver);

// When the window or its surface cannot be made: one line on standard error
// that names the display, what is missing and SDL's reason (or that it gave
// none), and the program exits with NoDisplayStatus.
[[noreturn]] void DesktopNoWindow(const char* driver, bool windowMade, const char* error);

// The display the driver uses, as the surroundings name it:
// DISPLAY=":1", WAYLAND_DISPLAY="wayland-0", or SDL_VIDEODRIVER="...".
std::string DesktopDisplayName(const char* driver);

// The display went away under the program (why, for example "the X server
// went away"): one line on standard error. Returns NoDisplayStatus.
int DesktopDisplayLostStatus(const char* driver, const std::string& why);

// At the end of the program: for a stored runtime error other than 0, one
// line on standard error naming it (and the file, for a file that could not
// be read). Returns the exit status.
int DesktopEndStatus(double errorCode);
