/*
 * Keeps used scene objects for reuse, in one stack per index. The typed pops go through take,
 * which gets a pooled or newly made object, parents it, activates it and stops its actions; each
 * then resets the state its kind needs. The typed pushes go through putBack, which undoes this and
 * parks the object under the inactive holder. The stacks hold weak references, so an object
 * destroyed while it waits is skipped and not handed out. Objects in use are not tracked: one that
 * is never pushed back is simply absent from the pool.
 */
#include "presentation/CacheManager.h"

#include "core/Debuger.h"
#include "host/FadeGroup.h"
#include "host/Host.h"
#include "host/SceneObjectAction.h"
#include "host/SceneObject.h"
#include "host/SoundSource.h"

#include <algorithm>

namespace QuillFrameWork {

using QuillHost::SceneObject;
using QuillHost::Vector3;

void CacheManager::Init() {
    prafabPath = {
        {CardProtoIndex, "Prefabs/UI/Parts/CardProto"},
        {SkillProtoIndex, "Prefabs/UI/Parts/SkillNameText"},
        {MainCardProtoIndex, "Prefabs/UI/Parts/MainCardProto"},
        {BulletIndex, "Prefabs/Effect/SymbolMissileRed"},
        {CardProtoBossIndex, "Prefabs/UI/Parts/CardProto_Boss"},
        {DialogIndex, "Prefabs/UI/Parts/PopText"},
        {HurtMarkIndex, "Prefabs/Effect/HurtPrefab"},
    };
    // Each index with a path is marked as a template; popObject refuses to build for an index
    // marked Animator.
    for (auto& [index, path] : prafabPath) ResourceTypes[index] = ResourceType::Template;
}

SceneObject* CacheManager::holder() {
    if (SceneObject* live = cacheObject.get()) return live;
    QuillHost::Host& host = QuillHost::Host::require();
    SceneObject* made = host.createObject("cacheObject");
    made->dontDestroyOnLoad();
    // The inactive holder keeps whatever is parked under it inactive in the hierarchy too.
    made->setActive(false);
    cacheObject = made->weak();
    return made;
}

void CacheManager::logMissingTemplateOnce(int index, const std::string& path) {
    if (reportedMissing_.insert(index).second)
        Debuger::LogWarning("CacheManager: no template for pool " + std::to_string(index) + " at \"" + path + "\"");
}

SceneObject* CacheManager::popObject(int index) {
    auto& stack = objStack[index];
    // Takes the most recently pushed object first and discards dead entries on the way: with A
    // below a destroyed B, B is dropped and A returned.
    while (!stack.empty()) {
        SceneObject* pooled = stack.back().get();
        stack.pop_back();
        if (pooled && !pooled->isDestroyed()) return pooled;
    }
    auto kind = ResourceTypes.find(index);
    // Checked only once the stack is empty, so objects pushed under an Animator index can still be
    // popped.
    if (kind != ResourceTypes.end() && kind->second == ResourceType::Animator) {
        Debuger::LogError("CacheManager没有设置对应类型:" + std::to_string(index));
        return nullptr;
    }
    auto path = prafabPath.find(index);
    // An index without a path takes the same way out as a template that cannot be made: one
    // warning per index, and null to the caller.
    std::string templatePath = path == prafabPath.end() ? "" : path->second;
    SceneObject* made = templatePath.empty() ? nullptr : QuillHost::Host::require().instantiate(templatePath);
    if (!made) logMissingTemplateOnce(index, templatePath);
    return made;
}

// Only records the object. Deactivating and reparenting are done by putBack, so a direct caller
// has to see to them itself.
void CacheManager::pushObject(int index, SceneObject* object) {
    if (!object || object->isDestroyed()) return;
    auto& stack = objStack[index];
    // Handing one object to two users would be far worse than a lost push.
    bool already = std::any_of(stack.begin(), stack.end(), [&](auto& w) { return w.get() == object; });
    if (!already) stack.push_back(object->weak());
}

int CacheManager::pooledCount(int index) const {
    auto it = objStack.find(index);
    if (it == objStack.end()) return 0;
    // Dead entries stay in the stack until a pop meets them, so the stack's size could exceed the
    // number of usable objects.
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](auto& w) { return w.get() && !w.get()->isDestroyed(); }));
}

int CacheManager::warm(int index, int count, int most) {
    auto path = prafabPath.find(index);
    auto kind = ResourceTypes.find(index);
    if (path == prafabPath.end() || (kind != ResourceTypes.end() && kind->second != ResourceType::Template)) return 0;
    QuillHost::Host& host = QuillHost::Host::require();
    int made = 0;
    // Both limits apply: with 3 waiting, a count of 10 and a most of 4, it makes 4 and leaves 7. A
    // pool that already holds enough makes none and returns 0.
    for (int have = pooledCount(index); have < count && made < most; ++have, ++made) {
        // Made as a pop makes it, then parked as a push parks it.
        SceneObject* object = host.instantiate(path->second);
        if (!object) {
            logMissingTemplateOnce(index, path->second);
            break;
        }
        putBack(index, object, false);
    }
    return made;
}

SceneObject* CacheManager::take(int index, SceneObject* parent) {
    SceneObject* object = popObject(index);
    if (!object) return nullptr;
    object->setParent(parent);
    object->setActive(true);
    // Stopped here as well as in putBack, since an object may have entered the pool through
    // pushObject, which stops nothing.
    SceneObjectAction::stopAllActions(object);
    return object;
}

void CacheManager::putBack(int index, SceneObject* object, bool resetRotation) {
    if (!object || object->isDestroyed()) return;
    SceneObjectAction::stopAllActions(object);
    object->setActive(false);
    object->setParent(holder());
    // popDialog does not reset rotation itself, so a pop text relies on this to come back
    // unrotated.
    if (resetRotation) object->setLocalEulerAngles({});
    pushObject(index, object);
}

SceneObject* CacheManager::popCardLike(int index, SceneObject* parent, bool dropSound) {
    SceneObject* card = take(index, parent);
    if (!card) return nullptr;
    card->setLocalPosition({});
    card->setLocalScale(Vector3::one());
    // Position, scale and alpha are put back because the last user may have left the card moved,
    // scaled or faded out.
    if (auto* fade = card->getComponent<QuillHost::FadeGroup>()) fade->setAlpha(1.f);
    // AudioManager adds a sound source to an object that plays a sound, so a reused card can carry
    // one from its last use. Boss cards pass false and keep theirs.
    if (dropSound)
        for (auto* sound : card->getComponents<QuillHost::SoundSource>()) sound->destroy();
    return card;
}

SceneObject* CacheManager::popCardProto(SceneObject* parent) { return popCardLike(CardProtoIndex, parent, true); }
void CacheManager::pushCardProto(SceneObject* object) { putBack(CardProtoIndex, object, false); }

SceneObject* CacheManager::popMainCardProto(SceneObject* parent) {
    return popCardLike(MainCardProtoIndex, parent, true);
}
void CacheManager::pushMainCardProto(SceneObject* object) { putBack(MainCardProtoIndex, object, false); }

SceneObject* CacheManager::popCardProtoBoss(SceneObject* parent) {
    return popCardLike(CardProtoBossIndex, parent, false);
}
void CacheManager::pushCardProtoBoss(SceneObject* object) { putBack(CardProtoBossIndex, object, false); }

namespace {
// A card's skill slips are taped one above the other, a little overlapping,
// so a second or third skill is not hidden under the first.
constexpr float kSlipStep = 24.f;

void stackSlips(SceneObject* parent) {
    if (!parent) return;
    int shown = 0;
    // Only active children take a place, so three active ones sit at 0, 24 and 48, and an inactive
    // one among them leaves no gap.
    for (SceneObject* slip : parent->children())
        if (slip->activeSelf()) slip->setLocalPosition({0.f, kSlipStep * static_cast<float>(shown++), 0.f});
}
} // namespace

SceneObject* CacheManager::popSkillProto(SceneObject* parent) {
    SceneObject* label = take(SkillProtoIndex, parent);
    if (!label) return nullptr;
    if (parent) label->setLocalScale(parent->localScale());
    label->setLocalPosition({});
    // Has to follow the reset to zero above, which would otherwise wipe out the label's place in
    // the stack.
    stackSlips(parent);
    return label;
}
void CacheManager::pushSkillProto(SceneObject* object) {
    // The parent must be read before putBack moves the label under the holder. Restacking it
    // afterwards closes the gap: with labels at 0, 24 and 48, returning the middle one brings the
    // last down to 24.
    SceneObject* parent = object && !object->isDestroyed() ? object->parent() : nullptr;
    putBack(SkillProtoIndex, object, false);
    stackSlips(parent);
}

SceneObject* CacheManager::popBulletObject(SceneObject* parent) {
    SceneObject* bullet = take(BulletIndex, parent);
    if (!bullet) return nullptr;
    // The projectile is five times its parent's local scale: a parent at 2 gives 10, and no parent
    // gives 5.
    Vector3 base = parent ? parent->localScale() : Vector3::one();
    bullet->setLocalScale(base * 5.f);
    bullet->setLocalPosition({});
    bullet->setLocalEulerAngles({});
    return bullet;
}
void CacheManager::pushBulletObject(SceneObject* object) { putBack(BulletIndex, object, true); }

SceneObject* CacheManager::popDialog(SceneObject* parent) {
    SceneObject* text = take(DialogIndex, parent);
    if (!text) return nullptr;
    text->setLocalPosition({});
    text->setLocalScale(Vector3::one());
    return text;
}
void CacheManager::pushDialog(SceneObject* object) { putBack(DialogIndex, object, true); }

SceneObject* CacheManager::popHurtMark(SceneObject* parent) {
    SceneObject* mark = take(HurtMarkIndex, parent);
    if (!mark) return nullptr;
    // Only the scale is reset; placing the mark is left to the caller.
    mark->setLocalScale(Vector3::one());
    return mark;
}
void CacheManager::pushHurtMark(SceneObject* object) { putBack(HurtMarkIndex, object, false); }

// Reaches only objects waiting in the pools; those handed out live on and can still be pushed back
// later. The paths and the holder also remain, so popping afterwards builds new objects.
void CacheManager::stop() {
    for (auto& [index, stack] : objStack)
        for (auto& weak : stack)
            if (SceneObject* o = weak.get()) o->host().destroyImmediate(o);
    objStack.clear();
}

} // namespace QuillFrameWork
