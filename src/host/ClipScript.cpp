/*
 * Works out a layer's pose at a given time and looks up layers, sprites and eases. poseAt() turns
 * clip time into the layer's local time, then runs each property separately through the same keys,
 * so a key that sets just a position leaves the other tracks alone. Nothing is kept between calls,
 * so times may be asked for in any order.
 */
#include "host/ClipScript.h"

#include <cmath>
#include <set>
#include <utility>

namespace QuillHost {

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector2 lerp(Vector2 a, Vector2 b, float t) { return Vector2::lerp(a, b, t); }
Color lerp(Color a, Color b, float t) { return Color::lerp(a, b, t); }

// One property through the keys that set it.
template <typename T, typename Get>
T track(const std::vector<ClipKey>& keys, float t, T rest, Get get) {
    // Relies on keys sorted by time: the first one later than t is the target, the last one passed
    // is the start. With rest 0 and a Linear key of 10 at time 2, t = 1 gives 5. A key exactly at
    // t counts as passed.
    const ClipKey* before = nullptr;
    for (const ClipKey& k : keys) {
        const auto& v = get(k);
        if (!v) continue;
        if (k.time <= t) {
            before = &k;
            continue;
        }
        // The layer's own value stands for a key at time 0.
        T from = before ? *get(*before) : rest;
        float start = before ? before->time : 0.f;
        if (k.hold) return from;
        float span = k.time - start;
        // A first key at time 0, seen from a negative local time, leaves no span to divide by.
        float u = span > 0.f ? (t - start) / span : 1.f;
        return lerp(from, *v, evaluateEase(k.ease, u));
    }
    return before ? *get(*before) : rest;
}

} // namespace

ClipPose ClipScript::poseAt(const ClipLayer& layer, float t) const {
    float local = t - layer.timeOffset;
    if (loop && length > 0.f) {
        local = std::fmod(local, length);
        // fmod keeps the sign of its input, so a time before the layer's offset is moved up by one
        // length: offset 1, length 4 and t = 0 give -1, then 3.
        if (local < 0.f) local += length;
    }
    const auto& keys = layer.keys;
    ClipPose p;
    p.position = track(keys, local, layer.rest.position, [](const ClipKey& k) -> const auto& { return k.position; });
    p.rotation = track(keys, local, layer.rest.rotation, [](const ClipKey& k) -> const auto& { return k.rotation; });
    p.scale = track(keys, local, layer.rest.scale, [](const ClipKey& k) -> const auto& { return k.scale; });
    p.color = track(keys, local, layer.rest.color, [](const ClipKey& k) -> const auto& { return k.color; });
    p.alpha = track(keys, local, layer.rest.alpha, [](const ClipKey& k) -> const auto& { return k.alpha; });
    return p;
}

int ClipScript::indexOf(const std::string& name) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> ClipScript::spriteNames() const {
    std::set<std::string> names;
    for (const ClipLayer& l : layers)
        if (!l.sprite.empty()) names.insert(l.sprite);
    // The set has dropped duplicates and sorted the names.
    return {names.begin(), names.end()};
}

std::optional<Ease> easeFromName(const std::string& name) {
    static const std::pair<const char*, Ease> eases[] = {
        {"Linear", Ease::Linear},       {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart}, {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo}, {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
        {"OutBounce", Ease::OutBounce},
    };
    // The match is exact, case included.
    for (auto& [n, e] : eases)
        if (name == n) return e;
    return std::nullopt;
}

} // namespace QuillHost
