// runtime_internal.h - what the runtime's own files share beneath runtime.h:
// the sprite store, the console print, the folder for temporary files and
// the case-insensitive open. Only runtime/ (and its white-box tests) sees it;
// the game and WKS go through runtime.h alone.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/runtime.h"

// ---------------------------------------------------------------------------
// Sprite store (sprites.cpp keeps the slots, picture.cpp fills them)
// ---------------------------------------------------------------------------

struct SpriteImage {
    int W = 0, H = 0;
    bool AllOpaque = false;
    std::vector<uint16_t> Pixels;   // RGB565, row-major
    std::vector<uint8_t> Opaque;    // 1 drawn, 0 transparent
};

// The slot for a number (truncated), or nullptr outside 0..65535.
SpriteImage* SpriteSlotAt(double slot);
// Replaces the slot's picture with w x h pixels and their mask.
void StoreSprite(SpriteImage& image, int w, int h, std::vector<uint16_t>&& pixels,
                 std::vector<uint8_t>&& opaque);

// ---------------------------------------------------------------------------
// Console output
// ---------------------------------------------------------------------------

// Text printed on standard output by the runtime and the container (tests
// read it back through the headless backend).
void RuntimePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

// Folder for the container's temporary files, with a trailing "/": "/mnt/sd/"
// on the console, a private folder made at start-up on the desktop ("" when
// none could be made).
const std::string& TempFolder();
void SetTempFolder(const std::string& folder);

// Desktop: makes a private temporary folder (mode 0700) under TMPDIR (else
// /tmp; a relative TMPDIR is taken from the working directory) and sets
// TempFolder to it, after removing the folders of earlier runs that were
// killed. When none can be made it says so on standard error and sets
// TempFolder to "": the container's entries then count as missing.
// RemovePrivateTempFolder removes the folder and what is left inside it.
void CreatePrivateTempFolder();
void RemovePrivateTempFolder();

// Opens for reading with the exact path first, then with the last component
// matched without regard to ASCII case; writing modes open the exact path.
// Prints the console's messages on the way. Only a regular file opens for
// reading, and the open never blocks.
FILE* fopen_case(const char* path, const char* mode);
// The same lookup for reading ("rb"), without a message: the file channels.
FILE* OpenIgnoringCaseQuietly(const char* path);

// ---------------------------------------------------------------------------
// Errors
// ---------------------------------------------------------------------------

// What the stored runtime error concerns, such as the file a channel could
// not read; SetRuntimeError clears it.
void SetRuntimeErrorDetail(const std::string& detail);
// One line naming a runtime error and its detail, without a line end:
// "runtime error 3 (file read failed): PFont.bpa cannot be opened".
std::string RuntimeErrorLine(double code);
