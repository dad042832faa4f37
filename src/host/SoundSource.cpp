/*
 * Turns calls on a sound component into audio requests for the host, and keeps its own record of
 * whether the clip is still playing. Requests about the source's own clip go through send(), which
 * supplies the source id and applies mute. play() sets the flags and the countdown that update()
 * runs down; volume, mute, stop, pause and resume read those flags and send nothing while the
 * source is idle.
 */
#include "host/SoundSource.h"

#include "host/Backend.h"
#include "host/FieldReader.h"
#include "host/Host.h"

namespace QuillHost {

void SoundSource::send(AudioAction action, const std::string& file, float volume, bool loop) {
    // The id is taken at first use, so 0 means that nothing has been sent yet.
    if (id_ == 0) id_ = host().newAudioSourceId();
    // Mute sends volume 0 but leaves volume_ alone, so unmuting brings the old level back.
    host().audio({action, kind, id_, file, mute_ ? 0.f : volume, loop});
}

void SoundSource::setVolume(float v) {
    volume_ = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
    if (playing_) send(AudioAction::SetVolume, clip_, volume_, loop_);
}

void SoundSource::setMute(bool on) {
    if (mute_ == on) return;
    mute_ = on;
    if (playing_) send(AudioAction::SetVolume, clip_, volume_, loop_);
}

void SoundSource::play() {
    if (clip_.empty()) return;
    send(AudioAction::Play, clip_, volume_, loop_);
    playing_ = true;
    paused_ = false;
    float len = host().backend() ? host().backend()->audioLength(clip_) : -1.f;
    remaining_ = len > 0.f ? len : 0.f;
}

void SoundSource::playOneShot(const std::string& path, float volumeScale) {
    if (path.empty()) return;
    if (id_ == 0) id_ = host().newAudioSourceId();
    host().audio({AudioAction::Play, kind, 0, path, mute_ ? 0.f : volume_ * volumeScale, false});
}

void SoundSource::stop() {
    if (!playing_) return;
    send(AudioAction::Stop, clip_, volume_, loop_);
    playing_ = false;
    paused_ = false;
}

void SoundSource::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    send(AudioAction::Pause, clip_, volume_, loop_);
}

void SoundSource::resume() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    send(AudioAction::Resume, clip_, volume_, loop_);
}

void SoundSource::awake() {
    if (playOnAwake) play();
}

void SoundSource::update(float) {
    // A loop has no end to count down to, and a paused clip keeps its remaining time.
    if (!playing_ || paused_ || loop_) return;
    // A one-shot ends by itself; real time, as the device plays it.
    remaining_ -= host().time().unscaledDeltaTime();
    if (remaining_ <= 0.f) playing_ = false;
}

void SoundSource::onDestroy() { stop(); }

void SoundSource::readFields(FieldReader& fields) {
    Component::readFields(fields);
    clip_ = fields.text("clip", clip_);
    setVolume(fields.number("volume", volume_));
    loop_ = fields.flag("loop", loop_);
    mute_ = fields.flag("mute", mute_);
    playOnAwake = fields.flag("playOnAwake", playOnAwake);
    if (fields.has("kind")) {
        std::string k = fields.text("kind");
        if (k == "sound") kind = AudioKind::Sound;
        else if (k == "music") kind = AudioKind::Music;
        else fields.fail("kind", "expected \"sound\" or \"music\"");
    }
}

// Copies the settings but not the playback state: the copy starts idle, without an id, and takes
// its own when it first sends.
std::unique_ptr<Component> SoundSource::clone() const {
    auto c = std::make_unique<SoundSource>();
    c->kind = kind;
    c->clip_ = clip_;
    c->volume_ = volume_;
    c->loop_ = loop_;
    c->mute_ = mute_;
    c->playOnAwake = playOnAwake;
    return c;
}

} // namespace QuillHost
