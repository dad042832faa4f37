#pragma once
// A named animation with a length. Optional tracks move properties of the
// object (or a child by path) through key frames, linearly.
// File format: resources/README.md.
#include <cstdint>
#include <string>
#include <vector>

namespace QuillHost {

struct AnimationKey {
    float time = 0.f;
    float value = 0.f;
};

struct AnimationTrack {
    // What a property moves, read from its name once: tracks are applied
    // every frame.
    enum class Channel : uint8_t { None, LocalPosition, LocalScale, LocalEulerAngles, AnchoredPosition, Alpha, Color, Active };

    std::string path;     // child path from the animated object; "" = itself
    std::string property; // see AnimationTrack::kProperties
    std::vector<AnimationKey> keys;
    Channel channel = Channel::None; // of property (channelOf)
    char axis = 0;                   // the property's last letter: x, y, z or r, g, b, a

    float valueAt(float time) const;
    // localPosition.x/y/z, localScale.x/y/z, localEulerAngles.x/y/z,
    // anchoredPosition.x/y, alpha (fade group), color.r/g/b/a (graphic),
    // active (> 0.5 is on).
    static bool isKnownProperty(const std::string& property);
    static Channel channelOf(const std::string& property);
    // Sets property, channel and axis.
    void setProperty(std::string name);
};

struct AnimationClip {
    std::string name;
    float length = 0.f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

} // namespace QuillHost
