/*
 * Holds one battle's table, dealer and places for a screen and answers what the cards ask of it.
 * buildSlotObjects() makes the places and links them into neighbours and reach lists, startTable()
 * makes the table that calls back into this screen, and endBattle() takes the dealer and table
 * down again. In between, the requests mostly check the flow's state or a combined lock and pass
 * on to a callback, which may be empty.
 */
#include "battle/BattleScreen.h"

#include "battle/CardAim.h"
#include "battle/CardObject.h"
#include "battle/CardSlotObject.h"
#include "battle/DealCardObject.h"
#include "battle/MainCardProto.h"
#include "battle/SlotTopology.h"
#include "battle/TableSlots.h"
#include "core/RandomSync.h"
#include "host/SceneObject.h"

using namespace QuillFrameWork;
using QuillHost::SceneObject;

namespace {
// Enough recent sounds for a check; a long battle must not grow without end.
constexpr size_t kSoundMemory = 256;

// Maps a random 0 to 1 onto the range: 0.5 between -30 and -10 gives -20.
float randomBetween(float low, float high) { return low + (high - low) * RandomLooks::CCRANDOM_0_1(); }
} // namespace

// ownAim_ is declared before aim_, so it already exists when aim_ takes its pointer.
BattleScreen::BattleScreen() : ownAim_(std::make_unique<CardAim>()), aim_(ownAim_.get()) {}

// Defined here because the unique_ptr members need the full types, which the header only declares.
BattleScreen::~BattleScreen() = default;

// --- aim and states ----------------------------------------------------------------

CardAim* BattleScreen::aimProto() { return aim_; }

// The aim is not owned: whoever sets one must set null before freeing it, which brings back the
// screen's own aim.
void BattleScreen::setAimProto(CardAim* aim) { aim_ = aim ? aim : ownAim_.get(); }

bool BattleScreen::isInDealState() const {
    int now = state();
    return now == FightUIState::Deal || now == FightUIState::DealBoss;
}
bool BattleScreen::isInDealBossState() const { return state() == FightUIState::DealBoss; }
bool BattleScreen::isInNormalDealState() const { return state() == FightUIState::Deal; }

// --- set-up ------------------------------------------------------------------------

TableSlots& BattleScreen::startTable() {
    tableSlots = std::make_unique<TableSlots>();
    // Set before start(), so that the table has its screen from its first step on.
    tableSlots->fightUI = this;
    tableSlots->start();
    return *tableSlots;
}

void BattleScreen::buildSlotObjects(const std::map<SlotName, SceneObject*>& anchors) {
    using SlotList = SlotTopology::SlotList;
    slotObjects.clear();
    for (auto& entry : QuillFrameWork::enumEntries<SlotName>()) {
        if (entry.value == SlotName::none) continue;
        auto it = anchors.find(entry.value);
        // A slot without an anchor still gets its place, with a null scene object.
        slotObjects[entry.value] =
            std::make_unique<CardSlotObject>(entry.value, it == anchors.end() ? nullptr : it->second, this);
    }
    // Turns one slot's row of a topology table into pointers; a slot without a row gives an empty
    // list, and names without a place are left out.
    auto link = [this](const std::map<SlotName, SlotList>& table, SlotName from) {
        std::vector<CardSlotObject*> out;
        auto it = table.find(from);
        if (it == table.end()) return out;
        for (SlotName name : it->second)
            if (auto* slot = getSlotObject(name)) out.push_back(slot);
        return out;
    };
    // A second pass, because the links point at other places: in the loop above, a neighbour later
    // in the order would not exist yet.
    for (auto& [name, slot] : slotObjects) {
        slot->roundSlotObjectList = link(SlotTopology::slotNamesByAoe(), name);
        slot->splashSlotObjectList = link(SlotTopology::slotNamesBySplash(), name);
        slot->punctureSlotObjectList = link(SlotTopology::slotNamesByPuncture(), name);
        auto next = SlotTopology::slotNameByNext().find(name);
        slot->nextSlotObject = next == SlotTopology::slotNameByNext().end() ? nullptr : getSlotObject(next->second);
        auto pre = SlotTopology::slotNameByPre().find(name);
        slot->preSlotObject = pre == SlotTopology::slotNameByPre().end() ? nullptr : getSlotObject(pre->second);
    }
    // Runs after all links are set, so that an init may follow them to any neighbour.
    for (auto& [name, slot] : slotObjects) slot->init();
}

CardSlotObject* BattleScreen::getSlotObject(SlotName slotName) const {
    auto it = slotObjects.find(slotName);
    return it == slotObjects.end() ? nullptr : it->second.get();
}

void BattleScreen::endBattle() {
    isStart = false;
    // The dealer goes before the table. The places in slotObjects stay until the next build or the
    // screen's end.
    if (dealCardObject) {
        dealCardObject->stop();
        dealCardObject.reset();
    }
    // Emptied so that a card leaving during the table's teardown cannot ask the stopped dealer for
    // a deal.
    dealRequest = nullptr;
    if (tableSlots) {
        tableSlots->stop();
        tableSlots.reset();
    }
    deskData_now = nullptr;
}

// --- asked by the table and the cards ----------------------------------------------

void BattleScreen::setBattleResult(BattleResult result) {
    if (battleResult == BattleResult::None) battleResult = result;
}

void BattleScreen::Check_AfterCardMoveOrDestory() {
    if (!isStart || isWin || !isInDealState()) return;
    if (dealRequest) dealRequest();
}

void BattleScreen::setIsRotatePanelObj(const std::string& key, bool value, bool force) {
    // The lock combines several keys, so the panel turns only when the combined value changes:
    // while two keys hold false, setting one of them to true changes nothing.
    bool before = isRotateBooObject.result();
    isRotateBooObject.set(key, value);
    if (force || before != isRotateBooObject.result()) rotatePanel();
}

void BattleScreen::removeIsRotatePanelObjKey(const std::string& key) {
    bool before = isRotateBooObject.result();
    isRotateBooObject.remove(key);
    if (before != isRotateBooObject.result()) rotatePanel();
}

SceneObject* BattleScreen::turnAnchor(SlotName slotName) const {
    CardSlotObject* slot = getSlotObject(slotName);
    return slot ? slot->tr : nullptr;
}

void BattleScreen::RandomTurnAngle(SlotName slotName) {
    float angle = 0.f;
    float cardAngle = 0.f;
    switch (slotName) {
    // Only the empty hands tilt the card itself, against the tilt of their place; for other slots
    // the card's angle is set back to 0.
    case SlotName::handL_empty: angle = randomBetween(-30.f, -10.f); cardAngle = 15.f; break;
    case SlotName::handR_empty: angle = randomBetween(10.f, 30.f); cardAngle = -15.f; break;
    case SlotName::eyeL: angle = randomBetween(1.f, 11.f); break;
    case SlotName::eyeR: angle = randomBetween(-4.f, 6.f); break;
    case SlotName::mouth: angle = randomBetween(2.f, 12.f); break;
    case SlotName::boss: angle = randomBetween(-3.f, 3.f); break;
    default: angle = randomBetween(-10.f, 10.f); break;
    }
    if (SceneObject* anchor = turnAnchor(slotName)) anchor->setLocalEulerAngles({0.f, 0.f, angle});
    if (!tableSlots) return;
    if (auto* card = tableSlots->getCardObject(slotName); card && card->mainCardProto && card->mainCardProto->self)
        card->mainCardProto->self->setLocalEulerAngles({0.f, 0.f, cardAngle});
}

void BattleScreen::playSound(EnumSoundType sound) {
    // At 256 entries the oldest goes first, so playedSounds() holds the latest 256. A sound is
    // remembered even when no soundPlayer is set.
    if (playedSounds_.size() >= kSoundMemory) playedSounds_.erase(playedSounds_.begin());
    playedSounds_.push_back(sound);
    if (soundPlayer) soundPlayer(sound);
}

void BattleScreen::clearCardPool() {
    if (dealCardObject) {
        dealCardObject->clearCardPool();
        return;
    }
    // These lists are static and outlive a dealer, so they have to be emptied even when there is
    // none.
    DealCardObject::currentLoopList.clear();
    DealCardObject::currentEnemyList.clear();
}
