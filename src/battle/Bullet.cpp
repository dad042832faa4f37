/*
 * Carries one attack from source to target while a key is held on the table. Preparation takes the
 * attack data and the key, the start borrows a view and tweens it, and update counts the flight
 * time until landing passes the hit on. That count alone decides the landing, so a bullet that got
 * no view still hits. Stopping hands the view back through the screen's push callback.
 */
#include "battle/Bullet.h"

#include "battle/CardAtkPara.h"
#include "battle/CardObject.h"
#include "battle/TableSlots.h"
#include "card_view/CardProto.h"
#include "battle/BattleScreen.h"
#include "battle/MainCardProto.h"
#include "host/Host.h"
#include "host/SceneObject.h"

void Bullet::startPrepare() {
    atkPara = configValue("atkPara").toObject<CardAtkPara>();
    key = "Bullet" + std::to_string(tableSlots ? tableSlots->getKeyCount() : 0);
    if (tableSlots) tableSlots->setAddPlayerObject(key, false);
}

void Bullet::startObject() {
    if (!atkPara || !tableSlots || !tableSlots->fightUI) return;
    CardObject* source = atkPara->sourceObject;
    CardObject* target = atkPara->targetObject;
    if (target && target->mainCardProto)
        if (CardProto* face = target->mainCardProto->topProto()) atkPara->hitPointObject = face->getHurtObj();
    BattleScreen* screen = tableSlots->fightUI;
    QuillHost::SceneObject* from = source && source->mainCardProto ? source->mainCardProto->self : nullptr;
    if (!from || !screen->popBulletObject) return;
    QuillHost::SceneObject* layer = from->parent() && from->parent()->parent() ? from->parent()->parent() : from->parent();
    object = screen->popBulletObject(layer);
    if (!object) return;
    object->setPosition(from->position());
    if (atkPara->hitPointObject)
        object->host().tweens().move(*object, atkPara->hitPointObject->position(), CardProto::one_step_time);
}

void Bullet::update(float dt) {
    if (landed_) return;
    float scale = tableSlots ? tableSlots->currentTweenTimeScale() : 1.f;
    flightTime += dt * scale;
    // The small tolerance absorbs float rounding: steps that add up to a hair under one_step_time
    // land now instead of a frame later.
    if (flightTime + 1e-5f >= CardProto::one_step_time) land();
}

void Bullet::land() {
    landed_ = true;
    // The hit takes its own hold before the flight's is released, so the
    // table does not count or deal between the landing and the hurt.
    if (atkPara) {
        if (atkPara->targetObject) {
            atkPara->targetObject->hurt(atkPara);
        } else {
            // Without a target there is no hurt call to pass the attack to, so its callback is run
            // here.
            atkPara->runAniCallBack();
        }
    }
    if (tableSlots) tableSlots->removeAddPlayerObjectKey(key);
    if (object) object->setActive(false);
    deleteLater = true;
}

void Bullet::stopObject() {
    if (!object) return;
    // The tween has to end before the view is handed back, or it could go on moving a view that
    // another bullet has borrowed.
    object->host().tweens().killTarget(object);
    if (tableSlots && tableSlots->fightUI && tableSlots->fightUI->pushBulletObject)
        tableSlots->fightUI->pushBulletObject(object);
    object = nullptr;
}
