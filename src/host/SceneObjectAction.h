#pragma once
// Tween helpers over scene objects. Every tween targets the object it
// animates (so stopAllActions finds it), carries the id of its kind
// ("move", "scalse", "rotate", "fade") and may ignore the time scale.
#include "host/Color.h"
#include "host/Tween.h"
#include "host/Vector.h"

#include <functional>
#include <string>
#include <string_view>

namespace QuillHost {
class SceneObject;
class Text;
} // namespace QuillHost

namespace QuillFrameWork {

class SceneObjectAction {
public:
    // A sequence targeting the object.
    static QuillHost::Sequence createSequence(QuillHost::SceneObject* object, bool ignoreTimeScale = false);
    static QuillHost::Tween moveTo(QuillHost::SceneObject* object, QuillHost::Vector3 worldPosition, float duration,
                                   bool ignoreTimeScale = false);
    static QuillHost::Tween moveLocalPosTo(QuillHost::SceneObject* object, QuillHost::Vector3 localPosition,
                                           float duration, bool ignoreTimeScale = false);
    static QuillHost::Tween scaleTo(QuillHost::SceneObject* object, QuillHost::Vector3 scale, float duration,
                                    bool ignoreTimeScale = false);
    static QuillHost::Tween rotateTo(QuillHost::SceneObject* object, QuillHost::Vector3 eulerAngles, float duration,
                                     bool ignoreTimeScale = false);
    // The object's fade group alpha; without a group, its text's or image's alpha.
    static QuillHost::Tween fadeTo(QuillHost::SceneObject* object, float alpha, float duration,
                                   bool ignoreTimeScale = false);
    // A text's colour.
    static QuillHost::Tween fadeTo(QuillHost::Text* text, QuillHost::Color color, float duration,
                                   bool ignoreTimeScale = false);
    // A sequence of only the delay, then the callback; it ignores the time scale.
    static QuillHost::Sequence runDelayAction(QuillHost::SceneObject* object, float delay,
                                              std::function<void()> callback);
    // Kills every tween targeting the object, completing them first if asked.
    static void stopAllActions(QuillHost::SceneObject* object, bool complete = false);
    // Kills the object's tweens whose id is the tag.
    static void stopActionByTag(QuillHost::SceneObject* object, std::string_view tag, bool complete = false);
};

} // namespace QuillFrameWork
