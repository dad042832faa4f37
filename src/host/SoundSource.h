#pragma once
// A sound channel on an object: a clip by resource path, a volume, looping.
// Playing sends a request to the host's audio (recorded by the headless
// backend). A one-shot counts as playing for the clip's length when the
// backend knows it, else for one frame.
#include "host/AudioRequest.h"
#include "host/Component.h"

#include <string>

namespace QuillHost {

class SoundSource : public Component {
public:
    AudioKind kind = AudioKind::Sound;

    const std::string& clip() const { return clip_; }
    void setClip(std::string path) { clip_ = std::move(path); }
    float volume() const { return volume_; }
    void setVolume(float v);
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool mute() const { return mute_; }
    void setMute(bool on);
    bool playOnAwake = false;

    void play();
    // Plays another clip once on this source without changing its clip.
    void playOneShot(const std::string& path, float volumeScale = 1.f);
    void stop();
    void pause();
    void resume();
    bool isPlaying() const { return playing_; }
    int sourceId() const { return id_; }

    void readFields(FieldReader& fields) override;
    std::unique_ptr<Component> clone() const override;

protected:
    void awake() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void send(AudioAction action, const std::string& file, float volume, bool loop);
    std::string clip_;
    float volume_ = 1.f;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float remaining_ = 0.f;
    int id_ = 0;
};

} // namespace QuillHost
