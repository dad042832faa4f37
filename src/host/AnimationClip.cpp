#include "host/AnimationClip.h"

namespace QuillHost {

float AnimationTrack::valueAt(float time) const {
    if (keys.empty()) return 0.f;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& a = keys[i - 1];
        const AnimationKey& b = keys[i];
        if (time <= b.time) {
            float span = b.time - a.time;
            float t = span > 0.f ? (time - a.time) / span : 1.f;
            return a.value + (b.value - a.value) * t;
        }
    }
    return keys.back().value;
}

bool AnimationTrack::isKnownProperty(const std::string& p) {
    static const char* known[] = {"localPosition.x", "localPosition.y", "localPosition.z", "localScale.x",
                                  "localScale.y",    "localScale.z",    "localEulerAngles.x", "localEulerAngles.y",
                                  "localEulerAngles.z", "anchoredPosition.x", "anchoredPosition.y", "alpha",
                                  "color.r", "color.g", "color.b", "color.a", "active"};
    for (const char* k : known)
        if (p == k) return true;
    return false;
}

} // namespace QuillHost
