/*
 * Keeps the clock of a video clip and, where the backend draws pictures, a stage that shows the
 * clip at that time. Playing goes through preparation first: play() asks for it, update() finishes
 * it a frame later and then starts the clip. The clock runs with or without a stage, so the end is
 * reported even when nothing is drawn.
 */
#include "host/VideoPlayer.h"

#include "host/AssetLibrary.h"
#include "host/Backend.h"
#include "host/ClipStage.h"
#include "host/FieldReader.h"
#include "host/Host.h"

#include "host/SceneObject.h"

#include <cmath>

namespace QuillHost {

namespace {
// Passed to each stage with the owner's name, and used in present() to recognise other players'
// pictures on the same screen.
constexpr const char* kStagePrefix = "clip:";
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::setClip(std::optional<VideoClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    // The stage was built from the old clip's script, so it can't be kept.
    stage_.reset();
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
        // Remembered until update() finishes preparing; pause() and stop() take it back.
        playWhenPrepared_ = true;
        return;
    }
    playing_ = true;
    present();
}

void VideoPlayer::pause() {
    playing_ = false;
    playWhenPrepared_ = false;
}

// Unlike pause(), this drops the preparation and the position, so the next play() prepares again
// from zero.
void VideoPlayer::stop() {
    playing_ = false;
    playWhenPrepared_ = false;
    preparing_ = false;
    prepared_ = false;
    time_ = 0.0;
}

void VideoPlayer::setTime(double t) {
    double len = length();
    // With a length of zero there is no upper limit.
    time_ = t < 0.0 ? 0.0 : (len > 0.0 && t > len ? len : t);
}

void VideoPlayer::update(float) {
    // Real time, so the game's time scale doesn't slow the video.
    float dt = host().time().unscaledDeltaTime();
    if (preparing_) {
        // Preparation takes one frame: ready on the frame after the request.
        if (!prepareFrameSkipped_) {
            prepareFrameSkipped_ = true;
        } else {
            preparing_ = false;
            prepared_ = true;
            // Runs before playWhenPrepared_ is read, so a listener can still call pause() to hold
            // the start.
            prepareCompleted.invoke(this);
            if (playWhenPrepared_) {
                playWhenPrepared_ = false;
                playing_ = true;
                present();
            }
            return; // playing starts counting next frame
        }
    }
    if (!playing_ || !clip_) return;
    time_ += static_cast<double>(dt) * playbackSpeed;
    double len = clip_->length;
    showFrame();
    if (time_ + 1e-9 < len) return;
    if (isLooping && len > 0.0) {
        // Keeps the part beyond the end: 10.3 in a clip of 10 seconds continues at 0.3.
        time_ = std::fmod(time_, len);
    } else {
        time_ = len;
        playing_ = false;
    }
    showFrame();
    // Raised at the end of a clip that doesn't loop as well as at each wrap.
    loopPointReached.invoke(this);
}

void VideoPlayer::setTarget(SceneObject* target) {
    if (target == target_.get()) return;
    stage_.reset();
    target_ = target ? target->weak() : WeakRef<SceneObject>();
}

SceneObject* VideoPlayer::target() const {
    // Falls back to the player's own object when no target was set or it has been destroyed.
    if (SceneObject* t = target_.get()) return t;
    return gameObject();
}

void VideoPlayer::present() {
    const Backend* backend = host().backend();
    if (!clip_ || !clip_->script || !backend || !backend->drawsPictures()) return;
    SceneObject* screen = target();
    if (!screen || !screen->rectTransform()) return;
    // A stage left under a different screen, or whose root is gone, is rebuilt.
    if (stage_ && stage_->root() && stage_->root()->parent() != screen) stage_.reset();
    if (!stage_ || !stage_->root()) stage_ = std::make_unique<ClipStage>(*screen, clip_->script, kStagePrefix + owner().name());
    // Only the newest picture shows on a shared screen.
    for (SceneObject* child : screen->children())
        if (child != stage_->root() && child->name().rfind(kStagePrefix, 0) == 0) child->setActive(false);
    stage_->setVisible(true);
    showFrame();
}

void VideoPlayer::showFrame() {
    if (stage_) stage_->show(static_cast<float>(time_));
}

void VideoPlayer::onDestroy() { stage_.reset(); }

void VideoPlayer::awake() {
    // The order matters: the target is settled before play() can build a stage on it, and the clip
    // is loaded before play(), which does nothing without one.
    if (!targetPath_.empty()) {
        // A path below this object, else below the top of its tree.
        SceneObject* top = gameObject();
        while (top->parent()) top = top->parent();
        SceneObject* found = owner().find(targetPath_);
        if (!found) found = top->find(targetPath_);
        if (found) setTarget(found);
    }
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
    targetPath_ = fields.text("target", targetPath_);
}

// Copies the clip and settings but not the clock or stage. The target goes along as a path, so the
// copy looks it up from its own place in the tree.
std::unique_ptr<Component> VideoPlayer::clone() const {
    auto c = std::make_unique<VideoPlayer>();
    c->clip_ = clip_;
    c->isLooping = isLooping;
    c->playOnAwake = playOnAwake;
    c->playbackSpeed = playbackSpeed;
    c->targetPath_ = targetPath_;
    return c;
}

} // namespace QuillHost
