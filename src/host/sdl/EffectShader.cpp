#include "host/sdl/EffectShader.h"

namespace QuillHost::EffectShader {

namespace {

// Coordinates: a pass is one rectangle over the view (or the cover
// picture); `pic` runs over it top to bottom like the pictures on the
// atlas. Where red reads the scene (lens distortion, refraction) and the
// vignette's strength are worked out per corner of EffectMesh's grid and
// kept in one small float picture, read with linear filtering: one read of
// a tiny texture instead of thousands of small triangles, whose edges are
// what a software rasteriser pays for most. Green and blue read a little
// further in towards the middle (chromatic aberration), worked out here.
// Regions say where a picture sits on its texture.
const char* kShared = R"(
uniform sampler2D warpTex;     // per grid corner: red's scene coordinates, the vignette's strength
uniform vec4 warpGrid;         // columns, rows, and both plus one
uniform vec3 vignetteColour;
uniform float chromatic;       // how far the channels part, at the corners
IN vec2 pic;

vec4 warpAt(vec2 at) { return TEXTURE(warpTex, (at * warpGrid.xy + 0.5) / warpGrid.zw); }
// The colours part towards the edges, more the farther out: blue by the
// whole shift, green by half.
vec2 chromaticShift(vec2 uvR) {
    vec2 c = uvR * 2.0 - 1.0;
    return c * dot(c, c) * chromatic;
}
vec3 vignetteTint(float strength) { return vignetteColour + (1.0 - vignetteColour) * strength; }
)";

// The full-size pass: distortion, the colours' shift, grading, vignette,
// grain, then what the cover picture holds over it (premultiplied).
const char* kMain = R"(
uniform sampler2D scene;
uniform sampler2D coverTex;
uniform mat3 grading;          // white balance, filter, exposure, the channel mixer, saturation and
uniform float gradingOffset;   // contrast as one map: out = grading * in + offset (see EffectGrading)
uniform vec3 grain;            // intensity (weighted), pixel size, pattern

// A cheap pseudo-random value in 0..1 per grain cell (no sine: a software
// rasteriser spends long on one).
float hash(vec2 p) {
    vec3 q = fract(vec3(p.x, p.y, p.x) * vec3(0.1031, 0.1127, 0.0973));
    q += dot(q, q.yzx + 31.17);
    return fract((q.x + q.y) * q.z);
}

void main() {
    vec4 warp = warpAt(pic);
    vec2 uvR = warp.xy;
#ifdef CHROMATIC
    // Green, the channel the eye reads detail by, is filtered; red and blue
    // are read at their nearest pixel, which halves what they cost a software
    // rasteriser (their shift is not a whole pixel anyway).
    vec2 shift = chromaticShift(uvR);
    vec3 col = vec3(NEAREST(scene, uvR).r, TEXTURE(scene, uvR - 0.5 * shift).g, NEAREST(scene, uvR - shift).b);
#else
    vec3 col = TEXTURE(scene, uvR).rgb;
#endif
    col = grading * col + gradingOffset;
    col *= vignetteTint(warp.z);
    // Film grain: specks of grain.y pixels a little lighter or darker (at
    // intensity 1 by up to a sixth), a new pattern per grain.z.
#ifdef GRAIN
    float v = hash(floor(gl_FragCoord.xy / grain.y) + grain.z * vec2(173.0, 317.0)) - 0.5;
    col += v * grain.x * 0.35;
#endif
#ifdef COVER
    vec4 cover = TEXTURE(coverTex, pic);
    col = col * (1.0 - cover.a) + cover.rgb;
#endif
    FRAG_COLOUR = vec4(clamp(col, 0.0, 1.0), 1.0);
}
)";

// The cover picture: the bloom's glow (what is brighter than the cut, from
// a blurred small copy, under the vignette), then the overlay and the
// transition over it, as one premultiplied colour: the full-size pass
// gives `col * (1 - a) + rgb`, which is the same as adding the glow before
// the vignette and mixing the two pictures in after it.
const char* kCover = R"(
uniform sampler2D bloomTex;    // the scene, an eighth of its size
uniform vec2 bloomTap;         // how far apart its four reads are (one of its pixels; 0: one place)
uniform sampler2D overlayTex;
uniform sampler2D transitionTex;
uniform vec2 bloom;            // intensity, cut
uniform vec3 bloomColor;
uniform vec4 overlayRegion;    // where the picture sits on its texture
uniform vec4 transitionRegion;
uniform float overlay;         // intensity (weighted)
uniform vec2 transition;       // alpha, 1 when it has a texture

void main() {
    vec3 rgb = vec3(0.0);
    float a = 0.0;
#ifdef BLOOM
    vec4 warp = warpAt(pic);
    vec2 uvG = warp.xy - 0.5 * chromaticShift(warp.xy);
    // Four filtered reads a pixel apart blur the small copy some four of
    // its pixels wide: the glow's softness, without a copy of a copy.
    vec3 glow = 0.25 * (TEXTURE(bloomTex, uvG + bloomTap).rgb + TEXTURE(bloomTex, uvG - bloomTap).rgb +
                        TEXTURE(bloomTex, uvG + vec2(bloomTap.x, -bloomTap.y)).rgb +
                        TEXTURE(bloomTex, uvG - vec2(bloomTap.x, -bloomTap.y)).rgb);
    rgb = max(glow - bloom.y, 0.0) / (1.0 - bloom.y) * bloomColor * bloom.x * vignetteTint(warp.z);
#endif
#ifdef OVERLAY
    vec4 o = TEXTURE(overlayTex, mix(overlayRegion.xy, overlayRegion.zw, pic));
    float oa = o.a * overlay;
    rgb = rgb * (1.0 - oa) + o.rgb * oa;
    a = 1.0 - (1.0 - a) * (1.0 - oa);
#endif
#ifdef TRANSITION
    vec4 t = transition.y > 0.5 ? TEXTURE(transitionTex, mix(transitionRegion.xy, transitionRegion.zw, pic))
                                : vec4(0.0, 0.0, 0.0, 1.0);
    float ta = t.a * transition.x;
    rgb = rgb * (1.0 - ta) + t.rgb * ta;
    a = 1.0 - (1.0 - a) * (1.0 - ta);
#endif
    FRAG_COLOUR = vec4(rgb, a);
}
)";

std::string header(Glsl version) {
    // NEAREST: the pixel a coordinate falls in, at the edge for one past it.
    return version == Glsl::Core330 ? "#version 330 core\n#define TEXTURE texture\n#define IN in\n"
                                      "out vec4 fragColour;\n#define FRAG_COLOUR fragColour\n"
                                      "#define NEAREST(t, uv) texelFetch(t, clamp(ivec2((uv) * vec2(textureSize(t, 0))), "
                                      "ivec2(0), textureSize(t, 0) - 1), 0)\n"
                                    : "#version 120\n#define TEXTURE texture2D\n#define NEAREST texture2D\n#define IN varying\n"
                                      "#define FRAG_COLOUR gl_FragColor\n";
}

std::string defines(int variant, int bits) {
    const char* names[] = {"CHROMATIC", "BLOOM", "GRAIN", "OVERLAY", "TRANSITION"};
    std::string s;
    for (int bit = 0; bit < 5; ++bit)
        if (variant & bits & (1 << bit)) s += std::string("#define ") + names[bit] + "\n";
    return s;
}

} // namespace

int fragmentKey(int variant) { return (variant & (kChromatic | kGrain)) | ((variant & kCovered) ? kBloom : 0); }

std::string fragment(Glsl version, int variant) {
    std::string s = header(version) + defines(variant, kChromatic | kGrain);
    if (variant & kCovered) s += "#define COVER\n";
    return s + kShared + kMain;
}

std::string coverFragment(Glsl version, int variant) {
    return header(version) + defines(variant, kCovered) + kShared + kCover;
}

} // namespace QuillHost::EffectShader
