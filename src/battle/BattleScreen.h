#pragma once
// What the table, its cards, the dealer and the skills see of their screen.
// The screen owns one battle (the table, the dealer, one place per slot), is
// in one state of its own flow, and answers the few things the battle asks
// of it: move the flow on, take the result, deal after a move, hold the
// table view still, tilt a place, play a sound, lend pooled views.
//
// The battle screen (FightUI) implements it; the table tests have a
// windowless one. The battle reaches its screen only through this class,
// never through the screen's own header, so the battle builds and is tested
// without any window.
#include "core/GameVocabulary.h"
#include "core/MultiplyObjectByBool.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QuillFrameWork {
class CardData;
class DeskData;
} // namespace QuillFrameWork
namespace QuillHost {
class SceneObject;
}
class CardAim;
class CardObject;
class CardSlotObject;
class DealCardObject;
class MainCardProto;
class QueueActionObject;
class TableSlots;

class BattleScreen {
public:
    using SlotName = QuillFrameWork::SlotName;

    BattleScreen();
    virtual ~BattleScreen();
    BattleScreen(const BattleScreen&) = delete;
    BattleScreen& operator=(const BattleScreen&) = delete;

    // --- the battle it owns ------------------------------------------------------
    std::unique_ptr<TableSlots> tableSlots;
    std::unique_ptr<DealCardObject> dealCardObject;
    std::map<SlotName, std::unique_ptr<CardSlotObject>> slotObjects;
    // The desk event the flow is in.
    const QuillFrameWork::DeskData* deskData_now = nullptr;
    BattleResult battleResult = BattleResult::None;
    bool isStart = false;
    bool isWin = false;
    bool isInTalking = false;
    // The ending a skill chose (0: none).
    int endGameCardSkillValue = 0;
    // The panel-rotation lock: the table view tilts back while it is open.
    MultiplyObjectByBool isRotateBooObject{true, UnitCalculate::And};
    // Where slot overlays and damage texts go (none without a view).
    QuillHost::SceneObject* cardOverlayLayer = nullptr;
    QuillHost::SceneObject* effectLayer = nullptr;

    // --- what the screen plugs in (each may be empty) ----------------------------
    // Asks the dealer for a deal.
    std::function<void()> dealRequest;
    // Card views from the view pool, and back.
    std::function<MainCardProto*(CardObject&)> popMainCardProto;
    std::function<void(MainCardProto*)> pushMainCardProto;
    // Projectile and damage-text objects from their pools, under a parent.
    std::function<QuillHost::SceneObject*(QuillHost::SceneObject* parent)> popBulletObject;
    std::function<void(QuillHost::SceneObject*)> pushBulletObject;
    std::function<QuillHost::SceneObject*(QuillHost::SceneObject* parent)> popHurtText;
    std::function<void(QuillHost::SceneObject*)> pushHurtText;
    std::function<void(QuillFrameWork::EnumSoundType)> soundPlayer;
    // Opens the card-choice popup; the popup stops `work` when it closes.
    std::function<void(CardObject* source, std::vector<QuillFrameWork::CardData*> cards, QueueActionObject* work,
                       CardObject* target)>
        openCardChoice;
    // An NPC card's talk (its record's dialogue, shown by its view).
    std::function<void(int talkingEventID, MainCardProto* view)> npcTalkingEvent;
    // A row of the screen-effect table.
    std::function<void(int rowId)> addPostObject;
    std::function<void()> refleshDebugText;
    // When set, PushMainOrder only calls it (checks of callers without a
    // level).
    std::function<void()> pushMainOrderHook;

    // --- the drag aim --------------------------------------------------------------
    // A plain aim unless the screen sets its own.
    CardAim* aimProto();
    void setAimProto(CardAim* aim);

    // --- the screen's flow -----------------------------------------------------------
    // The state of the screen's flow (FightUIState).
    virtual int state() const = 0;
    virtual void setState(int state) = 0;
    bool isInDealState() const;
    bool isInDealBossState() const;
    bool isInNormalDealState() const;
    // Moves on to the next desk event.
    virtual void PushMainOrder() = 0;

    // --- set-up ----------------------------------------------------------------------
    // Makes the table, gives it this screen and starts it.
    virtual TableSlots& startTable();
    // One place per slot (every slot but none), on the given anchors where
    // there are any, linked to their reach and neighbours, then init.
    void buildSlotObjects(const std::map<SlotName, QuillHost::SceneObject*>& anchors = {});
    CardSlotObject* getSlotObject(SlotName slotName) const;
    // Stops the dealer and the table and frees the battle (the table first:
    // its cards point at the places).
    virtual void endBattle();

    // --- asked by the table and the cards ---------------------------------------------
    // Sets the result unless one is set already.
    void setBattleResult(BattleResult result);
    // While the battle runs, is not won and deals: asks the dealer for a deal.
    void Check_AfterCardMoveOrDestory();
    void setIsRotatePanelObj(const std::string& key, bool value, bool force = false);
    void removeIsRotatePanelObjKey(const std::string& key);
    // Gives a place a small random tilt and sets the angle of its card.
    void RandomTurnAngle(SlotName slotName);
    void playSound(QuillFrameWork::EnumSoundType sound);
    // The sounds asked for so far (what a test or the headless runner reads).
    const std::vector<QuillFrameWork::EnumSoundType>& playedSounds() const { return playedSounds_; }
    // Forgets the dealer's pools (the loop and enemy lists without a dealer).
    void clearCardPool();

protected:
    // Tilts the table view by the panel-rotation lock.
    virtual void rotatePanel() {}
    // What RandomTurnAngle tilts for a slot: its place unless the screen has
    // a back anchor there.
    virtual QuillHost::SceneObject* turnAnchor(SlotName slotName) const;

private:
    std::unique_ptr<CardAim> ownAim_;
    CardAim* aim_ = nullptr;
    std::vector<QuillFrameWork::EnumSoundType> playedSounds_;
};
