// CardObject: attacks, hurts, heals and their previews.
#include "battle/CardObject.h"

#include "battle/CardAtkObject.h"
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

// Gates the hits that spread from a target to other slots; a Single or Splash strike on the aimed
// target does not pass through here. A null card counts as not strikeable.
bool canBeStruck(CardObject* card) {
    if (!card) return false;
    const auto& kinds = CardObject::CanBeAtkBySpecialCardType();
    return std::find(kinds.begin(), kinds.end(), card->cardType()) != kinds.end();
}

// The cards in the slots an attack of this kind reaches from slot, in order.
std::vector<CardObject*> cardsInReach(TableSlots* table, CardSlotObject* slot, CardAtkType kind) {
    // Empty slots are skipped, so the result can be shorter than the slot's reach list. The order
    // is kept because callers number their hits by position in it.
    std::vector<CardObject*> out;
    if (!table || !slot) return out;
    const std::vector<CardSlotObject*>* reach = nullptr;
    switch (kind) {
    case CardAtkType::Aoe: reach = &slot->roundSlotObjectList; break;
    case CardAtkType::Splash: reach = &slot->splashSlotObjectList; break;
    case CardAtkType::Puncture: reach = &slot->punctureSlotObjectList; break;
    case CardAtkType::Single: break;
    }
    // Single has no reach list and ends here with an empty result, as does a missing table or slot
    // above.
    if (!reach) return out;
    for (CardSlotObject* place : *reach)
        if (CardObject* card = table->getCardObject(place->slotName)) out.push_back(card);
    return out;
}

// True when the kinds contain one that lands on the target itself; a pure
// piercing attack still has to hit its target before it can go through.
bool hitsTargetItself(const std::vector<CardAtkType>& kinds) {
    // {Puncture} gives false, {Splash, Puncture} gives true. An empty list also gives false.
    for (CardAtkType kind : kinds)
        if (kind != CardAtkType::Puncture) return true;
    return false;
}

std::string localText(int id) { return TextLib::Instance().GetString(id); }
} // namespace

// --- records ---------------------------------------------------------------------------

CardAtkPara* CardObject::newAtkPara() {
    // Attack records come from the table's arena, so callers here do not delete them. That lets
    // animation callbacks hold a plain pointer to one. Without a table there is no record, so
    // callers check tableSlots first.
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

// A strike uses up one ignored cost if there is one, otherwise the card's whole point. With
// ignoreCostPointCount at 2, two strikes bring it to 1 and then 0, and the third sets the point to
// 0.
void CardObject::payLayerCost(CardActiveData& numbers) {
    if (numbers.ignoreCostPointCount < 1) {
        numbers.setPoint(0);
    } else {
        numbers.ignoreCostPointCount -= 1;
    }
}

// --- the base operations ---------------------------------------------------------------------

// A plain strike is a strike with the card's own point; the striking kinds
// say how by triggerAtkActionBySkill (the rest only call back).
void CardObject::triggerAtkAction(CardObject* target, Callback callBack, bool canCostLifeByAtkOver) {
    triggerAtkActionBySkill(target, activeData ? activeData->cardPoint() : 0, std::move(callBack),
                            canCostLifeByAtkOver);
}

// The base version heals nothing but still calls back, so a caller that chains its next step on
// the callback goes on.
void CardObject::triggerCureAction(CardObject*, Callback callBack) {
    if (callBack) callBack();
}

void CardObject::triggerAtkActionBySkill(CardObject*, int, Callback callBack, bool) {
    if (callBack) callBack();
}

void CardObject::triggerAtkHurtTargetAction(CardAtkPara* para) { onAtkHurtTargetAction.invoke(para); }

void CardObject::triggerAtkActionByPreview(CardObject* target, Callback callBack, bool canCostLifeByAtkOver) {
    triggerAtkActionBySkillByPreview(target, previewActiveData ? previewActiveData->cardPoint() : 0,
                                     std::move(callBack), canCostLifeByAtkOver);
}

void CardObject::triggerCureActionByPreview(CardObject*, Callback callBack) {
    if (callBack) callBack();
}

void CardObject::triggerAtkActionBySkillByPreview(CardObject*, int, Callback callBack, bool) {
    if (callBack) callBack();
}

void CardObject::triggerAtkHurtTargetActionByPreview(CardAtkPara* para) { onAtkHurtTargetActionByPreView.invoke(para); }

// --- the strike as the card's action ---------------------------------------------------------

void CardObject::startStrikeAction(CardAtkObject*& strike) {
    // Without a table no strike can be built, so the action is ended at once instead of waiting
    // for updates that would do nothing.
    if (!tableSlots) {
        tryCardActionOver(false);
        return;
    }
    strike = tableSlots->arena().make<CardAtkObject>(this, targetObject);
    strike->init();
    strike->start();
}

void CardObject::updateStrikeAction(CardAtkObject*& strike, float dt) {
    if (!strike) return;
    strike->update(dt);
    // The action ends through polling: the strike reports that it is over and the card then closes
    // its action.
    if (strike->isOver()) tryCardActionOver(false);
}

void CardObject::stopStrikeAction(CardAtkObject*& strike) {
    if (!strike) return;
    CardAtkObject* running = strike;
    // The caller's pointer is cleared before stop() runs, so a second call made from inside stop()
    // finds null and returns.
    strike = nullptr;
    running->stop();
}

// --- launching -----------------------------------------------------------------------------------

// One body for a strike in play and in the drag preview. The delivery says
// which numbers it moves and which events it raises, and how one hit reaches
// its target: a projectile in play, the target's preview hurt while dragging.
struct CardObject::AttackDelivery {
    bool preview = false;
    // Borrowed from the card and null when the card lacks that set of numbers. launchAttackWith
    // checks it; strikeByAtkType does not read it.
    CardActiveData* numbers = nullptr;
    QuillFrameWork::Event<CardAtkPara*>* preAtk = nullptr;
    QuillFrameWork::Event<CardAtkPara*>* atkOver = nullptr;
    std::function<void(CardObject* target, CardAtkPara* hit)> strike;
};

CardObject::AttackDelivery CardObject::deliveryFor(bool preview) {
    // The delivery holds raw pointers into this card and is built anew for each launch, so it must
    // not be kept beyond the card or a change of its data objects.
    AttackDelivery d;
    d.preview = preview;
    if (preview) {
        d.numbers = previewActiveData.get();
        d.preAtk = &onPreAtkActionByPreView;
        d.atkOver = &onAtkOverActionByPreView;
        d.strike = [](CardObject* target, CardAtkPara* hit) { target->hurtByPreview(hit); };
    } else {
        d.numbers = activeData.get();
        d.preAtk = &onPreAtkAction;
        d.atkOver = &onAtkOverAction;
        // The target argument is unused in play, because the hit record itself carries
        // targetObject.
        d.strike = [this](CardObject*, CardAtkPara* hit) { tableSlots->unitManager->createBullet(hit); };
    }
    return d;
}

void CardObject::launchAttack(AtkLauncher launcher, CardObject* target, int point, Callback callBack,
                              bool canCostLifeByAtkOver) {
    launchAttackWith(deliveryFor(false), launcher, target, point, std::move(callBack), canCostLifeByAtkOver);
}

void CardObject::launchAttackByPreview(AtkLauncher launcher, CardObject* target, int point, Callback callBack,
                                       bool canCostLifeByAtkOver) {
    launchAttackWith(deliveryFor(true), launcher, target, point, std::move(callBack), canCostLifeByAtkOver);
}

void CardObject::launchAttackWith(const AttackDelivery& d, AtkLauncher launcher, CardObject* target, int point,
                                  Callback callBack, bool canCostLifeByAtkOver) {
    // Monster and Chest need a target to start at all. Weapon and Mouth may start without one,
    // since strikeByAtkType then just runs the hit's callback.
    bool byProjectile = launcher == AtkLauncher::Monster || launcher == AtkLauncher::Chest;
    if ((byProjectile && !target) || !tableSlots || !d.numbers) {
        // A launch that cannot happen still calls back, or the caller would wait for good.
        if (callBack) callBack();
        return;
    }
    CardActiveData& numbers = *d.numbers;
    CardAtkPara* para = newAtkPara();
    para->sourceObject = this;
    para->targetObject = target;
    para->point = point;
    para->canCostLifeByAtkOver = canCostLifeByAtkOver;
    // Raised before the count, kinds, target and cost flag are read below, so a listener that
    // changes the record changes the attack itself.
    d.preAtk->invoke(para);

    if (launcher == AtkLauncher::Chest && !d.preview) {
        // The chest pays and offers its loot once its last hit has played.
        Callback skillCallBack = std::move(para->aniCallBack);
        // The order matters: first the callback the record already carried, then the chest's point
        // drops to 0, then the over check sees that 0, and last the caller goes on. Callbacks are
        // captured by value because this runs after the launch has returned.
        para->aniCallBack = [this, skillCallBack, callBack] {
            if (skillCallBack) skillCallBack();
            if (activeData) activeData->setPoint(0);
            checkOverActionByPoint();
            if (callBack) callBack();
        };
    }

    if (byProjectile) {
        // With no hits to play, nothing else would run the record's callback. For a chest in play
        // this is also what makes it pay and call back.
        if (para->atkCount <= 0) para->runAniCallBack();
        while (para->atkCount > 0) {
            // Each hit gets its own record, numbered by the hits still to come: an atkCount of 3
            // makes copies with 3, 2 and 1. The last hit of a series is therefore the one made
            // with 1.
            CardAtkPara* hit = copyAtkPara(para, para->atkCount);
            // In play the projectile flies to whom the pre-attack left aimed at.
            if (d.preview) hit->targetObject = target;
            d.strike(target, hit);
            para->atkCount -= 1;
        }
        // By now the loop has counted atkCount down, so listeners find no hits left on this
        // record.
        d.atkOver->invoke(para);
        if (launcher == AtkLauncher::Monster) {
            payLayerCost(numbers);
            // The over check belongs to play; the preview raises its death event further down
            // instead of taking the card off.
            if (!d.preview) checkOverActionByPoint();
        } else if (d.preview) {
            // The chest's preview: it opens, spent by the larger of the two.
            int targetPoint = target->previewActiveData ? target->previewActiveData->cardPoint() : 0;
            // The target's point is read after the preview hits have lowered it. Chest 6 against
            // target 4 passes -6, and against target 9 passes -9, so at least the chest's own
            // point is taken off.
            numbers.addPoint(-std::max(targetPoint, numbers.cardPoint()));
        }
        if (d.preview && numbers.isOver()) onDeathActionByPreview.invoke();
        // In play the chest calls back once its last hit has played.
        if (launcher == AtkLauncher::Monster || d.preview)
            if (callBack) callBack();
        return;
    }

    // Weapon and mouth: every hit through the attack kinds.
    while (para->atkCount > 0) {
        // Weapon copies count down like the projectile hits, while each Mouth copy is made with 1.
        CardAtkPara* hit = copyAtkPara(para, launcher == AtkLauncher::Mouth ? 1 : para->atkCount);
        // The list is copied because a preview strike runs the target's hurt at once, and
        // forEachSpecialHit there erases entries from this same record's list while the loop below
        // would be walking it.
        std::vector<CardAtkType> kinds = hit->atkTypeList;
        // {Puncture} alone gets one Single strike here and nothing from the loop, so the target is
        // hit once and the piercing follows from its hurt.
        if (kinds.empty() || !hitsTargetItself(kinds)) strikeByAtkType(d, target, hit, CardAtkType::Single);
        for (CardAtkType kind : kinds) strikeByAtkType(d, target, hit, kind);
        para->atkCount -= 1;
    }
    // The flag is read from the record, not the parameter, so a pre-attack listener can waive the
    // cost. A Mouth attack pays nothing here.
    if (launcher == AtkLauncher::Weapon && para->canCostLifeByAtkOver) payLayerCost(numbers);
    d.atkOver->invoke(para);
    if (callBack) callBack();
}

void CardObject::atkActionByAtkType(CardObject* target, CardAtkPara* para, CardAtkType kind) {
    strikeByAtkType(deliveryFor(false), target, para, kind);
}

void CardObject::atkActionByAtkTypeByPreview(CardObject* target, CardAtkPara* para, CardAtkType kind) {
    strikeByAtkType(deliveryFor(true), target, para, kind);
}

void CardObject::strikeByAtkType(const AttackDelivery& d, CardObject* target, CardAtkPara* para, CardAtkType kind) {
    if (!para || !tableSlots) return;
    switch (kind) {
    case CardAtkType::Single:
    case CardAtkType::Splash:
        if (!target) {
            // No target means no projectile or hurt to run the callback later, so it runs now and
            // the attacker's wait ends.
            para->runAniCallBack();
            return;
        }
        // The given target replaces whatever the record aimed at before.
        para->targetObject = target;
        d.strike(target, para);
        return;
    case CardAtkType::Aoe: {
        // The area is taken around the target's slot, not the attacker's.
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
            // Hits are numbered down to 1 across the cards: three cards get 3, 2 and 1.
            CardAtkPara* hit = copyAtkPara(para, n - i);
            hit->targetObject = cards[i];
            if (canBeStruck(cards[i])) {
                d.strike(cards[i], hit);
            } else {
                // A card that cannot be struck still has its record's callback run, so the
                // countdown has no gap for anyone waiting on it.
                hit->runAniCallBack();
            }
        }
        return;
    }
    // Piercing does nothing at this stage; forEachSpecialHit sends it on from the target once that
    // has been hit.
    case CardAtkType::Puncture: return;
    }
}

void CardObject::forEachSpecialHit(CardAtkPara* para, const std::function<void(CardObject*, CardAtkPara*)>& deliver) {
    // Runs on the card that was just hit and spreads the hit from its slot. It empties the
    // record's kind list, so a second call with the same record delivers nothing.
    if (!para || !tableSlots) return;
    while (!para->atkTypeList.empty()) {
        CardAtkType kind = para->atkTypeList.front();
        // Taken off before the copies are made, so this entry is not handed on to the cards it
        // reaches. It also guarantees that the loop ends.
        para->atkTypeList.erase(para->atkTypeList.begin());
        if (kind != CardAtkType::Splash && kind != CardAtkType::Puncture) continue;
        std::vector<CardObject*> cards = cardsInReach(tableSlots, slotObject(), kind);
        int n = static_cast<int>(cards.size());
        for (int i = 0; i < n; ++i) {
            CardAtkPara* hit = copyAtkPara(para, n - i);
            // The card itself has already taken the main hit, so it is passed over if its own slot
            // is in the reach list.
            if (cards[i] == this || !canBeStruck(cards[i])) {
                hit->runAniCallBack();
                continue;
            }
            // The struck card becomes the source, so the hurt-target event of a follow-up is
            // raised on it and not on the first attacker.
            hit->sourceObject = this;
            hit->targetObject = cards[i];
            // Follow-ups deal the extra point, not the main one: a hit with point 5 and extraPoint
            // 2 costs each card reached 2.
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
    // An absorbed hit raises no hurt events and costs no point, yet its splash and piercing still
    // go on to other cards.
    if (preHurtCheckAction(para)) {
        triggerSpecialAtk(para);
        return;
    }
    // Reached only by hits that get through, with defence already taken off the point. Listeners
    // can still change it before it is applied.
    onPreHurtAction.invoke(para);
    playSound(EnumSoundType::F_kill);
    // With wholeCard, a hit that would use up the point ends the life too. Point 4 against a hit
    // of 6 gives max(0, -2) = 0 and clears both; against a hit of 3 it leaves 1 and takes the
    // ordinary branch.
    if (para->overKill || (wholeCard && std::max(0, activeData->cardPoint() - para->point) == 0)) {
        activeData->setLife(0);
        activeData->setPoint(0);
    } else {
        activeData->addPoint(-para->point);
    }
    // Saved before the events below and the animation, during which the record could change;
    // hurtAnimationOver needs the count as it was at the hit.
    int atkCount = para->atkCount;
    if (para->sourceObject) para->sourceObject->triggerAtkHurtTargetAction(para);
    onHurtAction.invoke(para);
    // Holds off the over state until hurtAnimationOver releases the same key, so both places must
    // build the key alike.
    setCanEnterOverStateObject("hurt" + key, false);
    if (tableSlots && tableSlots->unitManager)
        tableSlots->unitManager->createHurt(para->hitPointObject, "-" + std::to_string(para->point));
    playHurtAni(para->hitPointObject, [this, para, atkCount] { hurtAnimationOver(para, atkCount); });
}

void CardObject::hurtAnimationOver(CardAtkPara* para, int atkCount) {
    para->runAniCallBack();
    // A card strikes back once per series, on the hit whose count is 1, and not at a hit it dealt
    // itself.
    if (para->isHitBack && para->sourceObject != this && atkCount == 1) {
        para->isHitBack = false;
        // Needs a card that is still alive in play and is not the player; it strikes whatever card
        // lies in the heart slot, with its own point.
        if (!isOver && activeData && !activeData->isOver() && cardType() != CardType::Player && tableSlots)
            if (CardObject* heart = tableSlots->getCardObject(SlotName::heart))
                triggerAtkAction(heart, nullptr, true);
    }
    triggerSpecialAtk(para);
    // Comes after the strike back and the follow-ups, which still need this card and its slot.
    if (!isOver) checkOverActionByPoint();
    // Released last: what this hit sets off (a strike back, follow-ups, a
    // loot choice) takes its own holds first, so the table does not count
    // or deal in between.
    setCanEnterOverStateObject("hurt" + key, true);
}

bool CardObject::preHurtCheckAction(CardAtkPara* para) {
    if (!activeData) return false;
    return absorbsHit(para, *activeData, false, [this, para](const std::string& text) {
        playSound(EnumSoundType::F_block_metal_heavy);
        if (tableSlots && tableSlots->unitManager) tableSlots->unitManager->createHurt(para->hitPointObject, text);
        // The follow-ups go on at once; the callback waits for this hit.
        Callback callBack = std::move(para->aniCallBack);
        // A moved-from function has no defined content, so it is cleared outright. The follow-ups
        // that use this record next then cannot run the callback a second time.
        para->aniCallBack = nullptr;
        playHurtAni(para->hitPointObject, std::move(callBack));
    });
}

// Invincibility and defence, in play and in the preview alike; `absorbed`
// shows a hit that took nothing (with its text) and lets the attacker go on.
bool CardObject::absorbsHit(CardAtkPara* para, CardActiveData& numbers, bool preview,
                            const std::function<void(const std::string& text)>& absorbed) {
    // The checks run in a fixed order: overkill passes everything, then lasting invincibility,
    // then a counted charge, then defence. A hit stopped by a charge therefore leaves the defence
    // untouched.
    if (para->overKill) return false;
    // This kind is not used up and shows no text; the callback runs directly instead of through
    // absorbed.
    if (numbers.testInvincible) {
        para->point = 0;
        para->runAniCallBack();
        return true;
    }
    if (numbers.invincibleCount() > 0) {
        // One charge goes per hit, whatever the hit's point.
        numbers.setInvincibleCount(numbers.invincibleCount() - 1);
        para->point = 0;
        absorbed(localText(kInvincibleTextId));
        return true;
    }
    int defence = numbers.cardDef();
    if (defence > 0 && !para->ignoreDefence) {
        // The main card's own reaction is kept out of the preview, which must not touch the state
        // in play.
        if (!preview && mainCardProto) mainCardProto->ExtraDefActive();
        // Noted before the subtraction, so a hit that arrived with no point is absorbed without
        // the defence label.
        bool tookPart = para->point > 0;
        // Here defence wears down. Defence 3 against a hit of 5 ends at 0 with 2 going through;
        // defence 5 against 3 ends at 2 and the hit is absorbed. In the other branch the same
        // amounts are blocked but the defence keeps its value.
        if (para->canChangeDefence) {
            int taken = std::min(defence, para->point);
            numbers.addDefence(-taken);
            para->point -= taken;
        } else {
            para->point = std::max(0, para->point - defence);
        }
        if (para->point > 0) return false;
        absorbed(tookPart ? localText(kDefenceTextId) : std::string());
        return true;
    }
    return false;
}

// --- healing ----------------------------------------------------------------------------------

void CardObject::cure(CardCurePara* para) {
    if (!para || !activeData) return;
    // The point rises at once; the animation only shows it. The table keeps the cure key until the
    // animation ends, so code that looks at the key waits for the display, not for the number.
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

void CardObject::triggerSpecialAtkByPreview(CardAtkPara* para) {
    forEachSpecialHit(para, [](CardObject* target, CardAtkPara* hit) { target->hurtByPreview(hit); });
}

void CardObject::hurtByPreview(CardAtkPara* para) { hurtByPreviewBy(para, false); }

void CardObject::hurtByPreviewBy(CardAtkPara* para, bool wholeCard) {
    if (!para) return;
    CardActiveData* numbers = previewActiveData.get();
    // Mirrors hurtBy on the preview numbers: a card the preview has already brought to 0 takes no
    // further hits, though its real point may be higher.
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
    // Nothing is animated in a preview, so the callback and everything after it run within this
    // call, including nested strikes and follow-ups.
    para->runAniCallBack();
    if (para->isHitBack && para->sourceObject != this && atkCount == 1) {
        para->isHitBack = false;
        // Tests the preview point, so a card the drag would bring down does not strike back in the
        // preview.
        if (numbers->cardPoint() > 0 && cardType() != CardType::Player && tableSlots)
            if (CardObject* heart = tableSlots->getCardObject(SlotName::heart))
                triggerAtkActionByPreview(heart, nullptr, true);
    }
    triggerSpecialAtkByPreview(para);
    // Raised last, once the strike back and follow-ups have had their effect on the preview
    // numbers.
    if (numbers->isOver()) onDeathActionByPreview.invoke();
}

bool CardObject::preHurtActionByPreview(CardAtkPara* para) {
    if (!previewActiveData) return false;
    return absorbsHit(para, *previewActiveData, true, [this, para](const std::string& text) {
        setProHurtShow(true, text);
        // There is no block animation to wait for, so the callback runs right away, before the
        // caller sends the follow-ups.
        para->runAniCallBack();
    });
}
