#pragma once
// A hash of the pixels of every picture recipe, drawn at the card picture's
// size: equal hashes mean equal drawings, run after run and machine after machine.
#include "host/sdl/SpriteImage.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace QuillGen {

class PictureHashes {
public:
    static uint64_t of(const QuillHost::SpriteImage& image);
    // Every recipe under Pictures/, by name, at `scale` pixels per unit.
    static std::vector<std::pair<std::string, uint64_t>> all(float scale, std::vector<std::string>& problems);
};

} // namespace QuillGen
