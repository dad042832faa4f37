#pragma once
// The screen-effect stack's settings: a profile of effects, each with an
// `active` flag, on a volume component somewhere in the scene. The desktop
// backend draws the first active, enabled volume it finds (persistent scene
// included); the headless backend ignores it. Numbers follow the usual
// post-processing conventions so table values can be used as they are.
#include "host/Color.h"
#include "host/Component.h"
#include "host/Vector.h"

#include <string>

namespace QuillHost {

class Host;

struct LensDistortionSettings {
    bool active = false;
    float intensity = 0.f;  // -100..100; positive bulges the middle out (barrel)
    float intensityX = 1.f; // 0..1 share of the effect on each axis
    float intensityY = 1.f;
    float centerX = 0.f;    // -1..1 from the screen centre
    float centerY = 0.f;
    float scale = 1.f;      // 0.01..5; above 1 zooms in to hide the edges
};

struct VignetteSettings {
    bool active = false;
    Color color = Color::black();
    Vector2 center{0.5f, 0.5f}; // 0..1 of the screen, lower-left origin
    float intensity = 0.f;      // 0..1
    float smoothness = 0.2f;    // 0.01..1
    float roundness = 1.f;      // 0..1; 1 is a circle whatever the aspect
};

struct ColorGradingSettings {
    bool active = false;
    float temperature = 0.f;  // -100..100; warm is positive
    float tint = 0.f;         // -100..100; magenta is positive
    float postExposure = 0.f; // stops
    float saturation = 0.f;   // -100..100
    float contrast = 0.f;     // -100..100
    bool colorFilterOn = false;
    Color colorFilter = Color::white();
    // Channel mixer in percent: each output channel from the red, green and
    // blue inputs (mixerBlue.x is "red input of the blue output").
    Vector3 mixerRed{100.f, 0.f, 0.f};
    Vector3 mixerGreen{0.f, 100.f, 0.f};
    Vector3 mixerBlue{0.f, 0.f, 100.f};
};

struct BloomSettings {
    bool active = false;
    float intensity = 0.f;
    float threshold = 1.f; // 0..; brightness where the glow starts
    float softKnee = 0.5f; // 0..1
    Color color = Color::white();
};

struct ChromaticAberrationSettings {
    bool active = false;
    float intensity = 0.f; // 0..1
};

// The old-film grain over everything.
struct FilmGrainSettings {
    bool active = false;
    float intensity = 0.2f;
    float pixelSize = 1.6f; // screen pixels per grain texel
    float random = 0.f;     // 0..1, picks the grain pattern; change it to animate
};

// One-shot screen transitions; textures are resource paths without extension.
struct TransitionSettings {
    bool active = false;
    float progress = 0.f; // seconds since it started
    float duration = 1.f; // seconds it lasts: the dip is deepest half way
    std::string gradientTexture;
};

struct RefractionSettings {
    bool active = false;
    float amount = 0.f; // 0..1
    std::string texture;
};

struct OverlaySettings {
    bool active = false;
    float intensity = 0.f; // 0..1
    std::string texture;
};

struct PostProcessProfile {
    LensDistortionSettings lensDistortion;
    VignetteSettings vignette;
    ColorGradingSettings colorGrading;
    BloomSettings bloom;
    ChromaticAberrationSettings chromaticAberration;
    FilmGrainSettings filmGrain;
    TransitionSettings transition;
    RefractionSettings refraction;
    OverlaySettings overlay;
};

class PostProcessVolume : public Component {
public:
    static constexpr Trait kKindTrait = kPostProcessVolume;
    using TraitKind = PostProcessVolume;
    PostProcessVolume() : Component(kPostProcessVolume) {}
    PostProcessProfile profile;
    // 0..1: how much of the profile shows.
    float weight = 1.f;

    // The volume the screen shows: the first active, enabled one in drawing
    // order of the scenes' top objects, searched depth first. Null if none.
    static const PostProcessVolume* find(const Host& host);

    // Template fields: "weight", and one object per effect named as the
    // profile's members ("lensDistortion": {"active": true, "intensity": 20}).
    void readFields(FieldReader& fields) override;
    std::unique_ptr<Component> clone() const override;
};

} // namespace QuillHost
