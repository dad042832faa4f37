/*
 * Evaluates a track of timed keys and turns a property name into the channel and axis to which its
 * values go. setProperty does the text work once, so sampling can switch on stored values.
 */
#include "host/AnimationClip.h"

namespace QuillHost {

// Needs keys in ascending time. Outside their range the nearest end value holds; between keys it
// is linear: from 10 at time 0 to 30 at time 2, time 0.5 gives 15.
float AnimationTrack::valueAt(float time) const {
    if (keys.empty()) return 0.f;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& a = keys[i - 1];
        const AnimationKey& b = keys[i];
        // Two keys at the same time make a step: the earlier value holds at that exact time, the
        // later one just after.
        if (time <= b.time) {
            float span = b.time - a.time;
            float t = span > 0.f ? (time - a.time) / span : 1.f;
            return a.value + (b.value - a.value) * t;
        }
    }
    return keys.back().value;
}

// Stricter than channelOf, which matches prefixes: "localScale.w" fails here but maps to
// LocalScale there. A new property belongs in both.
bool AnimationTrack::isKnownProperty(const std::string& p) {
    static const char* known[] = {"localPosition.x", "localPosition.y", "localPosition.z", "localScale.x",
                                  "localScale.y",    "localScale.z",    "localEulerAngles.x", "localEulerAngles.y",
                                  "localEulerAngles.z", "anchoredPosition.x", "anchoredPosition.y", "alpha",
                                  "color.r", "color.g", "color.b", "color.a", "active"};
    for (const char* k : known)
        if (p == k) return true;
    return false;
}

AnimationTrack::Channel AnimationTrack::channelOf(const std::string& p) {
    auto starts = [&](const char* prefix) { return p.rfind(prefix, 0) == 0; };
    if (starts("localPosition.")) return Channel::LocalPosition;
    if (starts("localScale.")) return Channel::LocalScale;
    if (starts("localEulerAngles.")) return Channel::LocalEulerAngles;
    if (starts("anchoredPosition.")) return Channel::AnchoredPosition;
    if (p == "alpha") return Channel::Alpha;
    if (starts("color.")) return Channel::Color;
    if (p == "active") return Channel::Active;
    return Channel::None;
}

void AnimationTrack::setProperty(std::string name) {
    property = std::move(name);
    channel = channelOf(property);
    // The last letter is the axis; back() needs a non-empty string.
    axis = property.empty() ? 0 : property.back();
}

} // namespace QuillHost
