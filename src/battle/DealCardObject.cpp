/*
 * Runs dealing as a loop of three states: Ready waits until readyStep allows a deal, BossAni waits
 * out the boss's animation, and Deal moves waiting cards forward, fills places and pauses before
 * Ready comes back. Card ids come from two static lists, filled from the boss's phase or the desk
 * as poolSource decides. tryDealCard draws an id through getOriCardData and getIndexByOri, and
 * when none is left poolUsedUp decides whether to push the main order. Leaving Ready closes the
 * table lock and entering it lifts it, so the lock spans the whole deal.
 */
#include "battle/DealCardObject.h"

#include "battle/CardObject.h"
#include "battle/MonsterCardObject.h"
#include "battle/TableSlots.h"
#include "card_view/CardProto.h"
#include "battle/BattleScreen.h"
#include "data/BossData.h"
#include "data/CardData.h"
#include "data/DeskData.h"
#include "data/MainData.h"
#include "core/IC.h"
#include "core/ListConvert.h"

#include <algorithm>

using namespace QuillFrameWork;

std::vector<int> DealCardObject::currentLoopList;
std::vector<int> DealCardObject::currentEnemyList;

namespace {
// Desk end rules (the desk's eventValue) for a used-up pool.
constexpr int kEndWhenRoomsEmpty = 1;
constexpr int kEndWhenBossOrHandsGone = 2;

bool isFrontPlace(SlotName slot) {
    return std::find(::ActionSlotNameList.begin(), ::ActionSlotNameList.end(), slot) != ::ActionSlotNameList.end();
}
} // namespace

// --- views of the battle -----------------------------------------------------------

TableSlots* DealCardObject::tableSlots() const { return fightUI ? fightUI->tableSlots.get() : nullptr; }

const DeskData* DealCardObject::deskData_now() const { return fightUI ? fightUI->deskData_now : nullptr; }

bool DealCardObject::isDealing() { return baseState() != Status::Ready; }

CardObject* DealCardObject::cardAt(SlotName slot) const {
    TableSlots* table = tableSlots();
    return table ? table->getCardObject(slot) : nullptr;
}

bool DealCardObject::anyFrontPlaceEmpty() const {
    return std::any_of(::ActionSlotNameList.begin(), ::ActionSlotNameList.end(),
                       [this](SlotName slot) { return cardAt(slot) == nullptr; });
}

bool DealCardObject::anyDealPlaceHoldsCard() const {
    return std::any_of(::DealSlotNameList.begin(), ::DealSlotNameList.end(),
                       [this](SlotName slot) { return cardAt(slot) != nullptr; });
}

bool DealCardObject::handsHoldSomething() const {
    return cardAt(SlotName::handL) != nullptr || cardAt(SlotName::handR) != nullptr;
}

MonsterCardObject* DealCardObject::dealingBoss() const {
    CardObject* card = cardAt(SlotName::boss);
    // The kind is checked before the cast, so another kind of card in the boss place gives null.
    if (!card || card->cardType() != CardType::Boss) return nullptr;
    return dynamic_cast<MonsterCardObject*>(card);
}

DealCardObject::PoolSource DealCardObject::poolSource() const {
    PoolSource source;
    // A living boss takes precedence over the desk in this state. With no boss, or one whose live
    // numbers are over, the desk's lists below are used.
    if (fightUI && fightUI->isInDealBossState()) {
        if (MonsterCardObject* boss = dealingBoss(); boss && boss->activeData && !boss->activeData->isOver()) {
            // A boss between its last phase and its death deals nothing.
            if (const BossData* phase = boss->currentBossData()) {
                source.loopCardList = &phase->loopCardList;
                source.enemyCardList = &phase->enemyCardList;
                source.baseLevel = phase->baseLevel;
            }
            // Returned even without a phase: the null lists make hasLoop false, and the desk's
            // lists do not step in.
            return source;
        }
    }
    if (const DeskData* desk = deskData_now()) {
        source.loopCardList = &desk->loopCardList;
        source.enemyCardList = &desk->enemyCardList;
        source.baseLevel = desk->baseLevel;
    }
    return source;
}

// Steps past either end are absorbed: 2 + 1 stays 2, and 0 - 1 stays 0.
void DealCardObject::setBalanceValue(int value) { _balanceValue = std::clamp(value, 0, MaxBalanceValue); }

// --- lifecycle ---------------------------------------------------------------------------

void DealCardObject::start() {
    setBalanceValue(0);
    if (TableSlots* table = tableSlots()) {
        subscribedTable_ = table;
        table->onAddCardObject.add(this, &DealCardObject::TableOnAddCardObject);
        table->onRemoveCardObject.add(this, &DealCardObject::TableOnRemoveCardObject);
        // A boss already on the table was added before the subscription above, so it has to be
        // picked up here.
        for (CardObject* card : table->cardObjectList)
            if (!card->isOver && card->cardType() == CardType::Boss) followBoss(card);
    }
    // The state actions must be bound before the first setBaseState, or enterReady would not be
    // there to run.
    bindStates();
    setBaseState(Status::Ready);
}

void DealCardObject::stop() {
    // The table (and the cards it owns) may already be gone with its screen.
    TableSlots* table = tableSlots();
    // Only the pointers are compared. If they differ, neither the old table nor its cards are
    // touched below.
    bool tableAlive = table && table == subscribedTable_;
    if (tableAlive) {
        // unfollowBoss erases from followedBosses_, so the loop walks a copy to keep its iterators
        // valid.
        auto bosses = followedBosses_;
        for (CardObject* boss : bosses) unfollowBoss(boss);
        table->onAddCardObject.remove(this, &DealCardObject::TableOnAddCardObject);
        table->onRemoveCardObject.remove(this, &DealCardObject::TableOnRemoveCardObject);
    }
    followedBosses_.clear();
    BaseObject::stop();
    // Leaving Ready on the way out closes the lock; a stopped dealer holds nothing.
    if (tableAlive) table->removeAddPlayerObjectKey(LockKey);
    subscribedTable_ = nullptr;
}

void DealCardObject::update(float dt) { BaseObject::update(dt); }

void DealCardObject::TableOnAddCardObject(CardObject* card) {
    if (card && card->cardType() == CardType::Boss) followBoss(card);
}

void DealCardObject::TableOnRemoveCardObject(CardObject* card) { unfollowBoss(card); }

void DealCardObject::followBoss(CardObject* card) {
    // Keeps one subscription for each boss, even if the scan in start and the add event both
    // report it.
    if (std::find(followedBosses_.begin(), followedBosses_.end(), card) != followedBosses_.end()) return;
    followedBosses_.push_back(card);
    card->onHurtAction.add(this, &DealCardObject::BossHurtAction);
}

void DealCardObject::unfollowBoss(CardObject* card) {
    auto it = std::find(followedBosses_.begin(), followedBosses_.end(), card);
    // The table reports the removal of other cards too; those that were not followed are ignored.
    if (it == followedBosses_.end()) return;
    followedBosses_.erase(it);
    card->onHurtAction.remove(this, &DealCardObject::BossHurtAction);
}

void DealCardObject::BossHurtAction(CardAtkPara*) { bossBeAtk = true; }

// --- states -------------------------------------------------------------------------------

void DealCardObject::bindStates() {
    // Only Ready has a leave action. The lock closed by leaveReady therefore stays closed through
    // BossAni and Deal until enterReady removes the key.
    statusActions()[Status::Ready] = [this] { enterReady(); };
    updateActions()[Status::Ready] = [this](float dt) { updateReady(dt); };
    leaveActions()[Status::Ready] = [this] { leaveReady(); };
    statusActions()[Status::BossAni] = [this] { enterBossAni(); };
    updateActions()[Status::BossAni] = [this](float dt) { updateBossAni(dt); };
    statusActions()[Status::Deal] = [this] { enterDeal(); };
    updateActions()[Status::Deal] = [this](float dt) { updateDeal(dt); };
}

void DealCardObject::enterReady() {
    if (TableSlots* table = tableSlots()) table->removeAddPlayerObjectKey(LockKey);
}

void DealCardObject::leaveReady() {
    if (TableSlots* table = tableSlots()) table->setAddPlayerObject(LockKey, false);
}

void DealCardObject::tryDeal() {
    // Requests do not add up to several deals: three calls while Ready make _dealCount 3, but
    // enterDeal resets it to 0 and one deal serves them all. A request during a deal uses the flag
    // instead, which enterDeal leaves alone, so another deal follows.
    if (baseState() == Status::Ready) {
        _dealCount += 1;
    } else {
        checkCanDeal = true;
    }
}

DealCardObject::ReadyStep DealCardObject::readyStep() const {
    TableSlots* table = tableSlots();
    if (!fightUI || !table || !fightUI->isInDealState()) return ReadyStep::Wait;
    // In the boss state a deal waits until the card in the boss place has come to rest.
    if (fightUI->isInDealBossState())
        if (CardObject* boss = cardAt(SlotName::boss); boss && !boss->isInStayState()) return ReadyStep::Wait;
    // While Ready the dealer's own key is lifted, so a refusal here comes from another holder of
    // the lock.
    if (!table->canAddPlayerObjectResult()) return ReadyStep::Wait;
    if (_dealCount > 0 || checkCanDeal) return ReadyStep::Deal;
    // A deal is asked for unprompted only when all front places are empty; a single card left
    // there keeps the dealer waiting.
    bool frontEmpty = std::all_of(::ActionSlotNameList.begin(), ::ActionSlotNameList.end(),
                                  [this](SlotName slot) { return cardAt(slot) == nullptr; });
    const DeskData* desk = deskData_now();
    if (!frontEmpty || !desk) return ReadyStep::Wait;
    // While the boss stands and the player still holds something, the
    // rooms may stay empty.
    bool bossWaits = desk->eventValue == kEndWhenBossOrHandsGone && cardAt(SlotName::boss) && handsHoldSomething();
    return bossWaits ? ReadyStep::Wait : ReadyStep::AskDeal;
}

void DealCardObject::updateReady(float) {
    switch (readyStep()) {
    case ReadyStep::Deal:
        // Cleared before the deal starts, so that a request arriving during it is kept for the
        // next one.
        checkCanDeal = false;
        setBaseState(Status::BossAni);
        return;
    // This only records the debt. A later update finds _dealCount above 0 and starts the deal.
    case ReadyStep::AskDeal: _dealCount += 1; return;
    case ReadyStep::Wait: return;
    }
}

void DealCardObject::enterBossAni() {
    currentDelay = 0.f;
    // A delay of 0 lets the first updateBossAni go straight on to Deal, which is what happens
    // without a boss animation.
    delay = 0.f;
    if (!fightUI || !fightUI->isInDealBossState()) return;
    bool placeFree = std::any_of(::DealSlotNameList.begin(), ::DealSlotNameList.end(),
                                 [this](SlotName slot) { return cardAt(slot) == nullptr; });
    MonsterCardObject* boss = dealingBoss();
    // Passing false only tests that a card can be drawn. The id stays in the pool, and since picks
    // can be random, the deal may draw a different one.
    if (placeFree && boss && getOriCardData(false)) delay = boss->playDropCardAni();
}

void DealCardObject::updateBossAni(float dt) {
    if (currentDelay + dt >= delay) {
        currentDelay = 0.f;
        setBaseState(Status::Deal);
        return;
    }
    currentDelay += dt;
}

void DealCardObject::enterDeal() {
    _dealCount = 0;
    currentDelay = 0.f;
    delay = 0.f;
    TableSlots* table = tableSlots();
    if (!fightUI || !table || !fightUI->isInDealState()) return;
    // Has to come before the check for empty front places, so that places filled from the queue no
    // longer count as empty.
    moveWaitingCardsForward();
    bool fillFront = anyFrontPlaceEmpty();
    bool dealt = false;
    // A generic lambda, because the two place lists are arrays of different sizes.
    auto fill = [&](auto& order) {
        for (SlotName slot : order) {
            bool skipDeal = false;
            // The call stands left of the || so that it runs for each place; the other way round,
            // dealing would stop after the first card.
            dealt = tryDealCard(slot, skipDeal) || dealt;
            // Once the pool is used up the other places are left alone, which also keeps
            // poolUsedUp from running again for each of them.
            if (skipDeal) break;
        }
    };
    // An empty front place opens the whole deal order; otherwise only the waiting places are
    // topped up.
    if (fillFront) {
        fill(::DealSlotNameList);
    } else {
        fill(::WaitSlotNameList);
    }
    currentDelay = 0.f;
    if (!dealt) {
        delay = 0.f;
        return;
    }
    delay = CardProto::two_step_time;
    // The table is looked up again rather than reused, in case dealing the cards has changed the
    // screen's state.
    if (TableSlots* stillThere = tableSlots()) stillThere->triggerDealActionOver();
    if (fightUI && fightUI->refleshDebugText) fightUI->refleshDebugText();
    triggerDealBalanceAction();
}

void DealCardObject::updateDeal(float dt) {
    // After a deal this holds Deal, and with it the lock, for two view steps. If nothing was dealt
    // delay is 0, and the first update with a positive dt returns to Ready.
    if (currentDelay + dt > delay) {
        currentDelay = 0.f;
        setBaseState(Status::Ready);
        return;
    }
    currentDelay += dt;
}

void DealCardObject::moveWaitingCardsForward() {
    for (SlotName slot : ::DealSlotNameList) {
        CardObject* card = cardAt(slot);
        // Only a card that really moved raises the event and plays the sound.
        if (!card || card->isOver || !card->tryMoveToNextSlotObject()) continue;
        if (TableSlots* table = tableSlots()) table->triggerCardMoveFormWaitQueueAction(card);
        if (fightUI) fightUI->playSound(EnumSoundType::B_deal_card);
    }
}

// --- one place ------------------------------------------------------------------------------

bool DealCardObject::tryDealCard(SlotName slot, bool& skipDeal) {
    skipDeal = false;
    TableSlots* table = tableSlots();
    if (!table) {
        skipDeal = true;
        return false;
    }
    // Checked before drawing, because getOriCardData(true) takes the id out of the pool and it
    // would be lost on an occupied place. skipDeal stays false, so the caller goes on to the next
    // place.
    if (CardObject* there = cardAt(slot); there && !there->canReplaceByDeal()) return false;
    if (const CardData* record = getOriCardData(true)) {
        // Only monsters are dealt at the pool's level; other kinds get 0.
        int level = record->cardType == CardType::Monster ? currentLevel : 0;
        // The table receives a copy, so changes to the dealt card's data do not reach the shared
        // record.
        CardData* copy = table->copyCardData(*record);
        bool dropsIn = record->cardType == CardType::NPC && record->cardSubType == 0 && cardAt(SlotName::boss);
        CardBirthType birth = dropsIn ? CardBirthType::DropForce : CardBirthType::Normal;
        if (table->addCardObject(slot, copy, true, birth, level) && fightUI)
            fightUI->playSound(isFrontPlace(slot) ? EnumSoundType::B_deal_card : EnumSoundType::B_precard);
        return true;
    }
    skipDeal = true;
    poolUsedUp();
    return false;
}

void DealCardObject::poolUsedUp() {
    const DeskData* desk = deskData_now();
    int rule = desk ? desk->eventValue : 0;
    // Under this rule the order is held back while the boss place is filled and a hand holds a
    // card. The check is made again whenever a later deal finds no card.
    if (rule == kEndWhenBossOrHandsGone) {
        if (!cardAt(SlotName::boss) || !handsHoldSomething()) pushMainOrder();
    } else if (rule == kEndWhenRoomsEmpty) {
        if (!anyDealPlaceHoldsCard()) pushMainOrder();
    } else {
        // Any other rule value, and a missing desk, pushes the order at once.
        pushMainOrder();
    }
}

void DealCardObject::pushMainOrder() {
    if (fightUI) fightUI->PushMainOrder();
}

// --- choosing -------------------------------------------------------------------------------

const CardData* DealCardObject::getOriCardData(bool remove) {
    int weapons = 0;
    int enemies = 0;
    if (TableSlots* table = tableSlots()) {
        for (CardObject* card : table->cardObjectList) {
            // Spent cards still in the list count for neither side. Chests count as enemies
            // alongside monsters.
            if (card->isOver) continue;
            CardType kind = card->cardType();
            if (kind == CardType::Monster || kind == CardType::Chest) enemies += 1;
            if (kind == CardType::Weapon_F) weapons += 1;
        }
    }
    int id = getIndexByOri(weapons, enemies, remove);
    if (id == IC::NotFound) return nullptr;
    return MainData::Instance().findCardData(id);
}

int DealCardObject::getIndexByOri(int weaponCount, int enemyCount, bool remove) {
    // Only a pool with a loop part can refill its enemies here. Without one, an empty enemy list
    // means the pool is used up.
    if (currentEnemyList.empty()) upgradeCardLevel();
    if (currentEnemyList.empty()) return IC::NotFound;
    PoolSource source = poolSource();
    // With balance 0, one weapon against two enemies gives -1 < 0 and a loop card is drawn; two
    // against two gives 0 < 0, which is false, so an enemy comes. At balance 2, loop cards keep
    // coming until weapons lead by two.
    if (weaponCount - enemyCount < balanceValue() && source.hasLoop()) {
        // The loop part starts over whenever it runs out, so it never ends the pool by itself.
        if (currentLoopList.empty()) currentLoopList = *source.loopCardList;
        if (currentLoopList.empty()) return IC::NotFound;
        return ListConvert::getRandomOne(currentLoopList, remove);
    }
    // Without a loop part the enemies are dealt in their listed order, not at random.
    if (!source.hasLoop()) {
        int first = currentEnemyList.front();
        if (remove) currentEnemyList.erase(currentEnemyList.begin());
        return first;
    }
    return ListConvert::getRandomOne(currentEnemyList, remove);
}

bool DealCardObject::upgradeCardLevel() {
    PoolSource source = poolSource();
    // Returning here leaves currentEnemyList as it was.
    if (!source.hasLoop()) return false;
    currentEnemyList.clear();
    if (source.enemyCardList) currentEnemyList = *source.enemyCardList;
    return true;
}

void DealCardObject::refreshCardPool() {
    currentLoopList.clear();
    currentEnemyList.clear();
    PoolSource source = poolSource();
    // The dealer sets the level only here; refilling the enemies in upgradeCardLevel does not
    // change it.
    currentLevel = source.baseLevel;
    if (source.loopCardList) currentLoopList = *source.loopCardList;
    if (source.enemyCardList && !source.enemyCardList->empty()) currentEnemyList = *source.enemyCardList;
}

void DealCardObject::clearCardPool() {
    currentLoopList.clear();
    currentEnemyList.clear();
}

// --- balance --------------------------------------------------------------------------------

void DealCardObject::clearBalanceValue() {
    setBalanceValue(0);
    bossBeAtk = false;
}

void DealCardObject::triggerDealBalanceAction() {
    if (!fightUI || !fightUI->isInDealBossState()) return;
    _balanceDealCount += 1;
    // Six deals pass without effect and the seventh adjusts the balance. Only deals that placed a
    // card in the boss state are counted, since enterDeal returns earlier when nothing was dealt.
    if (_balanceDealCount < BalanceDealsPerStep) return;
    _balanceDealCount = 0;
    // From balance 1, a boss hurt since the last step gives 0 and an unhurt one gives 2. A higher
    // balance makes getIndexByOri favour loop cards for longer.
    setBalanceValue(balanceValue() + (bossBeAtk ? -1 : 1));
    bossBeAtk = false;
}
