/*
 * Plays keyed clips by writing interpolated track values into scene objects. Clip paths read from
 * the fields are loaded in awake, after which play can find them by name; play applies the first
 * frame and update advances the clock and samples again. playing_ says whether a clip is running,
 * while current_ still holds the last one after it ends or is stopped.
 */
#include "host/Animation.h"

#include "host/AssetLibrary.h"
#include "host/FadeGroup.h"
#include "host/FieldReader.h"
#include "host/Graphic.h"
#include "host/Host.h"
#include "host/SceneObject.h"

#include <cmath>

namespace QuillHost {

namespace {

void setAxis(Vector3& v, char axis, float value) {
    if (axis == 'x') v.x = value;
    else if (axis == 'y') v.y = value;
    else v.z = value;
}

// Tracks for vectors and colours drive one part each, so the present value is read, one part
// replaced and the whole written back. Without the read, tracks for the other axes would be
// undone.
void applyTrack(SceneObject& o, const AnimationTrack& track, float value) {
    using Channel = AnimationTrack::Channel;
    const char axis = track.axis;
    switch (track.channel) {
    case Channel::LocalPosition: {
        Vector3 p = o.localPosition();
        setAxis(p, axis, value);
        o.setLocalPosition(p);
        break;
    }
    case Channel::LocalScale: {
        Vector3 s = o.localScale();
        setAxis(s, axis, value);
        o.setLocalScale(s);
        break;
    }
    case Channel::LocalEulerAngles: {
        Vector3 e = o.localEulerAngles();
        setAxis(e, axis, value);
        o.setLocalEulerAngles(e);
        break;
    }
    case Channel::AnchoredPosition: {
        RectTransform& r = o.addRectTransform();
        Vector2 p = r.anchoredPosition();
        (axis == 'x' ? p.x : p.y) = value;
        r.setAnchoredPosition(p);
        break;
    }
    case Channel::Alpha:
        if (auto* g = o.getComponent<FadeGroup>()) g->setAlpha(value);
        break;
    case Channel::Color:
        if (auto* g = o.getComponent<Graphic>()) {
            Color c = g->color();
            if (axis == 'r') c.r = value;
            else if (axis == 'g') c.g = value;
            else if (axis == 'b') c.b = value;
            else c.a = value;
            g->setColor(c);
        }
        break;
    case Channel::Active: o.setActive(value > 0.5f); break;
    case Channel::None: break;
    }
}

} // namespace

void Animation::sample(SceneObject& object, const AnimationClip& clip, float time) {
    for (const AnimationTrack& t : clip.tracks) {
        // An empty path means the object itself; a path that finds nothing skips just its own
        // track.
        SceneObject* target = t.path.empty() ? &object : object.find(t.path);
        if (target) applyTrack(*target, t, t.valueAt(time));
    }
}

void Animation::addClip(std::shared_ptr<const AnimationClip> c) {
    if (!c) return;
    for (auto& existing : clips_)
        if (existing->name == c->name) {
            // Replacing keeps clip names unique. A running clip of that name plays on, held by
            // current_.
            existing = std::move(c);
            return;
        }
    clips_.push_back(std::move(c));
}

const AnimationClip* Animation::clip(const std::string& name) const {
    for (auto& c : clips_)
        if (c->name == name) return c.get();
    return nullptr;
}

bool Animation::play(const std::string& name) {
    for (auto& c : clips_) {
        if (c->name != name) continue;
        current_ = c;
        // A plain pointer, valid because current_ owns the same clip even if addClip drops it from
        // the list.
        playing_ = c.get();
        time_ = 0.f;
        // Applied at once, so the old pose does not linger until the next update.
        sample(owner(), *c, 0.f);
        return true;
    }
    return false;
}

void Animation::stop() { playing_ = nullptr; }

bool Animation::isPlaying(const std::string& name) const { return playing_ && playing_->name == name; }

void Animation::update(float dt) {
    if (!playing_) return;
    time_ += dt * speed;
    const AnimationClip& c = *playing_;
    // A looping clip of zero length takes the ending branch below, since fmod by zero gives no
    // usable time.
    if (c.loop && c.length > 0.f) {
        // time_ itself is not wrapped: at 5 seconds a clip of length 2 is sampled at 1.
        sample(owner(), c, std::fmod(time_, c.length));
        return;
    }
    if (time_ >= c.length) {
        // Samples the exact end, so a step that overshoots, say 1.03 on a length of 1, still
        // leaves the final pose.
        sample(owner(), c, c.length);
        // Cleared before the event so that a handler may call play; clearing afterwards would stop
        // the clip it started.
        playing_ = nullptr;
        onFinished.invoke(c.name);
        return;
    }
    sample(owner(), c, time_);
}

void Animation::awake() {
    // Loading comes before play, which searches only the clips already added.
    for (auto& path : pendingClips_)
        if (auto c = host().assets().clip(path)) addClip(c);
    pendingClips_.clear();
    if (!playOnAwake_.empty()) play(playOnAwake_);
}

void Animation::readFields(FieldReader& fields) {
    Component::readFields(fields);
    speed = fields.number("speed", speed);
    pendingClips_ = fields.texts("clips");
    playOnAwake_ = fields.text("play");
}

std::unique_ptr<Component> Animation::clone() const {
    auto c = std::make_unique<Animation>();
    // Copies the list of pointers; both components share the clips, which are const.
    c->clips_ = clips_;
    c->speed = speed;
    return c;
}

} // namespace QuillHost
