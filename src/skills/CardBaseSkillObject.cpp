/*
 * Runs one skill of a table card from its start to the moment its cost ends it. start() binds the
 * live and preview numbers, shows the labels and creates the condition, which later calls
 * triggerSkill or triggerSkillByPreview. Both go through dispatch, which picks the cards by
 * eftTarget and hands them to the virtual effect methods; the completion callback then pays the
 * cost. Live firings change activeData and hold the table lock under key, while previews write to
 * previewActiveData. update() moves a spent skill to Over, and stop() unhooks the condition and
 * gives the labels back.
 */
#include "skills/CardBaseSkillObject.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"
#include "battle/CardSlotObject.h"
#include "battle/TableSlots.h"
#include "card_view/CardProto.h"
#include "battle/BattleScreen.h"
#include "battle/SlotTopology.h"
#include "battle/MainCardProto.h"
#include "core/TextFormat.h"
#include "data/CardData.h"
#include "data/CardSkillData.h"
#include "data/DataUtils.h"
#include "data/TextLib.h"
#include "core/Debuger.h"
#include "core/RandomSync.h"
#include "host/Animation.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "presentation/CacheManager.h"
#include "skills/CardBaseConditionObject.h"

#include <algorithm>

using namespace QuillFrameWork;
using S = CardBaseSkillObjectStatus;

namespace {
// Labels lean by a random angle up to this many degrees either way.
constexpr float kLabelMaxAngle = 10.f;
const char* const kFlashAnimation = "flash_show_text_anima";
} // namespace

// Both are defined here and not in the header because conditionObject is a unique_ptr to a class
// the header only declares; deleting it needs the full type.
CardBaseSkillObject::CardBaseSkillObject() = default;
CardBaseSkillObject::~CardBaseSkillObject() = default;

// --- properties -----------------------------------------------------------------------------

std::string CardBaseSkillObject::valueStr() const { return romanNumeral(value()); }

// Text id 0 is "no text", not a missing one.
std::string CardBaseSkillObject::skillNameStr() const {
    if (!skillData || skillData->skillNameId == 0) return "";
    return replaceAll(TextLib::Instance().GetString(skillData->skillNameId), "{0}", valueStr());
}

// The content shows the value in plain digits where the name uses a Roman numeral: value 3 gives
// "3" here and "Ⅲ" in the name.
std::string CardBaseSkillObject::skillContentStr() const {
    if (!skillData || skillData->skillContentStrId == 0) return "";
    return replaceAll(TextLib::Instance().GetString(skillData->skillContentStrId), "{value}",
                                          std::to_string(value()));
}

bool CardBaseSkillObject::isShowName() const {
    return skillData && skillData->skillNameId != 0 && !cardSkillIsDefault;
}

TableSlots* CardBaseSkillObject::tableSlots() const { return cardObject ? cardObject->tableSlots : nullptr; }

CardObject* CardBaseSkillObject::cardIn(SlotName slot) const {
    TableSlots* table = tableSlots();
    return table ? table->getCardObject(slot) : nullptr;
}

// --- lifecycle ------------------------------------------------------------------------------

void CardBaseSkillObject::start() {
    if (!cardObject || !skillData) {
        Debuger::LogError("CardBaseSkillObject.start: the skill has no card or no record");
        // started_ stays false on this path, so update() never changes the state of a skill that
        // was not set up.
        isOver = true;
        return;
    }
    started_ = true;
    startPreview();
    startDisplay();
    TableSlots* table = tableSlots();
    // The key names this skill's lock on the table, so it must exist before the condition can
    // fire. Without a table the suffix is 0.
    key = "CardBaseSkillObject" + std::to_string(table ? table->getKeyCount() : 0);
    activeData.bind(cardObject, false);
    activeData.conditionMaxCount = skillData->eftConditionCount;
    auto& enter = statusActions();
    enter[S::Stay] = [this] { runStay(); };
    enter[S::Over] = [this] { runOver(); };
    // The condition may fire the skill from its own start (a card dealt
    // straight onto the table), so everything it needs is ready first.
    createCondition();
    setBaseState(S::Stay);
}

void CardBaseSkillObject::startPreview() {
    previewActiveData = CardSkillActiveData();
    previewActiveData.bind(cardObject, true);
    previewActiveData.conditionMaxCount = skillData->eftConditionCount;
}

// The trigger type picks the class by name: conditionType 1 asks for CardConditionObject1.
void CardBaseSkillObject::createCondition() {
    std::string className = "CardConditionObject" + std::to_string(toInt(skillData->conditionType));
    conditionObject = DataUtils::Instance().getActivator<CardBaseConditionObject>(className);
    if (!conditionObject) {
        // Bad data: the skill stays without a trigger and is dropped.
        Debuger::LogError("技能" + std::to_string(skillData->id) + "没有条件类：" + className);
        isOver = true;
        return;
    }
    conditionObject->init();
    // Set before start(), because start() may already fire and firing goes through the owning
    // skill.
    conditionObject->skillObject = this;
    conditionObject->start();
}

void CardBaseSkillObject::update(float dt) {
    CardSkill::update(dt);
    if (!started_ || baseState() == S::Over || baseState() < 0) return;
    if (isSpentByCost()) setBaseState(S::Over);
}

bool CardBaseSkillObject::isSpentByCost() const {
    if (!skillData) return false;
    if (skillData->costType == CostType::LoseLife) return activeData.isOverByLife();
    if (skillData->costType == CostType::LoseSkill) return activeData.forceOverByLoseSkill;
    return false;
}

void CardBaseSkillObject::stop() {
    if (stopped_) return;
    stopped_ = true;
    // The condition stops first so that no event fires the skill while its labels are being
    // returned.
    if (conditionObject) conditionObject->stop();
    stopDisplay();
    CardSkill::stop();
}

void CardBaseSkillObject::reloadData(const CardSkillData&) {}

// Resets the preview counters and the spent flag to the live ones, dropping what earlier previews
// left in them.
void CardBaseSkillObject::refreshPreviewData() {
    previewActiveData.conditionCount = activeData.conditionCount;
    previewActiveData.conditionMaxCount = activeData.conditionMaxCount;
    previewActiveData.forceOverByLoseSkill = activeData.forceOverByLoseSkill;
}

CardEventType CardBaseSkillObject::getCardEventType(CardObject* targetObj) {
    return conditionObject ? conditionObject->getCardEventType(targetObj) : CardEventType::None;
}

// --- one real firing ----------------------------------------------------------------------------

CardBaseSkillObject* CardBaseSkillObject::mirroredRightEyeSkill() const {
    // A card that is itself the right eye finds no mirror, so a firing cannot call itself through
    // this lookup. Copies are matched by record id, and the first match decides.
    CardObject* right = cardIn(SlotName::eyeR);
    if (!right || right == cardObject || !skillData) return nullptr;
    for (CardSkill* skill : right->skillObjectList)
        if (skill->skillData && skill->skillData->id == skillData->id) return dynamic_cast<CardBaseSkillObject*>(skill);
    return nullptr;
}

// Closes the table lock, resolves the targets and applies the effect; cost and unlocking wait in
// done until the effect reports completion. callBack may be empty. It also runs when the skill has
// no card or record, so a chain of skills goes on.
void CardBaseSkillObject::triggerSkill(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                                       SkillPara para) {
    if (!cardObject || !skillData) {
        if (callBack) callBack();
        return;
    }
    if (TableSlots* table = tableSlots()) table->setAddPlayerObject(key, false);
    // The right eye's copy takes the branch below: it pays its own cost at once and applies
    // nothing. It gets no callback, so callBack runs once, from the left eye's firing.
    if (cardObject->slotName() == SlotName::eyeL)
        if (CardBaseSkillObject* right = mirroredRightEyeSkill()) right->triggerSkill(sourceObject, targetObject, nullptr);
    if (cardObject->slotName() == SlotName::eyeR) {
        setSkillLiveBySkillOver();
        if (callBack) callBack();
        Debuger::Log("右眼不触发");
        return;
    }
    // done holds this as a plain pointer, so the skill must stay alive until the effect has
    // reported completion.
    Callback done = [this, callBack] {
        setSkillLiveBySkillOver();
        if (callBack) callBack();
    };
    dispatch(false, sourceObject, targetObject, std::move(done), para);
    triggerEffectAni();
}

// Where the skill's effect goes, in play or in the drag preview alike; only
// the field is left out of previews.
void CardBaseSkillObject::dispatch(bool preview, CardObject* sourceObject, CardObject* targetObject, Callback done,
                                   SkillPara para) {
    auto byObject = [&](CardObject* obj, Callback then) {
        if (preview)
            triggerPreViewSkillByObject(obj, std::move(then), para);
        else
            triggerSkillByObject(obj, std::move(then), para);
    };
    auto onObject = [&](CardObject* obj) {
        if (obj) {
            byObject(obj, std::move(done));
        } else {
            // A missing card still completes the firing; otherwise the lock under key would stay
            // closed and a waiting list would never go on.
            done();
        }
    };
    switch (skillData->eftTarget) {
    case EffectTarget::None:
        if (preview)
            triggerPreViewSkillByNone(sourceObject, targetObject, std::move(done), para);
        else
            triggerSkillByNone(sourceObject, targetObject, std::move(done), para);
        return;
    case EffectTarget::Self: onObject(cardObject); return;
    case EffectTarget::Target: onObject(targetObject); return;
    case EffectTarget::Source: onObject(sourceObject); return;
    case EffectTarget::Heart: onObject(cardIn(SlotName::heart)); return;
    case EffectTarget::Boss: onObject(cardIn(SlotName::boss)); return;
    // Both hand cards are reached, but completion travels with the right one. With a card only in
    // the left hand, that card gets the effect and onObject(right) runs done at once. The left
    // card's callback is empty, so effect methods must test theirs before running it.
    case EffectTarget::InHand: {
        CardObject* leftHand = cardIn(SlotName::handL_empty);
        CardObject* rightHand = cardIn(SlotName::handR_empty);
        CardObject* left = leftHand ? leftHand->getAimPicCardObj() : nullptr;
        CardObject* right = rightHand ? rightHand->getAimPicCardObj() : nullptr;
        if (left) byObject(left, nullptr);
        onObject(right);
        return;
    }
    case EffectTarget::Near: fireEach(filteredTargets(nearSlots()), std::move(done), para, preview); return;
    case EffectTarget::Field:
        if (preview) break; // previews do not spread over the field
        fireEach(filteredTargets(SlotTopology::FieldSlotName()), std::move(done), para, false);
        return;
    }
    // A Field preview leaves the switch and arrives here: it touches no card but still charges the
    // preview numbers through done.
    done();
}

std::vector<CardBaseSkillObject::SlotName> CardBaseSkillObject::nearSlots() const {
    std::vector<SlotName> slots;
    CardSlotObject* place = cardObject ? cardObject->slotObject() : nullptr;
    if (!place) return slots;
    for (CardSlotObject* neighbour : place->splashSlotObjectList)
        if (neighbour) slots.push_back(neighbour->slotName);
    return slots;
}

std::vector<CardObject*> CardBaseSkillObject::filteredTargets(const std::vector<SlotName>& slots) const {
    std::vector<CardObject*> cards;
    for (SlotName slot : slots) {
        CardObject* card = cardIn(slot);
        // A card in the skill's own slot is passed over, so a skill never reaches itself through
        // Near or Field.
        if (!card || card->slotName() == cardObject->slotName()) continue;
        // The kind must be listed: an empty eftTargetTypes accepts no card at all.
        const auto& kinds = skillData->eftTargetTypes;
        if (std::find(kinds.begin(), kinds.end(), card->cardType()) == kinds.end()) continue;
        cards.push_back(card);
    }
    return cards;
}

// Only the last target reports completion.
void CardBaseSkillObject::fireEach(const std::vector<CardObject*>& cards, Callback done, SkillPara para,
                                   bool preview) {
    // No targets counts as completed, so the cost is paid even when the effect reached nobody.
    if (cards.empty()) {
        done();
        return;
    }
    for (size_t i = 0; i < cards.size(); ++i) {
        // done is moved out only on the last pass. With three cards, indexes 0 and 1 get an empty
        // callback and index 2 gets done, so completion does not wait for the first two.
        Callback callBack = i + 1 == cards.size() ? std::move(done) : Callback();
        if (preview) {
            triggerPreViewSkillByObject(cards[i], std::move(callBack), para);
        } else {
            triggerSkillByObject(cards[i], std::move(callBack), para);
        }
    }
}

void CardBaseSkillObject::setSkillLiveBySkillOver() {
    if (TableSlots* table = tableSlots()) table->setAddPlayerObject(key, true);
    if (!skillData || !cardObject) return;
    if (skillData->costType == CostType::LoseSkill) activeData.forceOverByLoseSkill = true;
    // With LoseLife, life 1 becomes 0 here, and a mouth or eye card then meets the test below.
    if (skillData->costType == CostType::LoseLife) setLife(life() - 1);
    CardType kind = cardObject->cardType();
    if ((kind == CardType::Mouth || kind == CardType::Eye) && life() == 0)
        cardObject->tryEnterPrepareOver(CardDeathType::Normal);
    // Settled right after the cost, so a skill that has just been used up is over without waiting
    // for update().
    isOver = activeData.isOverByLife() || activeData.forceOverByLoseSkill;
    if (cardObject->mainCardProto) cardObject->mainCardProto->refreshDefaultUI();
    refleshSkillShow();
    // Counting toward conditionMaxCount starts again from zero after each firing.
    activeData.conditionCount = 0;
}

// --- preview firing -----------------------------------------------------------------------------

void CardBaseSkillObject::triggerSkillByPreview(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                                                SkillPara para) {
    // Unlike triggerSkill, the preview leaves the table lock alone and does not fire the right
    // eye's copy.
    if (!cardObject || !skillData) {
        if (callBack) callBack();
        return;
    }
    if (cardObject->slotName() == SlotName::eyeR) {
        setSkillLiveBySkillOverByPreview();
        if (callBack) callBack();
        Debuger::LogError("右眼不触发");
        return;
    }
    triggerEffectAni();
    Callback done = [this, callBack] {
        setSkillLiveBySkillOverByPreview();
        if (callBack) callBack();
    };
    dispatch(true, sourceObject, targetObject, std::move(done), para);
}

// Charges the preview numbers only: the card is not sent to its end, isOver stays as it is and no
// display is refreshed.
void CardBaseSkillObject::setSkillLiveBySkillOverByPreview() {
    if (!skillData) return;
    if (skillData->costType == CostType::LoseLife) previewActiveData.setLife(previewActiveData.life() - 1);
    if (skillData->costType == CostType::LoseSkill) previewActiveData.forceOverByLoseSkill = true;
    previewActiveData.conditionCount = 0;
}

// --- lists ----------------------------------------------------------------------------------

void CardBaseSkillObject::triggerSkill(std::vector<CardSkill*> skillObjList, CardObject* targetObj, Callback callBack) {
    // The list was taken by value and now moves into shared ownership, so each completion callback
    // works on the same shrinking list, even after this call has returned.
    fireList(std::make_shared<std::vector<CardSkill*>>(std::move(skillObjList)), targetObj, std::move(callBack), false);
}

void CardBaseSkillObject::triggerSkillByPreview(std::vector<CardSkill*> skillObjList, CardObject* targetObj,
                                                Callback callBack) {
    fireList(std::make_shared<std::vector<CardSkill*>>(std::move(skillObjList)), targetObj, std::move(callBack), true);
}

// Fires the front skill and hands it a callback that removes it and calls fireList again. With
// skills A and B: A fires and reports, A is erased, B fires and reports, B is erased, and the
// empty list runs callBack. Effects that complete at once nest deeper with each skill.
void CardBaseSkillObject::fireList(std::shared_ptr<std::vector<CardSkill*>> list, CardObject* target, Callback callBack,
                                   bool preview) {
    // Skills that are not table skills have nothing to fire.
    while (!list->empty() && !dynamic_cast<CardBaseSkillObject*>(list->front())) list->erase(list->begin());
    if (list->empty()) {
        if (callBack) callBack();
        return;
    }
    auto* skill = static_cast<CardBaseSkillObject*>(list->front());
    // This relies on each effect reporting exactly once: no report halts the list, and a second
    // one could erase the skill after it.
    Callback next = [list, target, callBack, preview] {
        if (!list->empty()) list->erase(list->begin());
        fireList(list, target, callBack, preview);
    };
    if (preview) {
        skill->triggerSkillByPreview(skill->cardObject, target, std::move(next));
    } else {
        skill->triggerSkill(skill->cardObject, target, std::move(next));
    }
}

// --- the effect operations ------------------------------------------------------------------

void CardBaseSkillObject::triggerPreViewSkillByNone(CardObject*, CardObject*, Callback callBack, SkillPara) {
    // The base effect does nothing but report completion; skill classes do their own work and may
    // pass the callback on to it.
    if (callBack) callBack();
}

void CardBaseSkillObject::triggerPreViewSkillByObject(CardObject*, Callback callBack, SkillPara) {
    if (callBack) callBack();
}

void CardBaseSkillObject::triggerSkillByNone(CardObject*, CardObject*, Callback callBack, SkillPara) {
    if (callBack) callBack();
}

void CardBaseSkillObject::triggerSkillByObject(CardObject*, Callback callBack, SkillPara) {
    if (callBack) callBack();
}

// --- labels and effect views --------------------------------------------------------------------

void CardBaseSkillObject::startDisplay() {
    eftNameGos.clear();
    MainCardProto* view = cardObject ? cardObject->mainCardProto : nullptr;
    if (!view) return;
    if (isShowName())
        for (CardProto* face : view->cardProtoList) takeLabel(face);
    // The view is remembered so that stopDisplay() unsubscribes from this very one, even if the
    // card's mainCardProto has changed by then.
    subscribedView_ = view;
    view->onAddCardProtoAction.add(this, &CardBaseSkillObject::MainCardProtoOnAddCardProtoAction);
    view->onRemoveCardProtoAction.add(this, &CardBaseSkillObject::MainCardProtoOnRemoveCardProtoAction);
    for (CardProto* face : view->cardProtoList) showEffectViews(face, true);
    refleshSkillShow();
}

void CardBaseSkillObject::takeLabel(CardProto* face) {
    // A face that already has a label is skipped, so no second label is taken from the cache and
    // lost.
    if (!face || !face->eftNamesPt || eftNameGos.count(face)) return;
    // Only labels that exist are stored, which lets the loops over eftNameGos use them without a
    // null test.
    if (QuillHost::SceneObject* label = CacheManager::Instance().popSkillProto(face->eftNamesPt)) eftNameGos[face] = label;
}

void CardBaseSkillObject::showEffectViews(CardProto* face, bool show) {
    if (!face || !skillData || skillData->eftView.empty()) return;
    for (QuillHost::SceneObject* effect : face->skillEffectViewObjList)
        if (effect && effect->name() == skillData->eftView) effect->setActive(show);
}

void CardBaseSkillObject::refleshSkillShow() {
    if (!isShowName() || !cardObject) return;
    std::string name = skillNameStr();
    bool timedOut = skillData->costType == CostType::LoseLife && cardObject->activeData &&
                    cardObject->activeData->cardLife() <= 0;
    for (auto& [face, label] : eftNameGos) {
        if (QuillHost::SceneObject* nameObj = label->find("Name")) {
            if (auto* text = nameObj->getComponent<QuillHost::Text>()) text->setText(name);
            if (QuillHost::SceneObject* timeOut = nameObj->find("time_out")) timeOut->setActive(timedOut);
        }
        // Maps a random 0 to 1 onto -10 to 10 degrees: 0.75 gives -10 + 20 * 0.75 = 5. A new angle
        // is drawn at every refresh, so a label's tilt changes each time.
        float angle = -kLabelMaxAngle + 2.f * kLabelMaxAngle * RandomLooks::CCRANDOM_0_1();
        label->setLocalEulerAngles({0.f, 0.f, angle});
    }
}

void CardBaseSkillObject::triggerEffectAni() {
    if (isOver) return;
    for (auto& [face, label] : eftNameGos)
        if (auto* animation = label->getComponent<QuillHost::Animation>()) animation->play(kFlashAnimation);
}

// The label is taken before the refresh so that the new face gets its text and angle in the same
// call.
void CardBaseSkillObject::MainCardProtoOnAddCardProtoAction(CardProto* face) {
    if (isShowName()) takeLabel(face);
    showEffectViews(face, true);
    refleshSkillShow();
}

void CardBaseSkillObject::MainCardProtoOnRemoveCardProtoAction(CardProto* face) {
    if (isShowName()) {
        auto it = eftNameGos.find(face);
        if (it == eftNameGos.end()) return;
        // The label goes back to the cache and out of the map together; left in the map, it would
        // be returned again by stopDisplay().
        CacheManager::Instance().pushSkillProto(it->second);
        eftNameGos.erase(it);
    }
    showEffectViews(face, false);
}

// Undoes startDisplay(). Both subscriptions must go, or the view could still call into a skill
// that has stopped.
void CardBaseSkillObject::stopDisplay() {
    if (subscribedView_) {
        for (CardProto* face : subscribedView_->cardProtoList) showEffectViews(face, false);
        subscribedView_->onAddCardProtoAction.remove(this, &CardBaseSkillObject::MainCardProtoOnAddCardProtoAction);
        subscribedView_->onRemoveCardProtoAction.remove(this, &CardBaseSkillObject::MainCardProtoOnRemoveCardProtoAction);
        subscribedView_ = nullptr;
    }
    if (isShowName())
        for (auto& [face, label] : eftNameGos) CacheManager::Instance().pushSkillProto(label);
    eftNameGos.clear();
}
