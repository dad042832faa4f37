#include "host/sdl/EffectShader.h"

namespace QuillHost::EffectShader {

namespace {

// Coordinates: the pass is one rectangle over the view; `pic` runs over it
// top to bottom like the pictures on the atlas. Where each colour channel
// reads the scene (lens distortion, refraction, the colours' shift) and the
// vignette's tint are worked out per corner of EffectMesh's grid and kept
// in two small pictures, read here with linear filtering: per pixel that is
// two reads of tiny textures instead of thousands of small triangles, whose
// edges are what a software rasteriser pays for most. Regions say where a
// picture sits on its texture.
const char* kBody = R"(
uniform sampler2D scene;
uniform sampler2D bloomTex;
uniform sampler2D overlayTex;
uniform sampler2D transitionTex;
uniform sampler2D warpTex;     // per grid corner: red's and blue's scene coordinates
uniform sampler2D vignetteTex; // per grid corner: the vignette's tint
uniform vec4 warpGrid;         // columns, rows, and both plus one
uniform vec4 overlayRegion;    // where the picture sits on its texture
uniform vec4 transitionRegion;
uniform vec3 balance;          // white balance, filter and exposure gains
uniform mat3 mixer;            // the channel mixer (weighted), out = mixer * in
uniform vec2 satContrast;      // factors; 1 = unchanged
uniform vec2 bloom;            // intensity, cut
uniform vec3 bloomColor;
uniform vec3 grain;            // intensity (weighted), pixel size, pattern
uniform float overlay;         // intensity (weighted)
uniform vec2 transition;       // alpha, 1 when it has a texture
IN vec2 pic;

// A cheap pseudo-random value in 0..1 per grain cell (no sine: a software
// rasteriser spends long on one).
float hash(vec2 p) {
    vec3 q = fract(vec3(p.x, p.y, p.x) * vec3(0.1031, 0.1127, 0.0973));
    q += dot(q, q.yzx + 31.17);
    return fract((q.x + q.y) * q.z);
}

void main() {
    vec2 grid = (pic * warpGrid.xy + 0.5) / warpGrid.zw;
    vec4 warp = TEXTURE(warpTex, grid);
    vec2 uvR = warp.xy;
    vec2 uvB = warp.zw;
    vec2 uvG = (uvR + uvB) * 0.5;
    vec3 vig = TEXTURE(vignetteTex, grid).rgb;
    vec3 col = TEXTURE(scene, uvG).rgb;
#ifdef CHROMATIC
    col = vec3(TEXTURE(scene, uvR).r, col.g, TEXTURE(scene, uvB).b);
#endif
    col = mixer * (col * balance);
    float luma = dot(col, vec3(0.2126, 0.7152, 0.0722));
    col = mix(vec3(luma), col, satContrast.x);
    col = (col - 0.5) * satContrast.y + 0.5;
    // Bloom: what is brighter than the cut glows, from a blurred small copy.
#ifdef BLOOM
    col += max(TEXTURE(bloomTex, uvG).rgb - bloom.y, 0.0) / (1.0 - bloom.y) * bloomColor * bloom.x;
#endif
    col *= vig;
    // Film grain: specks of grain.y pixels a little lighter or darker (at
    // intensity 1 by up to a sixth), a new pattern per grain.z.
#ifdef GRAIN
    float v = hash(floor(gl_FragCoord.xy / grain.y) + grain.z * vec2(173.0, 317.0)) - 0.5;
    col += v * grain.x * 0.35;
#endif
#ifdef OVERLAY
    vec4 o = TEXTURE(overlayTex, mix(overlayRegion.xy, overlayRegion.zw, pic));
    col = mix(col, o.rgb, o.a * overlay);
#endif
#ifdef TRANSITION
    vec4 t = transition.y > 0.5 ? TEXTURE(transitionTex, mix(transitionRegion.xy, transitionRegion.zw, pic))
                                : vec4(0.0, 0.0, 0.0, 1.0);
    col = mix(col, t.rgb, t.a * transition.x);
#endif
    FRAG_COLOUR = vec4(clamp(col, 0.0, 1.0), 1.0);
}
)";

} // namespace

std::string fragment(Glsl version, int variant) {
    std::string s = version == Glsl::Core330 ? "#version 330 core\n#define TEXTURE texture\n#define IN in\n"
                                               "out vec4 fragColour;\n#define FRAG_COLOUR fragColour\n"
                                             : "#version 120\n#define TEXTURE texture2D\n#define IN varying\n"
                                               "#define FRAG_COLOUR gl_FragColor\n";
    const char* names[] = {"CHROMATIC", "BLOOM", "GRAIN", "OVERLAY", "TRANSITION"};
    for (int bit = 0; bit < 5; ++bit)
        if (variant & (1 << bit)) s += std::string("#define ") + names[bit] + "\n";
    return s + kBody;
}

} // namespace QuillHost::EffectShader
