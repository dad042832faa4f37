/*
 * Works out the textures for a few screen effects from noise, without reading an image. The path
 * is stripped of its folder and looked up in a table of painters; generate() then calls the one
 * found for each pixel, passing the pixel's centre as u and v between 0 and 1, and packs the
 * result into four bytes. The painters keep no state of their own and share one noise source
 * seeded from the path.
 */
#include "host/sdl/PostTexture.h"

#include "host/sdl/SpriteNoise.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace QuillHost {

namespace {

constexpr const char* kFolder = "PostResource/";

struct Rgba {
    float r, g, b, a;
};
using Painter = std::function<Rgba(float u, float v, const SpriteNoise& n)>;

float smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

Rgba paperTear(float u, float v, const SpriteNoise& n) {
    // Kraft paper, darker towards a ragged tear down the middle.
    float fibre = n.fractal(u * 40.f, v * 8.f, 3);
    // 0 at the middle line and 1 at the sides, pushed about by noise that depends on v alone, so
    // the tear wanders on its way down.
    float edge = std::fabs(u - 0.5f) * 2.f + (n.line(v * 9.f) - 0.5f) * 0.25f;
    float shade = 0.55f + 0.45f * smooth(0.f, 0.6f, edge);
    return {(0.36f + 0.1f * fibre) * shade, (0.25f + 0.07f * fibre) * shade, (0.15f + 0.05f * fibre) * shade, 1.f};
}

Rgba inkWash(float u, float v, const SpriteNoise& n) {
    float blot = n.fractal(u * 5.f, v * 3.f, 4);
    float ink = 0.04f + 0.12f * blot;
    return {ink, ink, ink * 1.15f, 1.f};
}

Rgba hurtRed(float u, float v, const SpriteNoise& n) {
    // Clear where the cards are; red creeping in from the edges.
    float dx = (u - 0.5f) * 2.f, dy = (v - 0.5f) * 2.f;
    // With neutral noise the centre stays clear and a corner, at about 1.41, is past 1.25 and gets
    // the full 0.85.
    float d = std::sqrt(dx * dx * 0.8f + dy * dy * 1.2f) + (n.fractal(u * 6.f, v * 4.f, 3) - 0.5f) * 0.35f;
    float a = smooth(0.55f, 1.25f, d) * 0.85f;
    return {0.62f, 0.03f, 0.04f, a};
}

Rgba rainGlass(float u, float v, const SpriteNoise& n) {
    // Drops on a coarse lattice; each bends the picture towards its middle.
    const float cells = 18.f;
    // 0.5625 is 9/16, which makes the cells square on a 16:9 picture.
    float cx = u * cells, cy = v * cells * 0.5625f;
    int ix = int(cx), iy = int(cy);
    float bx = 0.f, by = 0.f;
    // A drop can hang over its cell's border, so the neighbours are searched too.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) {
            float h = n.lattice(ix + ox, iy + oy);
            if (h < 0.45f) continue;
            float px = float(ix + ox) + n.lattice(ix + ox + 31, iy + oy) * 0.8f + 0.1f;
            float py = float(iy + oy) + n.lattice(ix + ox, iy + oy + 57) * 0.8f + 0.1f;
            float radius = 0.18f + 0.3f * (h - 0.45f);
            float ddx = cx - px, ddy = cy - py;
            float d = std::sqrt(ddx * ddx + ddy * ddy);
            if (d < radius) {
                float k = (1.f - d / radius);
                bx -= ddx / radius * k;
                by -= ddy / radius * k;
            }
        }
    // 0.5 in red and green means no bend. Halfway out to the right of a lone drop, bx is -0.25 and
    // red 0.375.
    return {std::clamp(0.5f + bx * 0.5f, 0.f, 1.f), std::clamp(0.5f + by * 0.5f, 0.f, 1.f), 0.5f, 1.f};
}

const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> table = {
        {"transition_paper_tear", paperTear},
        {"transition_ink_wash", inkWash},
        {"overlay_hurt_red", hurtRed},
        {"refraction_rain_glass", rainGlass},
    };
    return table;
}

const Painter* painterFor(const std::string& path) {
    // Searching back from position 0 can match only there, so this tests for a prefix.
    if (path.rfind(kFolder, 0) != 0) return nullptr;
    auto it = painters().find(path.substr(std::char_traits<char>::length(kFolder)));
    return it == painters().end() ? nullptr : &it->second;
}

unsigned char byte(float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

} // namespace

bool PostTexture::knows(const std::string& path) { return painterFor(path) != nullptr; }

bool PostTexture::generate(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba) {
    const Painter* paint = painterFor(path);
    // An unknown path leaves the caller's size and pixels untouched.
    if (!paint) return false;
    width = kWidth;
    height = kHeight;
    SpriteNoise noise(SpriteNoise::seedOf(path));
    rgba.resize(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgba c = (*paint)((float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height), noise);
            unsigned char* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = byte(c.a);
        }
    return true;
}

} // namespace QuillHost
