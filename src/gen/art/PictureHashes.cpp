/*
 * Draws the recipes in the Pictures folder and reduces each image to a 64-bit number by xor and
 * multiply, byte by byte. all generates the images and passes them to of, collecting problems on
 * the way.
 */
#include "gen/art/PictureHashes.h"

#include "host/Resources.h"
#include "host/sdl/SpriteGenerator.h"

namespace QuillGen {

uint64_t PictureHashes::of(const QuillHost::SpriteImage& image) {
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&](uint8_t b) {
        // Xor before multiply makes byte order count; unsigned overflow simply wraps.
        h ^= b;
        h *= 1099511628211ULL;
    };
    // The size goes in first, low bytes first, so that images with equal bytes but different
    // shapes, such as 2x8 and 4x4, feed in different data.
    for (int s = 0; s < 32; s += 8) {
        mix(uint8_t(image.width() >> s));
        mix(uint8_t(image.height() >> s));
    }
    for (uint8_t b : image.toBytes()) mix(b);
    return h;
}

std::vector<std::pair<std::string, uint64_t>> PictureHashes::all(float scale, std::vector<std::string>& problems) {
    std::vector<std::pair<std::string, uint64_t>> out;
    for (const std::string& file : QuillHost::Resources::instance().listFolder("Pictures")) {
        if (!file.ends_with(".json")) continue;
        std::string name = file.substr(0, file.size() - 5);
        std::string problem;
        auto img = QuillHost::SpriteGenerator::generate("pic:" + name, 120.f, 104.f, scale, &problem);
        if (!problem.empty()) problems.push_back(name + ": " + problem);
        // A recipe with a problem still gets its hash.
        out.emplace_back(name, of(img));
    }
    return out;
}

} // namespace QuillGen
