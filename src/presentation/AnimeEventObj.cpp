/*
 * Forwards animation events: sounds and music go to the AudioManager singleton, named events to
 * whoever subscribed on this component.
 */
#include "presentation/AnimeEventObj.h"

#include "presentation/AudioManager.h"

namespace QuillFrameWork {

void AnimeEventObj::playAudio(EnumSoundType type) { AudioManager::Instance().PlaySound(gameObject(), type, false); }

void AnimeEventObj::playMusic(EnumMusicType type) { AudioManager::Instance().Play(type); }

void AnimeEventObj::animeEventAction(const std::string& name) { onAnimeEventAction.invoke(name); }

} // namespace QuillFrameWork
