#pragma once
// A named animation with a length. Optional tracks move properties of the
// object (or a child by path) through key frames, linearly.
// File format: resources/README.md.
#include <string>
#include <vector>

namespace QuillHost {

struct AnimationKey {
    float time = 0.f;
    float value = 0.f;
};

struct AnimationTrack {
    std::string path;     // child path from the animated object; "" = itself
    std::string property; // see AnimationTrack::kProperties
    std::vector<AnimationKey> keys;

    float valueAt(float time) const;
    // localPosition.x/y/z, localScale.x/y/z, localEulerAngles.x/y/z,
    // anchoredPosition.x/y, alpha (fade group), color.r/g/b/a (graphic),
    // active (> 0.5 is on).
    static bool isKnownProperty(const std::string& property);
};

struct AnimationClip {
    std::string name;
    float length = 0.f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

} // namespace QuillHost
