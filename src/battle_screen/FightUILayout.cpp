// FightUI: how the table looks: the room rows, the tilt and jiggles of the
// table view, the background, and the sounds and effects of desk events.
#include "battle_screen/FightUI.h"
#include "battle_screen/TableFocus.h"

#include "battle/CardObject.h"
#include "battle/CardSlotObject.h"
#include "battle/TableSlots.h"
#include "battle/MainCardProto.h"
#include "battle/SlotTopology.h"
#include "data/DataUtils.h"
#include "data/DeskData.h"
#include "core/Debuger.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/Templates.h"
#include "presentation/AudioManager.h"
#include "presentation/EnemSoundPara.h"
#include "presentation/ScreenEffects.h"

#include <algorithm>

using namespace QuillFrameWork;
using QuillHost::SceneObject;
using QuillHost::Vector3;

namespace {
// Arranges and moves the table view and turns a desk record into scenery and sound.
// triggerPushOverEffect reads deskData_now and passes its names to changeTableBack and
// playDeskSound, which both treat some names as an order to change nothing.
// resetSlotObjectPosition works from the cards now in tableSlots and the stored home positions,
// not from where the slots stand, so repeated calls do not add up. Tilt, scale and shake are
// handed to the host's tweens and routines and go on after the call returns.
constexpr float kRotateTime = 0.26666668f;
constexpr float kNpcRowLift = 150.f;
constexpr const char* kNoBackground = "-1";


// "" and "0" in the desk table mean: leave it as it is.
bool isUnchanged(const std::string& name) { return name.empty() || name == "0"; }
} // namespace

// --- the panel-rotation lock ------------------------------------------------------

void FightUI::rotatePanel() {
    if (!isStart || !mainPart) return;
    auto& tweens = mainPart->host().tweens();
    // Both running tweens go first, so a change of the lock halfway does not leave an old and a
    // new tween pulling at the same panel; the new ones take over the same ids.
    tweens.kill(mainPart, "rotate");
    tweens.kill(mainPart, "scalse");
    bool open = isRotateBooObject.result();
    tweens.rotate(*mainPart, {open ? 12.f : 5.f, 0.f, 0.f}, kRotateTime).setEase(QuillHost::Ease::InOutCubic).setId("rotate");
    tweens.scale(*mainPart, open ? Vector3{1.f, 1.f, 1.f} : Vector3{1.05f, 1.05f, 1.f}, kRotateTime)
        .setEase(QuillHost::Ease::InOutCubic)
        .setId("scalse");
}

// --- jiggles -------------------------------------------------------------------------

SceneObject* FightUI::turnAnchor(SlotName slotName) const {
    // A slot with its own back anchor turns there; the rest fall back to the base screen's anchor.
    if (auto it = slotBackAnchors.find(slotName); it != slotBackAnchors.end()) return it->second;
    return BattleScreen::turnAnchor(slotName);
}

void FightUI::HitTheTable() {
    // With a card lifted a click on the table only puts it back.
    if (tableFocus_ && tableFocus_->hold() != TableFocus::Hold::None) return;
    for (auto& [name, slot] : slotObjects) RandomTurnAngle(name);
    ViewShake(0.05f);
    playSound(EnumSoundType::B_hit_table);
    playSound(EnumSoundType::B_yell);
}

void FightUI::ViewShake(float rate) {
    if (!gameObject()) return;
    SceneObject* screen = gameObject();
    // One scale per fixed step: a rate of 0.05 gives 1.025, 1.05, 1, 1.05, 1.0375, 1.025, 1.0125
    // and 1, so the view ends at its normal size.
    const float scales[] = {1.f + rate / 2.f, 1.f + rate,        1.f,  1.f + rate, 1.f + 3.f * rate / 4.f,
                            1.f + rate / 2.f, 1.f + rate / 4.f, 1.f};
    std::vector<float> steps(std::begin(scales), std::end(scales));
    host().routines().start(screen, [screen, steps]() -> QuillHost::Routine {
        for (float scale : steps) {
            screen->setLocalScale({scale, scale, 1.f});
            co_await QuillHost::waitFixedStep();
        }
        screen->setLocalScale({1.f, 1.f, 1.f});
    });
}

// --- the room rows ---------------------------------------------------------------------

void FightUI::resetSlotObjectPosition() {
    if (!tableSlots) return;
    auto holds = [this](SlotName slot) { return tableSlots->getCardObject(slot) != nullptr; };
    // True when the deal slots hold at least one card and every card there is an NPC; any_of keeps
    // an empty deal row from counting, and one other card type clears the flag.
    bool onlyStrangers = std::any_of(DealSlotNameList.begin(), DealSlotNameList.end(), holds);
    for (SlotName slot : DealSlotNameList)
        if (CardObject* card = tableSlots->getCardObject(slot); card && card->cardType() != CardType::NPC)
            onlyStrangers = false;
    for (const SlotTopology::SlotList& row : SlotTopology::TableSlotNames()) {
        if (row.size() <= 1) continue;
        bool liftsRow = std::find(row.begin(), row.end(), SlotName::room1) != row.end() && !holds(SlotName::boss) &&
                        onlyStrangers;
        float lift = liftsRow ? kNpcRowLift : 0.f;
        // Starting from 0 keeps x = 0 inside the span: homes at 100 and 300 give 0 to 300, homes
        // at -300 and 300 give just that.
        float low = 0.f;
        float high = 0.f;
        int occupied = 0;
        for (SlotName name : row) {
            CardSlotObject* slot = getSlotObject(name);
            if (!slot) continue;
            low = std::min(low, slot->initLocalPosition.x);
            high = std::max(high, slot->initLocalPosition.x);
            if (holds(name)) ++occupied;
        }
        // An empty or a full row goes back home without lift, since there is no gap to close.
        if (occupied == 0 || occupied == static_cast<int>(row.size())) {
            for (SlotName name : row)
                if (CardSlotObject* slot = getSlotObject(name)) slot->moveToTarget(slot->initLocalPosition);
            continue;
        }
        // The cards share the span evenly, each in the middle of its part: from -300 to 300 with
        // two cards the step is 300 and the seats lie at -150 and 150.
        float step = (high - low) / static_cast<float>(occupied);
        int seat = 0;
        for (SlotName name : row) {
            CardSlotObject* slot = getSlotObject(name);
            if (!slot) continue;
            Vector3 home = slot->initLocalPosition;
            if (holds(name)) {
                slot->moveToTarget({low + step * 0.5f + step * static_cast<float>(seat), home.y + lift, home.z});
                ++seat;
            } else {
                slot->moveToTarget({2.f * (high + low), home.y + lift, home.z});
            }
        }
    }
}

// --- presentation of a desk event -----------------------------------------------------------

void FightUI::triggerPushOverEffect() {
    const DeskData* desk = deskData_now;
    if (!desk) return;
    if (desk->postProcess > 0 && addPostObject) addPostObject(desk->postProcess);
    changeTableBack(desk->tableType);
    playDeskSound(desk->sound, false);
    playDeskSound(desk->sound_loop, true);
}

void FightUI::changeTableBack(const std::string& name) {
    if (isUnchanged(name)) return;
    // The old background goes before the new name is looked up, so "-1" leaves the table bare and
    // so does a name that is not found.
    if (tableBackObject) {
        tableBackObject->destroy();
        tableBackObject = nullptr;
    }
    if (name == kNoBackground) return;
    const QuillHost::Template* back = DataUtils::Instance().getTableBackObject(name);
    SceneObject* parent = tableLayout ? tableLayout->parent() : nullptr;
    if (!back || !gameObject()) {
        Debuger::LogError("背景名字错误");
        return;
    }
    tableBackObject = host().templates().instantiate(*back, parent ? parent : gameObject());
    if (!tableBackObject) return;
    tableBackObject->setLocalPosition({0.f, 0.f, 0.f});
    // First in the parent's child order, so the rest of the table comes after the background.
    tableBackObject->setAsFirstSibling();
}

void FightUI::playDeskSound(const std::string& name, bool loop) {
    if (isUnchanged(name)) return;
    const auto& names = EnemSoundPara::soundByName();
    auto it = names.find(name);
    // The loop lives on loopSoundObject and needs it; the one-shot below is played without an
    // owner.
    if (loop) {
        // "-1" ends the loop; a name the sound table does not know plays nothing.
        if (!loopSoundObject) return;
        if (name == kNoBackground) AudioManager::Instance().PlaySound(loopSoundObject, EnumSoundType::None, true);
        else if (it != names.end()) AudioManager::Instance().PlaySound(loopSoundObject, it->second, true);
        return;
    }
    if (it != names.end()) AudioManager::Instance().PlaySound(it->second);
}

void FightUI::playBackGroundMusic() {
    bool quiet = nowLevelID == 3 || nowLevelID == 4 || nowLevelID == 6;
    AudioManager::Instance().Play(quiet ? EnumMusicType::StartView : EnumMusicType::Fight);
}

void FightUI::changeHpEffect(int value) { ScreenEffects::current().changePostProcess(PostProcessType::HP, value); }

