#pragma once
// Music on one persistent channel, interface sounds on another, and sounds
// on any scene object, all at the volumes of the settings (0..10, applied
// as value / 10). A missing file is logged once and plays nothing.
#include "core/GameVocabulary.h"
#include "core/Singleton.h"
#include "host/WeakRef.h"

#include <set>
#include <string>

namespace QuillHost {
class Host;
class SceneObject;
class SoundSource;
} // namespace QuillHost

namespace QuillFrameWork {

class AudioManager : public Singleton<AudioManager> {
public:
    // Starts the music of that kind, looped, unless it is already playing.
    // A kind without a file still counts as playing and leaves the channel
    // silent.
    void Play(EnumMusicType type);
    void Stop();
    void FleshMisicVolume();

    // One sound at a time per object: a new one replaces the old; None stops
    // (this is how a looped sound ends). Returns the object's sound source.
    QuillHost::SoundSource* PlaySound(QuillHost::SceneObject* object, EnumSoundType type);
    QuillHost::SoundSource* PlaySound(QuillHost::SceneObject* object, EnumSoundType type, bool loop);
    // On the shared effects channel, not looped.
    void PlaySound(EnumSoundType type);
    // A short sound on the object that cuts nothing: two sounds one action
    // starts in the same frame (a thump and a yell) both play out.
    void PlaySoundOnce(QuillHost::SceneObject* object, EnumSoundType type);

    void FleshSoundVolume();
    // Every sound source in the scenes to the sound volume, then the music
    // back to its own.
    void FleshAllSound();

    float musicFadeValue = 1.f;
    std::string ac; // file of the clip loaded last
    EnumMusicType BGName = EnumMusicType::None;

    QuillHost::SoundSource* musicChannel() { return channel(_bgSound, "bgSoundObj", true); }
    QuillHost::SoundSource* effectsChannel() { return channel(_fXsound, "fXSoundObj", false); }

private:
    friend class Singleton<AudioManager>;
    AudioManager() = default;

    QuillHost::SoundSource* channel(QuillHost::WeakRef<QuillHost::SoundSource>& slot, const char* name, bool music);
    // True when the file can be played; logs a missing one once.
    bool LoadClip(const std::string& path);
    static float soundVolume();
    float musicVolume() const;

    QuillHost::WeakRef<QuillHost::SoundSource> _bgSound;
    QuillHost::WeakRef<QuillHost::SoundSource> _fXsound;
    std::set<std::string> reportedMissing_;
    // Clips found once: a sound played on every blow would look its file up
    // on disk each time (one stat per extension tried).
    std::set<std::string, std::less<>> found_;
};

} // namespace QuillFrameWork
