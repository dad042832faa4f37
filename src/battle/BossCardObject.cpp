/*
 * Adds phases to the monster card. Losing a life layer at rest starts a chain of states that
 * clears the rooms, drops the old phase's end loot, waits for the player and the screen's flow,
 * then brings in the next phase's card, skills and start loot. The phases are BossData records
 * handed over at start(); the desk event of the moment names the next stage or the boss's death.
 * Through the change the numbers are locked and the over gate is held, while the two waiting
 * states release the table so that the player can go on.
 */
#include "battle/BossCardObject.h"

#include "battle/CardAtkPara.h"
#include "battle/CardSkill.h"
#include "battle/DealCardObject.h"
#include "battle/TableSlots.h"
#include "battle/UnitManager.h"
#include "card_view/CardProto.h"
#include "host/Text.h"
#include "battle/BattleScreen.h"
#include "battle/MainCardProto.h"
#include "data/BossData.h"
#include "data/CardData.h"
#include "data/CardSkillData.h"
#include "data/DataUtils.h"
#include "data/DeskData.h"
#include "data/MainData.h"
#include "core/Debuger.h"
#include "host/Animation.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/SceneObject.h"

#include <algorithm>
#include <cctype>

using namespace QuillFrameWork;

namespace {
// Seconds of the phase-change steps.
constexpr float kLootSeconds = 1.f;
// Time between starting the relive clip and swapping in the new phase's record.
constexpr float kReliveSeconds = 0.5f;
// Taken off the Shake clip's length, so the caller goes on slightly before the clip ends: 0.5 s
// gives 0.4333, and a missing clip gives 0 rather than a negative time.
constexpr float kDropAniLead = 0.0667f;
// A life mark of the boss face, on and lost.
constexpr QuillHost::Color kLifeOn = QuillHost::Color::fromBytes(179, 32, 32);

bool isWaitSlot(SlotName slot) {
    return std::find(WaitSlotNameList.begin(), WaitSlotNameList.end(), slot) != WaitSlotNameList.end();
}
} // namespace

// --- lifecycle ------------------------------------------------------------------------------

void BossCardObject::start() {
    MonsterCardObject::start();
    bossDataList.clear();
    // The phases arrive as a list of objects; entries that are not BossData are skipped, and
    // without the key the boss has no phases and never changes.
    if (auto it = otherParameters.find("groupDataList"); it != otherParameters.end())
        if (const ValueList* phases = it->second.asList())
            for (const Value& phase : *phases)
                if (auto* record = phase.toObject<BossData>()) bossDataList.push_back(record);
    if (activeData) {
        activeData->onLifeChangeAction().add(this, &BossCardObject::ActiveDataOnLifeChangeByBoss);
        // Marks that the listener was added, so that stop() takes it off once and only if start()
        // had put it on.
        followedNumbers_ = this;
    }
    // Null when no phase uses this card; the room clearing and the end loot of the first change
    // are then skipped.
    currentBossData_ = phaseByCard(cardData ? cardData->id : 0);
    // The baseline that checkBassCondition() compares the next life change with.
    preLife = activeData ? activeData->cardLife() : 0;
}

void BossCardObject::stop() {
    // Must match the add in start(), or the numbers would go on calling a boss that has left the
    // table.
    if (followedNumbers_ && activeData)
        activeData->onLifeChangeAction().remove(this, &BossCardObject::ActiveDataOnLifeChangeByBoss);
    followedNumbers_ = nullptr;
    MonsterCardObject::stop();
    // A boss taken off the table in the middle of a change must not keep
    // the table locked for good.
    if (tableSlots) tableSlots->removeAddPlayerObjectKey(bossActionKey());
}

void BossCardObject::initState() {
    MonsterCardObject::initState();
    bindBossStates();
}

int BossCardObject::bossGroupId() const {
    // The current phase can be null, after a death or when no phase fits the card, so the group is
    // then read from the first phase; 0 means there are no phases.
    if (currentBossData_) return currentBossData_->bossGroupId;
    return bossDataList.empty() ? 0 : bossDataList.front()->bossGroupId;
}

BossCardObject::BossData* BossCardObject::phaseByCard(int cardId) const {
    // The first match wins if two phases share a card.
    for (BossData* phase : bossDataList)
        if (phase->cardId == cardId) return phase;
    return nullptr;
}

BossCardObject::BossData* BossCardObject::phaseByStage(int stage) const {
    // The stage comes from the desk event; null when the group has no such stage, and the change
    // then goes through without a new phase.
    for (BossData* phase : bossDataList)
        if (phase->stage == stage) return phase;
    return nullptr;
}

// --- actions and strikes -------------------------------------------------------------------------

bool BossCardObject::isChangingPhase() {
    // Relies on the phase-change states being numbered in one unbroken run: a state put between
    // these two counts as part of the change, one put outside does not.
    int now = state();
    return now >= S::PreActionByBoss && now <= S::BossActionOverByBoss;
}

void BossCardObject::triggerActionByPlayerActionOver(Callback callBack) {
    if (isChangingPhase()) {
        // The boss sits this action out, but the callback still has to run, or a caller waiting
        // for it would not go on.
        if (callBack) callBack();
        return;
    }
    MonsterCardObject::triggerActionByPlayerActionOver(std::move(callBack));
}

void BossCardObject::tryEnterCardAction() {
    // An action started now would pull the boss out of the chain of phase states.
    if (isChangingPhase()) return;
    MonsterCardObject::tryEnterCardAction();
}

// The boss's own strikes never use up a layer: each brings its free use.
void BossCardObject::triggerAtkActionBySkill(CardObject* target, int point, Callback callBack,
                                             bool canCostLifeByAtkOver) {
    if (target && activeData) activeData->ignoreCostPointCount += 1;
    MonsterCardObject::triggerAtkActionBySkill(target, point, std::move(callBack), canCostLifeByAtkOver);
}

void BossCardObject::triggerAtkActionBySkillByPreview(CardObject* target, int point, Callback callBack,
                                                      bool canCostLifeByAtkOver) {
    // Counted on the preview's own numbers, so that showing a forecast does not use or add to the
    // real free uses.
    if (target && previewActiveData) previewActiveData->ignoreCostPointCount += 1;
    MonsterCardObject::triggerAtkActionBySkillByPreview(target, point, std::move(callBack), canCostLifeByAtkOver);
}

// --- the phase trigger --------------------------------------------------------------------------

void BossCardObject::ActiveDataOnLifeChangeByBoss(int) { checkBassCondition(); }

// Only a lost layer changes the phase; a layer gained (a skill's gift) is
// only remembered.
void BossCardObject::checkBassCondition() {
    // Outside Stay a life change is ignored, so the life set to 0 in enterTransform() cannot start
    // a second change inside the first.
    if (state() != S::Stay || bossDataList.empty() || !activeData) return;
    int life = activeData->cardLife();
    if (life == preLife) return;
    bool lost = life < preLife;
    // Moved on for gains too: after 3 to 4 the baseline is 4, so a drop back to 3 counts as a
    // loss. With the old baseline of 3 that loss would go unseen.
    preLife = life;
    if (!lost) return;
    // The phase that is ending; the room clearing and the end loot read it from here.
    preBossData = currentBossData_;
    enterBossActionState();
}

void BossCardObject::enterBossActionState() {
    // Actions still waiting in the queue are dropped, so that none of them starts in the middle of
    // the change.
    if (tableSlots) tableSlots->clearCardActQueue();
    if (DealCardObject* dealer = dealCardObject()) dealer->clearBalanceValue();
    Debuger::Log("BOSS要切阶段了");
    showPhaseMark(true);
    // Holds the over gate until exitBossActionState() opens it under the same key.
    setCanEnterOverStateObject(bossActionKey(), false);
    // The shown point has to be set before lockNumbers(true), which then keeps the display at 0
    // through the change.
    if (activeData) activeData->pointObj.setDisplayValue(0);
    refreshDisplay();
    lockNumbers(true);
    if (mainCardProto) mainCardProto->refreshLifeUI();
    setBaseState(S::PreActionByBoss);
}

void BossCardObject::exitBossActionState() {
    Debuger::Log("BOSS切阶段结束");
    showPhaseMark(false);
    // From here the boss may die again; after a death stage its life is already 0.
    setCanEnterOverStateObject(bossActionKey(), true);
    // Unlocked before the refreshes below, which bring the shown values back in line with the real
    // ones.
    lockNumbers(false);
    if (activeData) {
        activeData->pointObj.refresh();
        activeData->lifeObj.refresh();
        activeData->defenceObj.refresh();
    }
    refreshDisplay();
    setBaseState(S::Stay);
}

// --- the phase-change states ------------------------------------------------------------------

void BossCardObject::bindBossStates() {
    auto& enter = statusActions();
    auto& each = updateActions();
    auto& leave = leaveActions();
    // The order is PreAction, EndLoot, WaitClear, Wait, Transform, StartSkill, StartLoot,
    // BossActionOver. The timed states set delay on entry and leave when it has run out; WaitClear
    // and Wait leave on a condition instead.
    enter[S::PreActionByBoss] = [this] { enterPreAction(); };
    each[S::PreActionByBoss] = [this](float dt) { updateBossTimer(dt, S::EndLootByBoss); };
    enter[S::EndLootByBoss] = [this] { enterEndLoot(); };
    each[S::EndLootByBoss] = [this](float dt) { updateBossTimer(dt, S::WaitClearByBoss); };
    enter[S::WaitClearByBoss] = [this] { enterWaitClear(); };
    each[S::WaitClearByBoss] = [this](float dt) { updateWaitClear(dt); };
    // Both waiting states release the table on entry, so both must hold it again on leaving.
    leave[S::WaitClearByBoss] = [this] { holdTable(true); };
    enter[S::WaitByBoss] = [this] { enterWait(); };
    each[S::WaitByBoss] = [this](float dt) { updateWait(dt); };
    leave[S::WaitByBoss] = [this] { holdTable(true); };
    enter[S::TransformByBoss] = [this] { enterTransform(); };
    each[S::TransformByBoss] = [this](float dt) { updateBossTimer(dt, S::StartSkillByBoss); };
    enter[S::StartSkillByBoss] = [this] { enterStartSkill(); };
    each[S::StartSkillByBoss] = [this](float dt) { updateBossTimer(dt, S::StartLootByBoss); };
    enter[S::StartLootByBoss] = [this] { enterStartLoot(); };
    each[S::StartLootByBoss] = [this](float dt) { updateBossTimer(dt, S::BossActionOverByBoss); };
    // Needs no update: its entry action already goes back to Stay.
    enter[S::BossActionOverByBoss] = [this] { exitBossActionState(); };
}

void BossCardObject::updateBossTimer(float dt, int next) {
    // With a delay of 1 and steps of 0.4 the state leaves on the third update, as 0.8 + 0.4 passes
    // 1. A delay of 0 leaves on the first update, which is how a state with nothing to do is
    // passed.
    if (currentDelay + dt >= delay) {
        currentDelay = 0.f;
        setBaseState(next);
        return;
    }
    currentDelay += dt;
}

// The rooms are cleared: waiting cards die, front cards are shot down.
void BossCardObject::enterPreAction() {
    currentDelay = 0.f;
    delay = 0.f;
    // The delay stays 0 here, so the chain goes straight on.
    if (!preBossData || !tableSlots) return;
    bool handled = false;
    for (SlotName slot : DealSlotNameList) {
        CardObject* card = tableSlots->getCardObject(slot);
        if (!card) continue;
        // Set for waiting and front cards alike, so that the delay below covers their deaths as
        // well as the shots.
        handled = true;
        if (isWaitSlot(slot)) {
            card->tryEnterPrepareOver(CardDeathType::Normal);
            continue;
        }
        CardAtkPara* para = newAtkPara();
        if (!para || !tableSlots->unitManager) continue;
        para->sourceObject = this;
        para->targetObject = card;
        para->overKill = true;
        // The shot carries the card's own point, 5 against a card of 5; a card without numbers is
        // shot with 0.
        para->point = card->activeData ? card->activeData->cardPoint() : 0;
        tableSlots->unitManager->createBullet(para);
    }
    // Empty rooms cost no time; otherwise the next state starts after four animation steps.
    if (handled) delay = CardProto::three_step_time * 4.f;
}

void BossCardObject::enterEndLoot() {
    currentDelay = 0.f;
    delay = 0.f;
    if (!preBossData) return;
    // The second is waited even when the phase has no end loot and dropLootAction() returns at
    // once.
    delay = kLootSeconds;
    dropLootAction(preBossData->loot_item_InEnd);
}

// The player plays until the rooms are empty; the boss still cannot die.
void BossCardObject::enterWaitClear() { holdTable(false); }

void BossCardObject::updateWaitClear(float) {
    // Asked again on each update; without a table the answer is false and the wait ends at once.
    if (!anyRoomHoldsCard()) setBaseState(S::WaitByBoss);
}

void BossCardObject::enterWait() {
    // Moves the flow on to the next desk event. The boss then waits until the screen deals for a
    // boss, and enterTransform() reads the stage from the event reached.
    if (fightUI) fightUI->PushMainOrder();
    // Leaving WaitClearByBoss has just held the table, so it has to be released again.
    holdTable(false);
}

void BossCardObject::updateWait(float) {
    // Without a screen this never comes true and the boss stays in the wait.
    if (fightUI && fightUI->isInDealBossState()) setBaseState(S::TransformByBoss);
}

void BossCardObject::enterTransform() {
    currentDelay = 0.f;
    delay = 0.f;
    const DeskData* desk = fightUI ? fightUI->deskData_now : nullptr;
    int stage = desk ? desk->eventValue2 : 0;
    // The desk is tested too, so that the fallback stage of 0 cannot be taken for a desk event's
    // order to die.
    if (desk && stage == DeathStage) {
        // The boss dies once the change is over.
        lockNumbers(false);
        // Written between an unlock and a lock, because locked numbers do not take the change.
        if (activeData) {
            activeData->setLife(0);
            activeData->setPoint(0);
        }
        lockNumbers(true);
        // With no current phase the skill and loot states do nothing and have no delay, so the
        // chain runs quickly to its end.
        currentBossData_ = nullptr;
        return;
    }
    currentBossData_ = phaseByStage(stage);
    if (!currentBossData_) return;
    playSound(EnumSoundType::UI_paper);
    playMainAnimation("BossReliveAni");
    BossData* phase = currentBossData_;
    // The phase is captured by value, so the delayed step loads the phase it was started for
    // whatever currentBossData_ holds by then.
    afterSeconds(kReliveSeconds, [this, phase] { finishTransform(phase); });
    delay = CardProto::three_step_time * 2.f;
}

void BossCardObject::finishTransform(BossData* phase) {
    // The boss may have gone over during the half second before this call.
    if (isOver || !phase) return;
    showPhaseMark(false);
    // The lock must be open before the reload, or the new record's point and life would not go in.
    // It stays open for the rest of the change.
    lockNumbers(false);
    CardData* record = phase->cardData();
    // Loads a copy made by the table, so that changes in battle do not reach the record in the
    // main data.
    if (record && tableSlots) reloadCardData(tableSlots->copyCardData(*record));
}

void BossCardObject::enterStartSkill() {
    currentDelay = 0.f;
    delay = 0.f;
    // Done for a dying boss as well, since it comes before the phase is checked.
    if (DealCardObject* dealer = dealCardObject()) dealer->refreshCardPool();
    // The time the name labels need to land, 0 when none is animated. It also takes off the old
    // phase's skills.
    if (currentBossData_) delay = addSkillByBossData(currentBossData_);
}

void BossCardObject::enterStartLoot() {
    currentDelay = 0.f;
    delay = 0.f;
    if (!currentBossData_) return;
    delay = kLootSeconds;
    dropLootAction(currentBossData_->loot_item_InStart);
}

// --- loot and skills ------------------------------------------------------------------------------

void BossCardObject::dropLootAction(int cardId) {
    // A card id of 0 means the phase has no loot here.
    if (cardId == 0 || !tableSlots) return;
    const CardData* record = MainData::Instance().findCardData(cardId);
    if (!record) {
        Debuger::LogWarning("BOSS掉落的卡牌不存在：" + std::to_string(cardId));
        return;
    }
    // The loot goes to the first deal slot that holds a monster, in list order, and to room2 when
    // none does.
    SlotName slot = SlotName::room2;
    for (SlotName candidate : DealSlotNameList) {
        CardObject* card = tableSlots->getCardObject(candidate);
        if (card && card->cardType() == CardType::Monster) {
            slot = candidate;
            break;
        }
    }
    DealCardObject* dealer = dealCardObject();
    tableSlots->addCardObject(slot, tableSlots->copyCardData(*record), true, CardBirthType::BossDrop,
                              dealer ? dealer->currentLevel : 0);
}

void BossCardObject::removeAllSkillByBossData() {
    // A copy, since removeSkill() changes skillObjectList while this loop runs.
    std::vector<CardSkill*> skills = skillObjectList;
    for (CardSkill* skill : skills) removeSkill(skill);
}

float BossCardObject::addSkillByBossData(BossData* phase) {
    // Comes before the null check, so a call without a phase still strips the boss of its skills.
    removeAllSkillByBossData();
    if (!phase) return 0.f;
    const std::pair<int, int> phaseSkills[] = {{phase->bossSkillID_1, phase->bossSkillValue_1},
                                               {phase->bossSkillID_2, phase->bossSkillValue_2},
                                               {phase->bossSkillID_3, phase->bossSkillValue_3}};
    CardProto* top = mainCardProto ? mainCardProto->topProto() : nullptr;
    bool animated = false;
    for (auto [skillId, value] : phaseSkills) {
        // An id of 0 is an unused place; the places after it are still read.
        if (skillId == 0) continue;
        const CardSkillData* record = MainData::Instance().findCardSkillData(skillId);
        if (!record) {
            Debuger::LogWarning("BOSS阶段技能不存在：" + std::to_string(skillId));
            continue;
        }
        CardSkill* skill = addSkill(record, value, false);
        // The skill is already on the boss at this point; the skips from here on only leave out
        // its label's animation.
        if (!skill || !skill->isShowName() || !top) continue;
        QuillHost::SceneObject* label = skill->nameLabelOn(top);
        if (!label) continue;
        auto& tweens = label->host().tweens();
        // The label starts at eight times its size and drops to 0.8 in 0.2 s, then settles at 1.
        label->setLocalScale({8.f, 8.f, 1.f});
        auto landing = tweens.sequence();
        landing.append(tweens.scale(*label, {0.8f, 0.8f, 1.f}, 0.2f));
        landing.append(tweens.scale(*label, {1.f, 1.f, 1.f}, 0.1333f));
        animated = true;
    }
    QuillHost::SceneObject* view = viewObject();
    if (!animated || !view) return 0.f;
    auto& tweens = view->host().tweens();
    auto bump = tweens.sequence();
    // The card's dip is timed to the labels' landing: 0.1333 + 0.0667 = 0.2 s, the moment they
    // reach their smallest size.
    bump.appendInterval(0.1333f);
    bump.append(tweens.scale(*view, {0.9f, 0.9f, 1.f}, 0.0667f));
    bump.append(tweens.scale(*view, {1.f, 1.f, 1.f}, 0.1f));
    // The length of the label animation, 0.2 + 0.1333 s; the card's bump takes 0.3 s and so ends
    // within it.
    return 1.f / 3.f;
}

// --- the view ----------------------------------------------------------------------------------

float BossCardObject::playDropCardAni() { return std::max(0.f, playMainAnimation("Shake") - kDropAniLead); }

// The view's own clips are named in lower case in the templates.
float BossCardObject::playMainAnimation(const std::string& name) {
    QuillHost::Animation* animation = mainCardProto ? mainCardProto->shakeAnimation : nullptr;
    if (!animation || name.empty()) return 0.f;
    std::string lower = name;
    // tolower is undefined for negative values, hence the cast to unsigned char first.
    lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    // The name as given is tried first: "BossReliveAni", then "bossReliveAni". The length of the
    // clip that plays is returned, or 0 when neither exists.
    for (const std::string& clipName : {name, lower}) {
        if (const QuillHost::AnimationClip* clip = animation->clip(clipName)) {
            animation->play(clipName);
            return clip->length;
        }
    }
    return 0.f;
}

void BossCardObject::showPhaseMark(bool show) {
    if (!mainCardProto) return;
    // Goes over all faces, not just the top one, so that the mark is right whichever face is shown
    // next.
    for (CardProto* face : mainCardProto->cardProtoList)
        if (face && face->boss_interval_GO) face->boss_interval_GO->setActive(show);
}

// The boss's back is night-dark: its name is written in pale ink, or it cannot be read at all.
void BossCardObject::refreshDefaultUI(CardProto& face) {
    MonsterCardObject::refreshDefaultUI(face);
    if (face.cardName) face.cardName->setColor(CardProto::nameColor_OnDark);
    if (face.cardTypeName) face.cardTypeName->setColor(CardProto::nameColor_OnDark);
    // Only the top face is greyed; the others stop here with their pale names.
    if (!cardData || !activeData || !mainCardProto || mainCardProto->topProto() != &face) return;
    // A shown point of 0 alone is not enough: with 3 layers on the record, a boss at 0 points is
    // grey with 2 left but not with all 3.
    bool beaten = activeData->displayPoint() <= 0 && activeData->cardLife() != cardData->getCurrentLife(currentLevel);
    face.setGray(beaten);
}

// One mark per layer of the record, lit for each layer left.
void BossCardObject::refreshLifeUI(CardProto& face) {
    if (!cardData || !activeData) return;
    // The ordinary life icons are switched off, as the boss shows its layers with marks of its
    // own.
    for (auto* icon : face.lifeIconList) icon->setActive(false);
    for (auto* icon : face.disLifeIconList) icon->setActive(false);
    int layers = cardData->getCurrentLife(currentLevel);
    // Uses the displayed life, not the real one, so the marks stay still while the numbers are
    // locked.
    int left = activeData->lifeObj.displayValue;
    for (size_t i = 0; i < face.bossLifeList.size(); ++i) {
        QuillHost::SceneObject* mark = face.bossLifeList[i];
        int index = static_cast<int>(i);
        // With 3 layers, 2 left and 5 marks on the face, marks 0 and 1 are lit, 2 is grey, and 3
        // and 4 are hidden.
        mark->setActive(index < layers);
        if (auto* image = mark->getComponent<QuillHost::Image>())
            image->setColor(index < left ? kLifeOn : CardProto::grayColor);
    }
}

// --- helpers --------------------------------------------------------------------------------

DealCardObject* BossCardObject::dealCardObject() const { return fightUI ? fightUI->dealCardObject.get() : nullptr; }

// False without a table.
bool BossCardObject::anyRoomHoldsCard() const { return tableSlots && tableSlots->anyRoomHoldsCard(); }

// Only the table lock: the over gate stays held through the whole change.
void BossCardObject::holdTable(bool hold) {
    // Inverted because the table's value says that the player may act: holding it means setting
    // false under the boss's key.
    if (tableSlots) tableSlots->setAddPlayerObject(bossActionKey(), !hold);
}

void BossCardObject::lockNumbers(bool locked) {
    if (!activeData) return;
    // Real and shown values are locked together, so neither can move without the other during a
    // change.
    activeData->setIsLookValue(locked);
    activeData->setIsLookDisplayValue(locked);
}

ValueMap BossCardObject::getCacheData() {
    ValueMap map = MonsterCardObject::getCacheData();
    // Added to the monster's own data; the fallback in bossGroupId() gives the group even while no
    // phase is current.
    map["bossGroupId"] = bossGroupId();
    return map;
}

// Registered under the CardObject base, so that code making cards by class name gets a boss
// through the same base pointer.
void registerBossCardClass(DataUtils& utils) { utils.registerClass<CardObject, BossCardObject>("BossCardObject"); }
