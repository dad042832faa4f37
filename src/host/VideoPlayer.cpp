#include "host/VideoPlayer.h"

#include "host/AssetLibrary.h"
#include "host/FieldReader.h"
#include "host/Host.h"

#include <cmath>

namespace QuillHost {

void VideoPlayer::setClip(std::optional<VideoClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    preparing_ = prepared_ = playing_ = playWhenPrepared_ = false;
    time_ = 0.0;
}

bool VideoPlayer::setClipByPath(std::string_view path) {
    auto v = host().assets().video(path);
    if (!v) return false;
    setClip(*v);
    return true;
}

void VideoPlayer::prepare() {
    if (!clip_ || prepared_ || preparing_) return;
    preparing_ = true;
    prepareFrameSkipped_ = false;
}

void VideoPlayer::play() {
    if (!clip_) return;
    if (!prepared_) {
        prepare();
        playWhenPrepared_ = true;
        return;
    }
    playing_ = true;
}

void VideoPlayer::pause() {
    playing_ = false;
    playWhenPrepared_ = false;
}

void VideoPlayer::stop() {
    playing_ = false;
    playWhenPrepared_ = false;
    preparing_ = false;
    prepared_ = false;
    time_ = 0.0;
}

void VideoPlayer::setTime(double t) {
    double len = length();
    time_ = t < 0.0 ? 0.0 : (len > 0.0 && t > len ? len : t);
}

void VideoPlayer::update(float) {
    float dt = host().time().unscaledDeltaTime();
    if (preparing_) {
        // Preparation takes one frame: ready on the frame after the request.
        if (!prepareFrameSkipped_) {
            prepareFrameSkipped_ = true;
        } else {
            preparing_ = false;
            prepared_ = true;
            prepareCompleted.invoke(this);
            if (playWhenPrepared_) {
                playWhenPrepared_ = false;
                playing_ = true;
            }
            return; // playing starts counting next frame
        }
    }
    if (!playing_ || !clip_) return;
    time_ += static_cast<double>(dt) * playbackSpeed;
    double len = clip_->length;
    if (time_ + 1e-9 < len) return;
    if (isLooping && len > 0.0) {
        time_ = std::fmod(time_, len);
    } else {
        time_ = len;
        playing_ = false;
    }
    loopPointReached.invoke(this);
}

void VideoPlayer::awake() {
    if (!pendingPath_.empty()) setClipByPath(pendingPath_);
    pendingPath_.clear();
    if (playOnAwake) play();
}

void VideoPlayer::readFields(FieldReader& fields) {
    Component::readFields(fields);
    pendingPath_ = fields.text("clip");
    isLooping = fields.flag("loop", isLooping);
    playOnAwake = fields.flag("playOnAwake", playOnAwake);
    playbackSpeed = fields.number("playbackSpeed", playbackSpeed);
}

std::unique_ptr<Component> VideoPlayer::clone() const {
    auto c = std::make_unique<VideoPlayer>();
    c->clip_ = clip_;
    c->isLooping = isLooping;
    c->playOnAwake = playOnAwake;
    c->playbackSpeed = playbackSpeed;
    return c;
}

} // namespace QuillHost
