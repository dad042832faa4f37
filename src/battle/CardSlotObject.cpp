/*
 * Makes a table place's twin on the overlay layer and slides the place itself by tween.
 */
#include "battle/CardSlotObject.h"

#include "card_view/CardProto.h"
#include "battle/BattleScreen.h"
#include "host/Host.h"
#include "host/RectTransform.h"
#include "host/SceneObject.h"

namespace {
constexpr const char* kMoveTweenId = "SlotObjectmove";

bool samePosition(QuillHost::Vector3 a, QuillHost::Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

QuillHost::SceneObject* CardSlotObject::cardOverlayTr() {
    // A missing place or layer is not remembered as a result, so a later call tries again once
    // they are set.
    if (_cardOverlayTr || !tr || !fightUI || !fightUI->cardOverlayLayer) return _cardOverlayTr;
    auto* overlay = tr->host().createObject(tr->name(), fightUI->cardOverlayLayer);
    if (auto* source = tr->rectTransform()) {
        auto& rect = overlay->addRectTransform();
        rect.setPivot(source->pivot());
        rect.setSize(source->size());
    }
    // Position and scale are taken once, when the twin is made.
    overlay->setPosition(tr->position());
    overlay->setLocalScale(tr->localScale());
    _cardOverlayTr = overlay;
    return _cardOverlayTr;
}

void CardSlotObject::init() {
    if (tr) initLocalPosition = tr->localPosition();
}

void CardSlotObject::moveToTarget(QuillHost::Vector3 pos) {
    if (!tr || samePosition(tr->localPosition(), pos)) return;
    auto& tweens = tr->host().tweens();
    // A slide still running under this id is ended first, so that two tweens do not pull the place
    // to different targets.
    tweens.kill(tr, kMoveTweenId);
    tweens.localMove(*tr, pos, CardProto::one_step_time).setId(kMoveTweenId);
}
