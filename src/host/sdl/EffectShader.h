#pragma once
// The fragment shaders of the screen effects, one text for both passes (the
// OpenGL 3.3 core one and the one on SDL's OpenGL renderer), so they look the
// same. Each effect that reads a texture or works per pixel is compiled in
// only when its bit is set: a software rasteriser runs both sides of a
// branch, so a program per set of effects is cheaper than uniforms that
// switch them off.
//
// On a software rasteriser a full-screen pass costs about what it reads per
// pixel, so what is smooth across the screen is read once: bloom, overlay
// and transition are put together first into one small "cover" picture
// (coverFragment, a quarter of the view each way: the effect pictures' own
// size), which the full-size pass (fragment) reads with the distortion map.
#include <string>

namespace QuillHost {

namespace EffectShader {

enum class Glsl { Legacy120, Core330 };

// Bits of a variant.
constexpr int kChromatic = 1, kBloom = 2, kGrain = 4, kOverlay = 8, kTransition = 16;
constexpr int kVariants = 32;
// The effects that go into the cover picture.
constexpr int kCovered = kBloom | kOverlay | kTransition;
// The cover picture's size: this many view pixels to one of it, each way.
constexpr int kCoverStep = 4;

// The full-size pass of a variant; it reads the cover picture when the
// variant has any of kCovered.
std::string fragment(Glsl version, int variant);
// Key of the full-size program a variant needs (variants that differ only
// in what the cover holds share one).
int fragmentKey(int variant);
// The cover pass of a variant (its kCovered bits).
std::string coverFragment(Glsl version, int variant);

} // namespace EffectShader

} // namespace QuillHost
