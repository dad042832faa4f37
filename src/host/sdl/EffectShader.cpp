#include "host/sdl/EffectShader.h"

namespace QuillHost::EffectShader {

namespace {

// Coordinates: the scene and bloom pictures are read at uvR/uvG/uvB (the
// distortion grid's, per colour channel); `pic` runs over the screen top
// to bottom like the pictures on the atlas; regions say where a picture
// sits on its texture.
const char* kBody = R"(
uniform sampler2D scene;
uniform sampler2D bloomTex;
uniform sampler2D overlayTex;
uniform sampler2D transitionTex;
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
IN vec2 uvR;
IN vec2 uvG;
IN vec2 uvB;
IN vec3 vig;

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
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
    float v = hash(floor(gl_FragCoord.xy / grain.y) + grain.z * vec2(17.3, 31.7)) - 0.5;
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
