#pragma once
// The fragment shader of the screen effects, one text for both passes (the
// OpenGL 3.3 core one and the one on SDL's OpenGL renderer), so they look the
// same. Each effect that reads a texture or works per pixel is compiled in
// only when its bit is set: a software rasteriser runs both sides of a
// branch, so a program per set of effects is cheaper than uniforms that
// switch them off.
#include <string>

namespace QuillHost {

namespace EffectShader {

enum class Glsl { Legacy120, Core330 };

// Bits of a variant.
constexpr int kChromatic = 1, kBloom = 2, kGrain = 4, kOverlay = 8, kTransition = 16;
constexpr int kVariants = 32;

std::string fragment(Glsl version, int variant);

} // namespace EffectShader

} // namespace QuillHost
