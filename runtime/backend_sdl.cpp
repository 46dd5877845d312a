// backend_sdl.cpp - desktop backend (being written).
#include "runtime/backend.h"
