// sprite_store.h - the sprite slots as the runtime's own files see them
// (sprites.cpp keeps them, picture.cpp fills them). Not for the game or WKS.
#pragma once

#include <cstdint>
#include <vector>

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
