// CardObject: attacks, hurts, heals and their previews.
#include "battle/CardObject.h"

#include "battle/CardAtkPara.h"
#include "battle/CardCurePara.h"
#include "battle/CardSlotObject.h"
#include "battle/TableSlots.h"
#include "battle/UnitManager.h"
#include "card_view/CardProto.h"
#include "battle/BattleScreen.h"
#include "battle/MainCardProto.h"
#include "data/TextLib.h"

#include <algorithm>

using namespace QuillFrameWork;

namespace {
// Text ids of the absorbed-hit labels.
constexpr int kInvincibleTextId = 63;
constexpr int kDefenceTextId = 99;

bool canBeStruck(CardObject* card) {
    if (!card) return false;
    const auto& kinds = CardObject::CanBeAtkBySpecialCardType();
    return std::find(kinds.begin(), kinds.end(), card->cardType()) != kinds.end();
}

// The cards in the slots an attack of this kind reaches from slot, in order.
std::vector<CardObject*> cardsInReach(TableSlots* table, CardSlotObject* slot, CardAtkType kind) {
    std::vector<CardObject*> out;
    if (!table || !slot) return out;
    const std::vector<CardSlotObject*>* reach = nullptr;
    switch (kind) {
    case CardAtkType::Aoe: reach = &slot->roundSlotObjectList; break;
    case CardAtkType::Splash: reach = &slot->splashSlotObjectList; break;
    case CardAtkType::Puncture: reach = &slot->punctureSlotObjectList; break;
    case CardAtkType::Single: break;
    }
    if (!reach) return out;
    for (CardSlotObject* place : *reach)
        if (CardObject* card = table->getCardObject(place->slotName)) out.push_back(card);
    return out;
}

// True when the kinds contain one that lands on the target itself; a pure
// piercing attack still has to hit its target before it can go through.
bool hitsTargetItself(const std::vector<CardAtkType>& kinds) {
    for (CardAtkType kind : kinds)
        if (kind != CardAtkType::Puncture) return true;
    return false;
}

std::string localText(int id) { return TextLib::Instance().GetString(id); }
} // namespace

// --- records ---------------------------------------------------------------------------

CardAtkPara* CardObject::newAtkPara() {
    if (!tableSlots) return nullptr;
    return tableSlots->arena().make<CardAtkPara>();
}

CardAtkPara* CardObject::copyAtkPara(CardAtkPara* para, int count) {
    if (!para || !tableSlots) return nullptr;
    return tableSlots->arena().adopt(para->copy(count));
}

CardCurePara* CardObject::newCurePara() {
    if (!tableSlots) return nullptr;
    return tableSlots->arena().make<CardCurePara>();
}

void CardObject::payLayerCost(CardActiveData& numbers) {
    if (numbers.ignoreCostPointCount < 1) {
        numbers.setPoint(0);
    } else {
        numbers.ignoreCostPointCount -= 1;
    }
}

// --- the base operations ---------------------------------------------------------------------

void CardObject::triggerAtkAction(CardObject*, Callback callBack, bool) {
    if (callBack) callBack();
}

void CardObject::triggerCureAction(CardObject*, Callback callBack) {
    if (callBack) callBack();
}

void CardObject::triggerAtkActionBySkill(CardObject*, int, Callback callBack, bool) {
    if (callBack) callBack();
}

void CardObject::triggerAtkHurtTargetAction(CardAtkPara* para) { onAtkHurtTargetAction.invoke(para); }

void CardObject::triggerAtkActionByPreview(CardObject*, Callback callBack, bool) {
    if (callBack) callBack();
}

void CardObject::triggerCureActionByPreview(CardObject*, Callback callBack) {
    if (callBack) callBack();
}

void CardObject::triggerAtkActionBySkillByPreview(CardObject*, int, Callback callBack, bool) {
    if (callBack) callBack();
}

void CardObject::triggerAtkHurtTargetActionByPreview(CardAtkPara* para) { onAtkHurtTargetActionByPreView.invoke(para); }

// --- launching -----------------------------------------------------------------------------------

void CardObject::launchAttack(AtkLauncher launcher, CardObject* target, int point, Callback callBack,
                              bool canCostLifeByAtkOver) {
    bool byProjectile = launcher == AtkLauncher::Monster || launcher == AtkLauncher::Chest;
    if ((byProjectile && !target) || !tableSlots || !activeData) {
        if (callBack) callBack();
        return;
    }
    CardAtkPara* para = newAtkPara();
    para->sourceObject = this;
    para->targetObject = target;
    para->point = point;
    para->canCostLifeByAtkOver = canCostLifeByAtkOver;
    onPreAtkAction.invoke(para);

    if (launcher == AtkLauncher::Chest) {
        // The chest pays and offers its loot once its last hit has played.
        Callback skillCallBack = std::move(para->aniCallBack);
        para->aniCallBack = [this, skillCallBack, callBack] {
            if (skillCallBack) skillCallBack();
            if (activeData) activeData->setPoint(0);
            checkOverActionByPoint();
            if (callBack) callBack();
        };
    }

    if (byProjectile) {
        if (para->atkCount <= 0) para->runAniCallBack();
        while (para->atkCount > 0) {
            CardAtkPara* hit = copyAtkPara(para, para->atkCount);
            tableSlots->unitManager->createBullet(hit);
            para->atkCount -= 1;
        }
        onAtkOverAction.invoke(para);
        if (launcher == AtkLauncher::Monster) {
            payLayerCost(*activeData);
            checkOverActionByPoint();
            if (callBack) callBack();
        }
        return;
    }

    // Weapon and mouth: every hit through the attack kinds.
    while (para->atkCount > 0) {
        CardAtkPara* hit = copyAtkPara(para, launcher == AtkLauncher::Mouth ? 1 : para->atkCount);
        std::vector<CardAtkType> kinds = hit->atkTypeList;
        if (kinds.empty() || !hitsTargetItself(kinds)) atkActionByAtkType(target, hit, CardAtkType::Single);
        for (CardAtkType kind : kinds) atkActionByAtkType(target, hit, kind);
        para->atkCount -= 1;
    }
    if (launcher == AtkLauncher::Weapon && para->canCostLifeByAtkOver) payLayerCost(*activeData);
    onAtkOverAction.invoke(para);
    if (callBack) callBack();
}

void CardObject::atkActionByAtkType(CardObject* target, CardAtkPara* para, CardAtkType kind) {
    if (!para || !tableSlots) return;
    switch (kind) {
    case CardAtkType::Single:
    case CardAtkType::Splash:
        if (!target) {
            para->runAniCallBack();
            return;
        }
        para->targetObject = target;
        tableSlots->unitManager->createBullet(para);
        return;
    case CardAtkType::Aoe: {
        std::vector<CardObject*> cards = target ? cardsInReach(tableSlots, target->slotObject(), kind) : std::vector<CardObject*>{};
        // A place outside the reach tables reaches only itself.
        if (cards.empty() && target && target->slotObject() && target->slotObject()->roundSlotObjectList.empty())
            cards.push_back(target);
        if (cards.empty()) {
            para->runAniCallBack();
            return;
        }
        int n = static_cast<int>(cards.size());
        for (int i = 0; i < n; ++i) {
            CardAtkPara* hit = copyAtkPara(para, n - i);
            hit->targetObject = cards[i];
            if (canBeStruck(cards[i])) {
                tableSlots->unitManager->createBullet(hit);
            } else {
                hit->runAniCallBack();
            }
        }
        return;
    }
    case CardAtkType::Puncture: return;
    }
}

void CardObject::forEachSpecialHit(CardAtkPara* para, const std::function<void(CardObject*, CardAtkPara*)>& deliver) {
    if (!para || !tableSlots) return;
    while (!para->atkTypeList.empty()) {
        CardAtkType kind = para->atkTypeList.front();
        para->atkTypeList.erase(para->atkTypeList.begin());
        if (kind != CardAtkType::Splash && kind != CardAtkType::Puncture) continue;
        std::vector<CardObject*> cards = cardsInReach(tableSlots, slotObject(), kind);
        int n = static_cast<int>(cards.size());
        for (int i = 0; i < n; ++i) {
            CardAtkPara* hit = copyAtkPara(para, n - i);
            if (cards[i] == this || !canBeStruck(cards[i])) {
                hit->runAniCallBack();
                continue;
            }
            hit->sourceObject = this;
            hit->targetObject = cards[i];
            hit->point = para->extraPoint;
            deliver(cards[i], hit);
        }
    }
}

void CardObject::triggerSpecialAtk(CardAtkPara* para) {
    forEachSpecialHit(para, [this](CardObject*, CardAtkPara* hit) { tableSlots->unitManager->createBullet(hit); });
}

// --- being hurt --------------------------------------------------------------------------------

void CardObject::hurt(CardAtkPara* para) { hurtBy(para, false); }

void CardObject::hurtBy(CardAtkPara* para, bool wholeCard) {
    if (!para) return;
    // A card that has left the table takes no more hits; the attacker's
    // wait still ends.
    if (isOver || !activeData || activeData->cardPoint() <= 0) {
        para->runAniCallBack();
        return;
    }
    onPreBeAtkAction.invoke(para);
    if (preHurtCheckAction(para)) {
        triggerSpecialAtk(para);
        return;
    }
    onPreHurtAction.invoke(para);
    playSound(EnumSoundType::F_kill);
    if (para->overKill || (wholeCard && std::max(0, activeData->cardPoint() - para->point) == 0)) {
        activeData->setLife(0);
        activeData->setPoint(0);
    } else {
        activeData->addPoint(-para->point);
    }
    int atkCount = para->atkCount;
    if (para->sourceObject) para->sourceObject->triggerAtkHurtTargetAction(para);
    onHurtAction.invoke(para);
    setCanEnterOverStateObject("hurt" + key, false);
    if (tableSlots && tableSlots->unitManager)
        tableSlots->unitManager->createHurt(para->hitPointObject, "-" + std::to_string(para->point));
    playHurtAni(para->hitPointObject, [this, para, atkCount] { hurtAnimationOver(para, atkCount); });
}

void CardObject::hurtAnimationOver(CardAtkPara* para, int atkCount) {
    para->runAniCallBack();
    if (para->isHitBack && para->sourceObject != this && atkCount == 1) {
        para->isHitBack = false;
        if (!isOver && activeData && !activeData->isOver() && cardType() != CardType::Player && tableSlots)
            if (CardObject* heart = tableSlots->getCardObject(SlotName::heart))
                triggerAtkAction(heart, nullptr, true);
    }
    triggerSpecialAtk(para);
    if (!isOver) checkOverActionByPoint();
    // Released last: what this hit sets off (a strike back, follow-ups, a
    // loot choice) takes its own holds first, so the table does not count
    // or deal in between.
    setCanEnterOverStateObject("hurt" + key, true);
}

bool CardObject::preHurtCheckAction(CardAtkPara* para) {
    if (para->overKill) return false;
    if (activeData->testInvincible) {
        para->point = 0;
        para->runAniCallBack();
        return true;
    }
    auto absorbed = [this, para](const std::string& text) {
        playSound(EnumSoundType::F_block_metal_heavy);
        if (tableSlots && tableSlots->unitManager) tableSlots->unitManager->createHurt(para->hitPointObject, text);
        // The follow-ups go on at once; the callback waits for this hit.
        Callback callBack = std::move(para->aniCallBack);
        para->aniCallBack = nullptr;
        playHurtAni(para->hitPointObject, std::move(callBack));
        return true;
    };
    if (activeData->invincibleCount() > 0) {
        activeData->setInvincibleCount(activeData->invincibleCount() - 1);
        para->point = 0;
        return absorbed(localText(kInvincibleTextId));
    }
    int defence = activeData->cardDef();
    if (defence > 0 && !para->ignoreDefence) {
        if (mainCardProto) mainCardProto->ExtraDefActive();
        bool tookPart = para->point > 0;
        if (para->canChangeDefence) {
            int taken = std::min(defence, para->point);
            activeData->addDefence(-taken);
            para->point -= taken;
        } else {
            para->point = std::max(0, para->point - defence);
        }
        if (para->point > 0) return false;
        return absorbed(tookPart ? localText(kDefenceTextId) : std::string());
    }
    return false;
}

// --- healing ----------------------------------------------------------------------------------

void CardObject::cure(CardCurePara* para) {
    if (!para || !activeData) return;
    activeData->addPoint(para->point);
    std::string cureKey = "Cure" + key;
    if (tableSlots) tableSlots->setAddPlayerObject(cureKey, false);
    playSound(EnumSoundType::B_Heal);
    playCureAni("+" + std::to_string(para->point), [this, para, cureKey] {
        para->runAniCallBack();
        if (tableSlots) tableSlots->removeAddPlayerObjectKey(cureKey);
    });
}

// --- previews ---------------------------------------------------------------------------------

void CardObject::launchAttackByPreview(AtkLauncher launcher, CardObject* target, int point, Callback callBack,
                                       bool canCostLifeByAtkOver) {
    bool byProjectile = launcher == AtkLauncher::Monster || launcher == AtkLauncher::Chest;
    if ((byProjectile && !target) || !tableSlots || !previewActiveData) {
        if (callBack) callBack();
        return;
    }
    CardAtkPara* para = newAtkPara();
    para->sourceObject = this;
    para->targetObject = target;
    para->point = point;
    para->canCostLifeByAtkOver = canCostLifeByAtkOver;
    onPreAtkActionByPreView.invoke(para);

    if (byProjectile) {
        if (para->atkCount <= 0) para->runAniCallBack();
        while (para->atkCount > 0) {
            CardAtkPara* hit = copyAtkPara(para, para->atkCount);
            hit->targetObject = target;
            target->hurtByPreview(hit);
            para->atkCount -= 1;
        }
        onAtkOverActionByPreView.invoke(para);
        if (launcher == AtkLauncher::Monster) {
            payLayerCost(*previewActiveData);
        } else {
            int targetPoint = target->previewActiveData ? target->previewActiveData->cardPoint() : 0;
            previewActiveData->addPoint(-std::max(targetPoint, previewActiveData->cardPoint()));
        }
        if (previewActiveData->isOver()) onDeathActionByPreview.invoke();
        if (callBack) callBack();
        return;
    }

    while (para->atkCount > 0) {
        CardAtkPara* hit = copyAtkPara(para, launcher == AtkLauncher::Mouth ? 1 : para->atkCount);
        std::vector<CardAtkType> kinds = hit->atkTypeList;
        if (kinds.empty() || !hitsTargetItself(kinds)) atkActionByAtkTypeByPreview(target, hit, CardAtkType::Single);
        for (CardAtkType kind : kinds) atkActionByAtkTypeByPreview(target, hit, kind);
        para->atkCount -= 1;
    }
    if (launcher == AtkLauncher::Weapon && para->canCostLifeByAtkOver) payLayerCost(*previewActiveData);
    onAtkOverActionByPreView.invoke(para);
    if (callBack) callBack();
}

void CardObject::atkActionByAtkTypeByPreview(CardObject* target, CardAtkPara* para, CardAtkType kind) {
    if (!para) return;
    switch (kind) {
    case CardAtkType::Single:
    case CardAtkType::Splash:
        if (!target) {
            para->runAniCallBack();
            return;
        }
        para->targetObject = target;
        target->hurtByPreview(para);
        return;
    case CardAtkType::Aoe: {
        std::vector<CardObject*> cards = target ? cardsInReach(tableSlots, target->slotObject(), kind) : std::vector<CardObject*>{};
        if (cards.empty() && target && target->slotObject() && target->slotObject()->roundSlotObjectList.empty())
            cards.push_back(target);
        if (cards.empty()) {
            para->runAniCallBack();
            return;
        }
        int n = static_cast<int>(cards.size());
        for (int i = 0; i < n; ++i) {
            CardAtkPara* hit = copyAtkPara(para, n - i);
            hit->targetObject = cards[i];
            if (canBeStruck(cards[i])) {
                cards[i]->hurtByPreview(hit);
            } else {
                hit->runAniCallBack();
            }
        }
        return;
    }
    case CardAtkType::Puncture: return;
    }
}

void CardObject::triggerSpecialAtkByPreview(CardAtkPara* para) {
    forEachSpecialHit(para, [](CardObject* target, CardAtkPara* hit) { target->hurtByPreview(hit); });
}

void CardObject::hurtByPreview(CardAtkPara* para) { hurtByPreviewBy(para, false); }

void CardObject::hurtByPreviewBy(CardAtkPara* para, bool wholeCard) {
    if (!para) return;
    CardActiveData* numbers = previewActiveData.get();
    if (isOver || !numbers || numbers->cardPoint() <= 0) {
        para->runAniCallBack();
        return;
    }
    onPreBeAtkActionByPreView.invoke(para);
    if (preHurtActionByPreview(para)) {
        triggerSpecialAtkByPreview(para);
        return;
    }
    onPreHurtActionByPreView.invoke(para);
    if (para->overKill || (wholeCard && std::max(0, numbers->cardPoint() - para->point) == 0)) {
        numbers->setLife(0);
        numbers->setPoint(0);
    } else {
        numbers->addPoint(-para->point);
    }
    int atkCount = para->atkCount;
    if (para->sourceObject) para->sourceObject->triggerAtkHurtTargetActionByPreview(para);
    onHurtActionByPreView.invoke(para);
    setPreHurtActive(true, para->point);
    para->runAniCallBack();
    if (para->isHitBack && para->sourceObject != this && atkCount == 1) {
        para->isHitBack = false;
        if (numbers->cardPoint() > 0 && cardType() != CardType::Player && tableSlots)
            if (CardObject* heart = tableSlots->getCardObject(SlotName::heart))
                triggerAtkActionByPreview(heart, nullptr, true);
    }
    triggerSpecialAtkByPreview(para);
    if (numbers->isOver()) onDeathActionByPreview.invoke();
}

bool CardObject::preHurtActionByPreview(CardAtkPara* para) {
    CardActiveData* numbers = previewActiveData.get();
    if (para->overKill) return false;
    if (numbers->testInvincible) {
        para->point = 0;
        para->runAniCallBack();
        return true;
    }
    auto absorbed = [this, para](const std::string& text) {
        setProHurtShow(true, text);
        para->runAniCallBack();
        return true;
    };
    if (numbers->invincibleCount() > 0) {
        numbers->setInvincibleCount(numbers->invincibleCount() - 1);
        para->point = 0;
        return absorbed(localText(kInvincibleTextId));
    }
    int defence = numbers->cardDef();
    if (defence > 0 && !para->ignoreDefence) {
        bool tookPart = para->point > 0;
        if (para->canChangeDefence) {
            int taken = std::min(defence, para->point);
            numbers->addDefence(-taken);
            para->point -= taken;
        } else {
            para->point = std::max(0, para->point - defence);
        }
        if (para->point > 0) return false;
        return absorbed(tookPart ? localText(kDefenceTextId) : std::string());
    }
    return false;
}
