/*
 * Instantiates effect templates under a scene object, places them and, for texts and lightning,
 * schedules their removal. The text methods choose an EfxType by situation and language and pass
 * it to showText, which does the placing and timing. Blood is placed directly and gets no timer
 * here. Objects needed after a delay are held by weak references, because a fight may destroy them
 * sooner.
 */
#include "presentation/EfxTools.h"

#include "core/RandomSync.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "presentation/EfxPath.h"
#include "presentation/GameSettings.h"

namespace QuillFrameWork {
namespace {

using QuillHost::SceneObject;
using QuillHost::Vector3;

void destroyLater(SceneObject* object, float seconds) {
    auto weak = object->weak();
    // The routine is tied to the object, and the weak reference is checked again when the time is
    // up, so an effect destroyed early is not touched.
    object->host().routines().delay(object, seconds, [weak] {
        if (SceneObject* o = weak.get()) o->destroy();
    });
}

} // namespace

// The language is copied once; a later change in the settings does not reach nowLang until Init
// runs again.
void EfxTools::Init() { nowLang = GameSettings::language(); }

SceneObject* EfxTools::showText(SceneObject* target, EfxType type) {
    if (!target) return nullptr;
    SceneObject* text = target->host().instantiate(EfxPath::GetEfxPath(type), target);
    if (!text) return nullptr;
    text->setLocalScale(Vector3::one());
    // Centred on the target; ShowHurtTextEFX moves its text away from here afterwards.
    text->setLocalPosition({});
    destroyLater(text, TextLifeSeconds);
    return text;
}

SceneObject* EfxTools::ShowBlockEFX(SceneObject* target) {
    return showText(target, english() ? EfxType::BlockText_en : EfxType::BlockText);
}

SceneObject* EfxTools::ShowBlockBackHurtEFX(SceneObject* target) {
    return showText(target, english() ? EfxType::BlockBackHurtText_en : EfxType::BlockBackHurtText);
}

void EfxTools::ShowDodgeEFX(SceneObject*) {}

SceneObject* EfxTools::ShowBreakBlockEFX(SceneObject* target) { return showText(target, EfxType::BreakBlockText); }

SceneObject* EfxTools::ShowHurtTextEFX(SceneObject* target, SceneObject* damageSource, bool isDead, bool isEnemy) {
    EfxType type;
    if (isEnemy)
        type = isDead ? (english() ? EfxType::DeadText_en : EfxType::DeadText)
                      : (english() ? EfxType::HurtText_en : EfxType::HurtText);
    else
        type = isDead ? (english() ? EfxType::MyDeadText_en : EfxType::MyDeadText)
                      : (english() ? EfxType::MyHurtText_en : EfxType::MyHurtText);
    SceneObject* text = showText(target, type);
    // A text implies a target, since showText returns null without one, so target can be used
    // below. Without a source the text stays at the centre.
    if (!text || !damageSource) return text;
    Vector3 centre = target->position();
    Vector3 towards = damageSource->position() - centre;
    float distance = towards.length();
    // Dividing by the distance gives the offset a fixed length: a source 4 units away is scaled by
    // 0.05, which is 0.2 units. At distance zero there is no direction, and the text stays
    // centred.
    if (distance > 0.f) text->setPosition(centre + towards * (HurtTextOffset / distance));
    return text;
}

SceneObject* EfxTools::ShowFloorBlood(SceneObject* target, SceneObject* land, bool isBig, float scale) {
    if (!target) return nullptr;
    SceneObject* blood = target->host().instantiate(EfxPath::GetFloorBloodPath(isBig), target);
    if (!blood) return nullptr;
    // Depth and scale are set while the target is still the parent, so they are relative to it;
    // without land the stain remains the target's child.
    blood->setLocalPosition({0.f, 0.f, BloodDepth});
    blood->setLocalScale({scale, scale, scale});
    if (land) blood->setParent(land, true);
    Vector3 euler = blood->localEulerAngles();
    // The random turn is added to the template's own angle after any change of parent, so stains
    // of the same number look different.
    euler.z += RandomLooks::CCRANDOM_0_1() * 360.f;
    blood->setLocalEulerAngles(euler);
    return blood;
}

SceneObject* EfxTools::ShowFaceBlood(SceneObject* parent, bool isBig, float scale) {
    if (!parent) return nullptr;
    SceneObject* blood = parent->host().instantiate(EfxPath::GetFaceBloodPath(isBig), parent);
    if (!blood) return nullptr;
    blood->setLocalPosition({0.f, 0.f, BloodDepth});
    blood->setLocalScale({scale, scale, scale});
    return blood;
}

void EfxTools::setBloodSpot(SceneObject* target, bool shown) {
    if (!target) return;
    // A target without a child named "blood" is left as it is.
    if (SceneObject* spot = target->findChild("blood")) spot->setActive(shown);
}

void EfxTools::ShowWpBloodSpot(SceneObject* target) { setBloodSpot(target, true); }
void EfxTools::CleanWpBloodSpot(SceneObject* target) { setBloodSpot(target, false); }

SceneObject* EfxTools::ShowFlashEFX(SceneObject* start, SceneObject* end, SceneObject* parent) {
    if (!parent) return nullptr;
    QuillHost::Host& host = parent->host();
    SceneObject* chain = host.instantiate(EfxPath::GetEfxPath(EfxType::ChainLightning), parent);
    if (!chain) return nullptr;
    chain->setLocalScale(Vector3::one());
    // Collects what the timer must destroy: the chain, and each tip that leaves it and so would
    // not go away with it.
    std::vector<QuillHost::WeakRef<SceneObject>> parts{chain->weak()};
    auto moveEnd = [&parts](SceneObject* tip, SceneObject* to) {
        // A tip without an object to sit on stays under the chain and is destroyed together with
        // it.
        if (!tip || !to) return;
        tip->setParent(to);
        tip->setLocalPosition({});
        parts.push_back(tip->weak());
    };
    moveEnd(chain->findChild("1"), start);
    moveEnd(chain->findChild("2"), end);
    // Owned by the host, not the chain: its ends now live under other objects.
    host.routines().delay(nullptr, FlashLifeSeconds, [parts] {
        for (auto& part : parts)
            if (SceneObject* o = part.get()) o->destroy();
    });
    return chain;
}

} // namespace QuillFrameWork
