#pragma once
// Plays a sound named by an animation event ("B_Hurt") on its object.
#include "host/Component.h"

#include <string>

namespace QuillFrameWork {

class AniSoundHandle : public QuillHost::Component {
public:
    // A name that is no sound kind is a fault of the animation data: logged,
    // nothing plays.
    void PlaySound(const std::string& soundTypeName);

    std::unique_ptr<QuillHost::Component> clone() const override { return std::make_unique<AniSoundHandle>(); }
};

} // namespace QuillFrameWork
