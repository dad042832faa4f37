#pragma once
// The battle screen: owner of one battle's table and slot places, and the
// fixed slot topology of the whole program. This holds what the table and its
// cards ask of the screen (whether the battle runs, the places, the
// panel-rotation lock, the tilt of a place, the current desk, the dealing
// state, the request for a new deal); the level's desk flow builds on it.
#include "frame/GameVocabulary.h"
#include "frame/MultiplyObjectByBool.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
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
class MainCardProto;
class QueueActionObject;
class TableSlots;

class FightUI {
public:
    using SlotName = QuillFrameWork::SlotName;
    using SlotList = std::vector<SlotName>;

    FightUI();
    ~FightUI();
    FightUI(const FightUI&) = delete;
    FightUI& operator=(const FightUI&) = delete;

    static FightUI* Instance;

    // --- the slot topology (fixed for the whole program) ---------------------
    // Rows of places; rows with several places are re-centred.
    static const std::vector<SlotList>& TableSlotNames();
    // What an area, splash or piercing attack aimed at a place reaches, in
    // order. A place that is not a key reaches nothing beyond itself.
    static const std::map<SlotName, SlotList>& slotNamesByAoe();
    static const std::map<SlotName, SlotList>& slotNamesBySplash();
    static const std::map<SlotName, SlotList>& slotNamesByPuncture();
    // Waiting place to front place, and back.
    static const std::map<SlotName, SlotName>& slotNameByNext();
    static const std::map<SlotName, SlotName>& slotNameByPre();
    // The "field" of skill targets.
    static const SlotList& FieldSlotName();
    static const std::set<SlotName>& PlayerSlotNames();

    static constexpr int default_handL_cardID = 21;
    static constexpr int default_handR_cardID = 22;
    static constexpr int default_eyeL_cardID = 5001;
    static constexpr int default_eyeR_cardID = 5001;
    static constexpr int default_mouth_cardID = 6001;

    // A desk event's type name to the screen state it selects; a name not
    // in the table selects Deal.
    static const std::map<std::string, int, std::less<>>& StatesByEventType();
    static int stateByEventType(std::string_view eventType);

    // --- the battle ----------------------------------------------------------
    int nowLevelID = 0;
    std::unique_ptr<TableSlots> tableSlots;
    std::map<SlotName, std::unique_ptr<CardSlotObject>> slotObjects;
    const QuillFrameWork::DeskData* deskData_now = nullptr;
    BattleResult battleResult = BattleResult::None;
    bool isStart = false;
    bool isWin = false;
    // The panel-rotation lock: the table view tilts back while it is open.
    MultiplyObjectByBool isRotateBooObject{true, UnitCalculate::And};

    // Where slot overlays and damage texts go, the tilting main part, and
    // the back anchors of hands, eyes, mouth and boss; none without a view.
    QuillHost::SceneObject* cardOverlayLayer = nullptr;
    QuillHost::SceneObject* effectLayer = nullptr;
    QuillHost::SceneObject* mainPart = nullptr;
    std::map<SlotName, QuillHost::SceneObject*> slotBackAnchors;

    // The drag aim. The screen's aiming arrow replaces the plain one.
    CardAim* aimProto();
    void setAimProto(CardAim* aim);

    // --- what the screen plugs in ---------------------------------------------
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

    // --- states ----------------------------------------------------------------
    int state() const { return state_; }
    void setState(int state) { state_ = state; }
    bool isInDealState() const;
    bool isInDealBossState() const;
    bool isInNormalDealState() const;

    // --- set-up ------------------------------------------------------------------
    // Makes the table, gives it this screen and starts it.
    TableSlots& startTable();
    // One place per slot (every slot but none), on the given anchors where
    // there are any, linked to their reach and neighbours, then init.
    void buildSlotObjects(const std::map<SlotName, QuillHost::SceneObject*>& anchors = {});
    CardSlotObject* getSlotObject(SlotName slotName) const;
    // Stops the table and frees the battle (the table first: its cards point
    // at the places).
    void endBattle();

    // --- asked by the table and the cards -------------------------------------
    // Sets the result unless one is set already.
    void setBattleResult(BattleResult result);
    // While the battle runs, is not won and deals: asks the dealer for a deal.
    void Check_AfterCardMoveOrDestory();
    void setIsRotatePanelObj(const std::string& key, bool value, bool force = false);
    void removeIsRotatePanelObjKey(const std::string& key);
    // Tilts the table view by the lock (only while the battle runs).
    void rotatePanel();
    // Gives a place a small random tilt and sets the angle of its card.
    void RandomTurnAngle(SlotName slotName);
    void playSound(QuillFrameWork::EnumSoundType sound);
    // The sounds asked for so far (what a test or the headless runner reads).
    const std::vector<QuillFrameWork::EnumSoundType>& playedSounds() const { return playedSounds_; }

private:
    int state_ = FightUIState::Deal;
    std::unique_ptr<CardAim> ownAim_;
    CardAim* aim_ = nullptr;
    std::vector<QuillFrameWork::EnumSoundType> playedSounds_;
};
