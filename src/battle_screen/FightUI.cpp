#include "battle_screen/FightUI.h"

#include "battle/CardAim.h"
#include "battle/CardObject.h"
#include "battle/CardSlotObject.h"
#include "battle/TableSlots.h"
#include "battle_screen/MainCardProto.h"
#include "frame/RandomSync.h"
#include "host/Host.h"
#include "host/SceneObject.h"

using QuillFrameWork::SlotName;

FightUI* FightUI::Instance = nullptr;

namespace {
// Enough recent sounds for a check; a long battle must not grow without end.
constexpr size_t kSoundMemory = 256;
constexpr float kRotateTime = 0.26666668f;

float randomBetween(float low, float high) { return low + (high - low) * RandomSync::CCRANDOM_0_1(); }
} // namespace

FightUI::FightUI() : ownAim_(std::make_unique<CardAim>()), aim_(ownAim_.get()) {}

FightUI::~FightUI() {
    endBattle();
    if (Instance == this) Instance = nullptr;
}

// --- topology -------------------------------------------------------------------

const std::vector<FightUI::SlotList>& FightUI::TableSlotNames() {
    static const std::vector<SlotList> rows{
        {SlotName::eyeL, SlotName::eyeR},
        {SlotName::mouth},
        {SlotName::boss},
        {SlotName::room11, SlotName::room21, SlotName::room31},
        {SlotName::room1, SlotName::room2, SlotName::room3},
        {SlotName::heart},
        {SlotName::handL_empty},
        {SlotName::handR_empty},
        {SlotName::handL},
        {SlotName::handR},
    };
    return rows;
}

const std::map<SlotName, FightUI::SlotList>& FightUI::slotNamesByAoe() {
    using S = SlotName;
    static const SlotList body{S::heart, S::handL, S::handR};
    static const SlotList front{S::room1, S::room2, S::room3};
    static const SlotList wait{S::room11, S::room21, S::room31};
    static const std::map<SlotName, SlotList> table{
        {S::heart, body},   {S::handL, body},   {S::handR, body},   {S::handL_empty, body}, {S::handR_empty, body},
        {S::room1, front},  {S::room2, front},  {S::room3, front},  {S::room11, wait},      {S::room21, wait},
        {S::room31, wait},
    };
    return table;
}

const std::map<SlotName, FightUI::SlotList>& FightUI::slotNamesBySplash() {
    using S = SlotName;
    static const std::map<SlotName, SlotList> table{
        {S::heart, {S::heart, S::handL, S::handR}},
        {S::handL, {S::heart, S::handL}},
        {S::handR, {S::heart, S::handR}},
        {S::handL_empty, {S::heart, S::handL}},
        {S::handR_empty, {S::heart, S::handR}},
        {S::room1, {S::room1, S::room2}},
        {S::room2, {S::room1, S::room2, S::room3}},
        {S::room3, {S::room2, S::room3}},
        {S::room11, {S::room11, S::room21}},
        {S::room21, {S::room11, S::room21, S::room31}},
        {S::room31, {S::room21, S::room31}},
    };
    return table;
}

const std::map<SlotName, FightUI::SlotList>& FightUI::slotNamesByPuncture() {
    using S = SlotName;
    static const std::map<SlotName, SlotList> table{
        {S::heart, {S::heart}},
        {S::handL, {S::handL}},
        {S::handR, {S::handR}},
        {S::handL_empty, {S::handL}},
        {S::handR_empty, {S::handR}},
        {S::room1, {S::room1, S::room11, S::boss}},
        {S::room2, {S::room2, S::room21, S::boss}},
        {S::room3, {S::room3, S::room31, S::boss}},
        {S::room11, {S::room11, S::boss}},
        {S::room21, {S::room21, S::boss}},
        {S::room31, {S::room31, S::boss}},
    };
    return table;
}

const std::map<SlotName, SlotName>& FightUI::slotNameByNext() {
    static const std::map<SlotName, SlotName> table{
        {SlotName::room11, SlotName::room1}, {SlotName::room21, SlotName::room2}, {SlotName::room31, SlotName::room3}};
    return table;
}

const std::map<SlotName, SlotName>& FightUI::slotNameByPre() {
    static const std::map<SlotName, SlotName> table{
        {SlotName::room1, SlotName::room11}, {SlotName::room2, SlotName::room21}, {SlotName::room3, SlotName::room31}};
    return table;
}

const FightUI::SlotList& FightUI::FieldSlotName() {
    static const SlotList slots{SlotName::room1, SlotName::room2, SlotName::room3};
    return slots;
}

const std::set<SlotName>& FightUI::PlayerSlotNames() {
    static const std::set<SlotName> slots{SlotName::eyeL,  SlotName::eyeR,  SlotName::mouth,       SlotName::handL_empty,
                                          SlotName::handL, SlotName::handR, SlotName::handR_empty, SlotName::heart};
    return slots;
}

const std::map<std::string, int, std::less<>>& FightUI::StatesByEventType() {
    static const std::map<std::string, int, std::less<>> table{
        {"Deal", FightUIState::Deal},
        {"BlackMaskText", FightUIState::BlackMaskText},
        {"BlackMaskHide", FightUIState::BlackMaskHide},
        {"BlackMaskShow", FightUIState::BlackMaskShow},
        {"Talk", FightUIState::Talk},
        {"WarningText", FightUIState::WarningText},
        {"TableType", FightUIState::TableType},
        {"EndGameVedio", FightUIState::EndGameVedio},
        {"DealEyeOrMouth", FightUIState::DealEyeOrMouth},
        {"ResetDestState", FightUIState::ResetDestState},
        {"InitBoss", FightUIState::InitBoss},
        {"DealBoss", FightUIState::DealBoss},
        {"DealDefaultFace", FightUIState::DealDefaultFace},
        {"DealDefaultHeart", FightUIState::DealDefaultHeart},
        {"DealDefaultHands", FightUIState::DealDefaultHands},
    };
    return table;
}

int FightUI::stateByEventType(std::string_view eventType) {
    auto it = StatesByEventType().find(eventType);
    return it == StatesByEventType().end() ? FightUIState::Deal : it->second;
}

// --- aim and states --------------------------------------------------------------

CardAim* FightUI::aimProto() { return aim_; }

void FightUI::setAimProto(CardAim* aim) { aim_ = aim ? aim : ownAim_.get(); }

bool FightUI::isInDealState() const { return state_ == FightUIState::Deal || state_ == FightUIState::DealBoss; }
bool FightUI::isInDealBossState() const { return state_ == FightUIState::DealBoss; }
bool FightUI::isInNormalDealState() const { return state_ == FightUIState::Deal; }

// --- set-up ------------------------------------------------------------------------

TableSlots& FightUI::startTable() {
    Instance = this;
    tableSlots = std::make_unique<TableSlots>();
    tableSlots->fightUI = this;
    tableSlots->start();
    return *tableSlots;
}

void FightUI::buildSlotObjects(const std::map<SlotName, QuillHost::SceneObject*>& anchors) {
    slotObjects.clear();
    for (auto& entry : QuillFrameWork::enumEntries<SlotName>()) {
        if (entry.value == SlotName::none) continue;
        auto it = anchors.find(entry.value);
        slotObjects[entry.value] =
            std::make_unique<CardSlotObject>(entry.value, it == anchors.end() ? nullptr : it->second, this);
    }
    auto link = [this](const std::map<SlotName, SlotList>& table, SlotName from) {
        std::vector<CardSlotObject*> out;
        auto it = table.find(from);
        if (it == table.end()) return out;
        for (SlotName name : it->second)
            if (auto* slot = getSlotObject(name)) out.push_back(slot);
        return out;
    };
    for (auto& [name, slot] : slotObjects) {
        slot->roundSlotObjectList = link(slotNamesByAoe(), name);
        slot->splashSlotObjectList = link(slotNamesBySplash(), name);
        slot->punctureSlotObjectList = link(slotNamesByPuncture(), name);
        auto next = slotNameByNext().find(name);
        slot->nextSlotObject = next == slotNameByNext().end() ? nullptr : getSlotObject(next->second);
        auto pre = slotNameByPre().find(name);
        slot->preSlotObject = pre == slotNameByPre().end() ? nullptr : getSlotObject(pre->second);
    }
    for (auto& [name, slot] : slotObjects) slot->init();
}

CardSlotObject* FightUI::getSlotObject(SlotName slotName) const {
    auto it = slotObjects.find(slotName);
    return it == slotObjects.end() ? nullptr : it->second.get();
}

void FightUI::endBattle() {
    isStart = false;
    if (tableSlots) {
        tableSlots->stop();
        tableSlots.reset();
    }
    deskData_now = nullptr;
}

// --- asked by the table -------------------------------------------------------------

void FightUI::setBattleResult(BattleResult result) {
    if (battleResult == BattleResult::None) battleResult = result;
}

void FightUI::Check_AfterCardMoveOrDestory() {
    if (!isStart || isWin || !isInDealState()) return;
    if (dealRequest) dealRequest();
}

void FightUI::setIsRotatePanelObj(const std::string& key, bool value, bool force) {
    bool before = isRotateBooObject.result();
    isRotateBooObject.set(key, value);
    if (force || before != isRotateBooObject.result()) rotatePanel();
}

void FightUI::removeIsRotatePanelObjKey(const std::string& key) {
    bool before = isRotateBooObject.result();
    isRotateBooObject.remove(key);
    if (before != isRotateBooObject.result()) rotatePanel();
}

void FightUI::rotatePanel() {
    if (!isStart || !mainPart) return;
    auto& tweens = mainPart->host().tweens();
    tweens.kill(mainPart, "rotate");
    tweens.kill(mainPart, "scalse");
    bool open = isRotateBooObject.result();
    tweens.rotate(*mainPart, {open ? 12.f : 5.f, 0.f, 0.f}, kRotateTime).setEase(QuillHost::Ease::InOutCubic).setId("rotate");
    tweens.scale(*mainPart, open ? QuillHost::Vector3{1.f, 1.f, 1.f} : QuillHost::Vector3{1.05f, 1.05f, 1.f}, kRotateTime)
        .setEase(QuillHost::Ease::InOutCubic)
        .setId("scalse");
}

void FightUI::RandomTurnAngle(SlotName slotName) {
    float angle = 0.f;
    float cardAngle = 0.f;
    switch (slotName) {
    case SlotName::handL_empty: angle = randomBetween(-30.f, -10.f); cardAngle = 15.f; break;
    case SlotName::handR_empty: angle = randomBetween(10.f, 30.f); cardAngle = -15.f; break;
    case SlotName::eyeL: angle = randomBetween(1.f, 11.f); break;
    case SlotName::eyeR: angle = randomBetween(-4.f, 6.f); break;
    case SlotName::mouth: angle = randomBetween(2.f, 12.f); break;
    case SlotName::boss: angle = randomBetween(-3.f, 3.f); break;
    default: angle = randomBetween(-10.f, 10.f); break;
    }
    QuillHost::SceneObject* anchor = nullptr;
    if (auto it = slotBackAnchors.find(slotName); it != slotBackAnchors.end()) anchor = it->second;
    else if (auto* slot = getSlotObject(slotName)) anchor = slot->tr;
    if (anchor) anchor->setLocalEulerAngles({0.f, 0.f, angle});
    if (!tableSlots) return;
    if (auto* card = tableSlots->getCardObject(slotName); card && card->mainCardProto && card->mainCardProto->self)
        card->mainCardProto->self->setLocalEulerAngles({0.f, 0.f, cardAngle});
}

void FightUI::playSound(QuillFrameWork::EnumSoundType sound) {
    if (playedSounds_.size() >= kSoundMemory) playedSounds_.erase(playedSounds_.begin());
    playedSounds_.push_back(sound);
    if (soundPlayer) soundPlayer(sound);
}
