/*
 * Turns sound and music kinds into playing sources. Each request asks AudioPath for a path, passes
 * it through LoadClip, and only then sets clip, loop flag and volume on a source and plays it.
 * Music and interface sounds use two lazily made persistent channels, while object sounds use a
 * source on the object itself, added when absent. Volumes are read from GameSettings when a sound
 * starts, so sources already playing need one of the Flesh methods after a settings change.
 */
#include "presentation/AudioManager.h"

#include "core/Debuger.h"
#include "host/Host.h"
#include "host/Resources.h"
#include "host/Scene.h"
#include "host/SceneObject.h"
#include "host/SoundSource.h"
#include "presentation/AudioPath.h"
#include "presentation/GameSettings.h"

namespace QuillFrameWork {
namespace {

using QuillHost::SceneObject;
using QuillHost::SoundSource;

void collectSources(QuillHost::Scene& scene, std::vector<SoundSource*>& out) {
    for (SceneObject* root : scene.roots())
        for (SoundSource* s : root->getComponentsInChildren<SoundSource>(true)) out.push_back(s);
}

} // namespace

float AudioManager::soundVolume() { return static_cast<float>(GameSettings::soundValue()) / 10.f; }

// The fade scales the setting: a fade of 0.5 with a music setting of 8 gives 0.5 * 8 / 10 = 0.4.
float AudioManager::musicVolume() const {
    return musicFadeValue * static_cast<float>(GameSettings::musicValue()) / 10.f;
}

SoundSource* AudioManager::channel(QuillHost::WeakRef<SoundSource>& slot, const char* name, bool music) {
    // The slot is a weak reference, so if the source has gone, the next call builds a new holder
    // and refills the slot.
    if (SoundSource* live = slot.get()) return live;
    QuillHost::Host& host = QuillHost::Host::require();
    SceneObject* holder = host.createObject(name);
    holder->dontDestroyOnLoad();
    SoundSource* source = holder->addComponent<SoundSource>();
    source->kind = music ? QuillHost::AudioKind::Music : QuillHost::AudioKind::Sound;
    slot = source->weakAs(source);
    return source;
}

bool AudioManager::LoadClip(const std::string& path) {
    ac = path;
    // AudioPath answers a kind without a file with "" for music and the bare folder, ending in
    // '/', for sounds. Both stop here, before the disk lookup and the missing-file warning.
    if (path.empty() || path.back() == '/') return false;
    if (found_.count(path)) return true;
    auto found = QuillHost::Resources::instance().findFile(path, {".wav", ".ogg", ".mid", ".midi", ".mp3", ".flac"});
    if (found) {
        found_.insert(path);
        return true;
    }
    if (reportedMissing_.insert(path).second) Debuger::LogWarning("Missing audio file: " + path);
    return false;
}

void AudioManager::Play(EnumMusicType type) {
    if (type == EnumMusicType::None || type == BGName) return;
    SoundSource* music = musicChannel();
    music->stop();
    // Set before the file check, so repeating a kind that has no file returns at the guard above
    // instead of looking it up again.
    BGName = type;
    std::string path = AudioPath::GetMusicPath(type);
    if (!LoadClip(path)) return;
    music->setClip(path);
    music->setLoop(true);
    music->setVolume(musicVolume());
    music->play();
}

void AudioManager::Stop() {
    musicChannel()->stop();
    // Clearing the kind lets Play start the same music again; otherwise its guard would ignore the
    // request.
    BGName = EnumMusicType::None;
}

void AudioManager::FleshMisicVolume() { musicChannel()->setVolume(musicVolume()); }

SoundSource* AudioManager::PlaySound(SceneObject* object, EnumSoundType type) { return PlaySound(object, type, false); }

SoundSource* AudioManager::PlaySound(SceneObject* object, EnumSoundType type, bool loop) {
    if (!object) return nullptr;
    SoundSource* source = object->getComponent<SoundSource>();
    if (!source) source = object->addComponent<SoundSource>();
    if (type == EnumSoundType::None) {
        source->stop();
        source->setEnabled(false);
        return source;
    }
    std::string path = AudioPath::GetSoundPath(type);
    if (!LoadClip(path)) {
        source->stop();
        return source;
    }
    source->stop();
    source->setClip(path);
    source->setLoop(loop);
    source->setVolume(soundVolume());
    // An earlier None request leaves the source disabled, so it has to be enabled again before
    // playing.
    source->setEnabled(true);
    source->play();
    return source;
}

void AudioManager::PlaySound(EnumSoundType type) {
    if (type == EnumSoundType::None) return;
    std::string path = AudioPath::GetSoundPath(type);
    if (!LoadClip(path)) return;
    SoundSource* fx = effectsChannel();
    fx->stop();
    fx->setClip(path);
    fx->setLoop(false);
    fx->setVolume(soundVolume());
    fx->play();
}

void AudioManager::PlaySoundOnce(SceneObject* object, EnumSoundType type) {
    if (!object || type == EnumSoundType::None) return;
    std::string path = AudioPath::GetSoundPath(type);
    if (!LoadClip(path)) return;
    SoundSource* source = object->getComponent<SoundSource>();
    if (!source) source = object->addComponent<SoundSource>();
    source->setVolume(soundVolume());
    source->playOneShot(path);
}

void AudioManager::FleshSoundVolume() { effectsChannel()->setVolume(soundVolume()); }

void AudioManager::FleshAllSound() {
    QuillHost::Host& host = QuillHost::Host::require();
    std::vector<SoundSource*> sources;
    collectSources(host.activeScene(), sources);
    collectSources(host.persistentScene(), sources);
    float volume = soundVolume();
    for (SoundSource* s : sources) s->setVolume(volume);
    // The sweep above also reaches the music source and gives it the sound volume, so this must
    // come last.
    FleshMisicVolume();
}

} // namespace QuillFrameWork
