// backend.h - the platform part of the runtime, defined once per backend.
//
// backend_sdl.cpp (the desktop window) and backend_headless.cpp (scripted
// input and a virtual clock, for tests) each define every function below; the
// build links exactly one of them. Nothing here is called by the game or WKS:
// only the runtime's own files call it.
#pragma once

#include <cstdint>

// Opens the display (a window, or nothing headless). Called by StartRuntime.
void BackendOpen(int width, int height, int fullScreen);
// Closes the display; safe to call twice.
void BackendClose();
// Shows a finished 320 x 240 RGB565 frame.
void BackendShowFrame(const uint16_t* pixels);
// Monotonic milliseconds with fraction (virtual headless; each call advances
// the virtual clock a little so that busy-waits end). The clock, button and
// pen reads are what the busy-waits repeat: on the desktop, once many more
// of them than a frame makes have come with no frame shown since, each one
// first sleeps a fraction of a millisecond.
double BackendNowMs();
// Waits until BackendNowMs() >= deadline (sleeps on the desktop; headless
// moves the virtual clock straight there).
void BackendWaitUntil(double deadlineMs);
// 1 when the console button named by this key code (0..255) reads down, by
// the rule of input_latch.h: each code answers for its whole button (both of
// its keys) and tells each press once, however late it is read.
int BackendButtonDown(int code);
// 1 when VOL+ and VOL− read down together (held now, or both pressed since the
// last call): PresentFrame's own reading, which no other read takes from.
int BackendVolumeChordDown();
// Pen state in screen coordinates; hasTouch 0 means no touch screen at all.
void BackendReadPen(double& x, double& y, int& pen, int& hasTouch);
// Hands the console back: desktop execs the menu program or prints "exit" and
// exits (0, or the status of a stored runtime error, with a line on standard
// error); headless throws ProgramEnded. Called by EndProgram after cleanup.
[[noreturn]] void BackendEndProgram(double errorCode);
// Writes text that the runtime prints on standard output.
void BackendWriteOutput(const char* text);
// One line about a problem the program goes on with (a picture that cannot
// be loaded), without "plv: " and without a line end: the desktop writes it
// on standard error after "plv: "; headless keeps it for tests.
void BackendWriteWarning(const char* line);
// Runs at process exit (StartRuntime registers it with atexit): ends the
// program through EndProgram unless it is already ending; nothing escapes.
void BackendAtProcessExit();
// Makes the folder of the program file the working directory (desktop);
// headless leaves it alone unless a test names a folder.
void BackendEnterProgramFolder();
// Desktop: makes the private folder for the container's temporary files and
// points TempFolder at it. Headless: nothing.
void BackendMakeTempFolder();

// Defined by the runtime (frame.cpp) for the backends: forgets the frame
// deadline and the start of ElapsedMs when a backend's clock starts again.
void RuntimeClockReset();
// Defined by the runtime (picture.cpp) for the headless backend: forgets which
// pictures have had their line, so that every reset starts as a run does.
void RuntimeForgetReportedPictures();
