#pragma once
// What animation events of an object call: a sound on the object, a music,
// or a named event for whoever listens.
#include "core/Event.h"
#include "core/GameVocabulary.h"
#include "host/Component.h"

#include <string>

namespace QuillFrameWork {

class AnimeEventObj : public QuillHost::Component {
public:
    Event<const std::string&> onAnimeEventAction;

    void playAudio(EnumSoundType type);
    void playMusic(EnumMusicType type);
    void animeEventAction(const std::string& name);

    std::unique_ptr<QuillHost::Component> clone() const override { return std::make_unique<AnimeEventObj>(); }
};

} // namespace QuillFrameWork
