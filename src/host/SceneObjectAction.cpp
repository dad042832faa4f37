/*
 * Starts tweens through the tween manager of the host the object belongs to, keeping no state
 * here; the stop calls reach the tweens again through that same manager. Each tween maker passes
 * its new tween through tagged, which stamps the id that stopActionByTag later matches. A null
 * object yields a default-made handle, or no effect from the stop calls, so callers need not check
 * first.
 */
#include "host/SceneObjectAction.h"

#include "host/FadeGroup.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "host/TweenManager.h"

namespace QuillFrameWork {

using namespace QuillHost;

namespace {
Tween tagged(Tween t, const char* id, bool ignoreTimeScale) {
    t.setId(id).setIgnoreTimeScale(ignoreTimeScale);
    return t;
}
} // namespace

Sequence SceneObjectAction::createSequence(SceneObject* object, bool ignoreTimeScale) {
    if (!object) return {};
    return object->host().tweens().sequence().setTarget(object).setIgnoreTimeScale(ignoreTimeScale);
}

Tween SceneObjectAction::moveTo(SceneObject* object, Vector3 world, float duration, bool ignoreTimeScale) {
    if (!object) return {};
    return tagged(object->host().tweens().move(*object, world, duration), "move", ignoreTimeScale);
}

// Shares the id "move" with moveTo, so stopping by that tag ends world and local moves alike.
Tween SceneObjectAction::moveLocalPosTo(SceneObject* object, Vector3 local, float duration, bool ignoreTimeScale) {
    if (!object) return {};
    return tagged(object->host().tweens().localMove(*object, local, duration), "move", ignoreTimeScale);
}

Tween SceneObjectAction::scaleTo(SceneObject* object, Vector3 scale, float duration, bool ignoreTimeScale) {
    if (!object) return {};
    return tagged(object->host().tweens().scale(*object, scale, duration), "scalse", ignoreTimeScale);
}

Tween SceneObjectAction::rotateTo(SceneObject* object, Vector3 euler, float duration, bool ignoreTimeScale) {
    if (!object) return {};
    return tagged(object->host().tweens().rotate(*object, euler, duration), "rotate", ignoreTimeScale);
}

Tween SceneObjectAction::fadeTo(SceneObject* object, float alpha, float duration, bool ignoreTimeScale) {
    if (!object) return {};
    TweenManager& tweens = object->host().tweens();
    // The first kind found decides, and only that one is faded: on an object with both a group and
    // an image, the image's own alpha stays as it was. Only components on the object itself count,
    // not those of its children. With none of the three, no tween starts.
    if (auto* g = object->getComponent<FadeGroup>()) return tagged(tweens.fade(*g, alpha, duration), "fade", ignoreTimeScale);
    if (auto* t = object->getComponent<Text>()) return tagged(tweens.fade(*t, alpha, duration), "fade", ignoreTimeScale);
    if (auto* i = object->getComponent<Image>()) return tagged(tweens.fade(*i, alpha, duration), "fade", ignoreTimeScale);
    return {};
}

Tween SceneObjectAction::fadeTo(Text* text, Color color, float duration, bool ignoreTimeScale) {
    if (!text) return {};
    return tagged(text->host().tweens().color(*text, color, duration), "fade", ignoreTimeScale);
}

Sequence SceneObjectAction::runDelayAction(SceneObject* object, float delay, std::function<void()> callback) {
    if (!object) return {};
    // No id is set on this sequence, so it is cancelled through its target, with stopAllActions or
    // the returned handle, and not by one of the tween tags.
    Sequence s = createSequence(object, true);
    s.appendInterval(delay).appendCallback(std::move(callback));
    return s;
}

void SceneObjectAction::stopAllActions(SceneObject* object, bool complete) {
    if (object) object->host().tweens().killTarget(object, complete);
}

void SceneObjectAction::stopActionByTag(SceneObject* object, std::string_view tag, bool complete) {
    if (object) object->host().tweens().kill(object, tag, complete);
}

} // namespace QuillFrameWork
