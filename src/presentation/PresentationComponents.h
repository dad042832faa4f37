#pragma once
// Makes the presentation components known to templates by name
// ("AimProto", "AutoDestroy", "AnimeEventObj", "AniSoundHandle").
// Safe to call more than once.
namespace QuillFrameWork {
void registerPresentationComponents();
}
