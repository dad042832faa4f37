#pragma once
// Plays a video clip on the frame clock (real time). prepare() finishes on
// the next frame; play() before that plays once prepared. The end (or each
// loop point) raises loopPointReached.
//
// Where the backend draws pictures, a clip with pictures is shown on the
// target object (the "video layer"; the player's own object unless a target
// is set), fitted into its rectangle. Several players may share a target:
// the one that started playing last is shown, and a stopped player leaves
// its last picture until another takes over, as a render texture would.
#include "host/Component.h"
#include "host/VideoClip.h"
#include "core/Event.h"

#include <memory>
#include <optional>

namespace QuillHost {

class ClipStage;
class SceneObject;

class VideoPlayer : public Component {
public:
    QuillFrameWork::Event<VideoPlayer*> loopPointReached;
    QuillFrameWork::Event<VideoPlayer*> prepareCompleted;

    const std::optional<VideoClip>& clip() const { return clip_; }
    // A new clip drops the preparation of the old one.
    void setClip(std::optional<VideoClip> clip);
    // Looks the clip up by resource path; false (and a log line) when missing.
    bool setClipByPath(std::string_view path);
    bool isLooping = false;
    bool playOnAwake = false;
    float playbackSpeed = 1.f;

    void prepare();
    bool isPrepared() const { return prepared_; }
    void play();
    void pause();
    void stop();
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    void setTime(double t);
    double length() const { return clip_ ? clip_->length : 0.0; }

    // Where the pictures go; none: the player's own object.
    void setTarget(SceneObject* target);
    SceneObject* target() const;
    // The pictures on the screen, while this player shows them (tests).
    ClipStage* stage() const { return stage_.get(); }

    void readFields(FieldReader& fields) override;
    std::unique_ptr<Component> clone() const override;

    VideoPlayer();
    ~VideoPlayer() override;

protected:
    void awake() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    std::optional<VideoClip> clip_;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    bool playWhenPrepared_ = false;
    bool prepareFrameSkipped_ = false;
    double time_ = 0.0;
    std::string pendingPath_;
    std::string targetPath_;
    WeakRef<SceneObject> target_;
    std::unique_ptr<ClipStage> stage_;

    // Shows this player's pictures on its target and hides the others'.
    void present();
    void showFrame();
};

} // namespace QuillHost
