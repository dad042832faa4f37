/*
 * Converts the sound name carried by an animation event into a sound kind and has AudioManager
 * play it, unlooped, on the component's own object.
 */
#include "presentation/AniSoundHandle.h"

#include "core/Debuger.h"
#include "core/GameVocabulary.h"
#include "presentation/AudioManager.h"

namespace QuillFrameWork {

void AniSoundHandle::PlaySound(const std::string& soundTypeName) {
    auto type = enumFromName<EnumSoundType>(soundTypeName);
    if (!type) {
        Debuger::LogError("AniSoundHandle: no sound kind named \"" + soundTypeName + "\"");
        return;
    }
    AudioManager::Instance().PlaySound(gameObject(), *type, false);
}

} // namespace QuillFrameWork
