#pragma once
// Plays a video clip on the frame clock (real time). prepare() finishes on
// the next frame; play() before that plays once prepared. The end (or each
// loop point) raises loopPointReached.
#include "host/Component.h"
#include "host/VideoClip.h"
#include "core/Event.h"

#include <optional>

namespace QuillHost {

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

    void readFields(FieldReader& fields) override;
    std::unique_ptr<Component> clone() const override;

protected:
    void awake() override;
    void update(float dt) override;

private:
    std::optional<VideoClip> clip_;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    bool playWhenPrepared_ = false;
    bool prepareFrameSkipped_ = false;
    double time_ = 0.0;
    std::string pendingPath_;
};

} // namespace QuillHost
