#pragma once
// The base of every card on the battle table: heart, hands, held items,
// eyes, mouth, room cards and the boss. It owns the card's live numbers, its
// skills and buffs, and a state machine (Prepare, Enter, Stay, Drag,
// CardAction, PrepareOver, Over); it turns touches into queued table actions,
// plays its entry and exit, ages by player actions, hurts and heals, offers
// its loot when beaten, and answers for itself in battle snapshots.
//
// The card kinds override the virtual operations below. Cards are created
// and removed only through the table (TableSlots). A card works without a
// view (mainCardProto none): every wait that a view would animate then runs
// on the table's timers with the same timing.
#include "battle/CardActiveData.h"
#include "core/BaseObject.h"
#include "core/Event.h"
#include "core/GameVocabulary.h"
#include "core/MethodTable.h"
#include "core/MultiplyObjectByBool.h"
#include "core/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QuillFrameWork {
class CardData;
class CardSkillData;
class DeskData;
} // namespace QuillFrameWork
namespace QuillHost {
class FadeGroup;
class SceneObject;
struct PointerEventData;
} // namespace QuillHost
class CardAtkObject;
class CardAtkPara;
class CardBuff;
class CardCurePara;
class CardProto;
class CardSkill;
class CardSlotObject;
class BattleScreen;
class MainCardProto;
class TableSlots;

class CardObject : public BaseObject, public MethodInvoker {
public:
    using Callback = std::function<void()>;
    using CardType = QuillFrameWork::CardType;
    using CardEventType = QuillFrameWork::CardEventType;
    using SlotName = QuillFrameWork::SlotName;
    using PointerEventData = QuillHost::PointerEventData;

    CardObject();
    ~CardObject() override;

    bool needStatusObject() const override { return true; }
    void init() override;
    void start() override;
    void update(float dt) override;
    void stop() override;
    // The battle is ending with the card still on the table: lets go of its
    // view, its skills and every subscription, quietly (no death, no events).
    void detachFromTable();

    // --- fields ---------------------------------------------------------------------
    // A player action started since this card last counted a round.
    bool playerHasAct = false;
    std::vector<CardBuff*> buffObjectList;
    MainCardProto* mainCardProto = nullptr;
    QuillHost::FadeGroup* canvasGroup = nullptr;
    std::unique_ptr<CardActiveData> activeData;

    QuillFrameWork::Event<CardAtkPara*> onPreAtkAction;
    QuillFrameWork::Event<CardAtkPara*> onAtkHurtTargetAction;
    QuillFrameWork::Event<CardAtkPara*> onAtkOverAction;
    QuillFrameWork::Event<CardAtkPara*> onPreBeAtkAction;
    QuillFrameWork::Event<CardAtkPara*> onPreHurtAction;
    QuillFrameWork::Event<CardAtkPara*> onHurtAction;
    QuillFrameWork::Event<CardObject*> onLifeChangeAction;

    // The loot check after being beaten has run.
    bool hasCheckOverActionByPoint = false;
    // Kinds that area and follow-up hits may strike.
    static const std::vector<CardType>& CanBeAtkBySpecialCardType();
    std::string tempLootMark;
    int tempLootLevel = 0;

    // Shadow numbers for previews, and the card a running preview acts on.
    std::unique_ptr<CardActiveData> previewActiveData;
    CardObject* previewTargetObject = nullptr;
    QuillFrameWork::Event<CardAtkPara*> onPreAtkActionByPreView;
    QuillFrameWork::Event<CardAtkPara*> onAtkHurtTargetActionByPreView;
    QuillFrameWork::Event<CardAtkPara*> onAtkOverActionByPreView;
    QuillFrameWork::Event<CardAtkPara*> onPreBeAtkActionByPreView;
    QuillFrameWork::Event<CardAtkPara*> onPreHurtActionByPreView;
    QuillFrameWork::Event<CardAtkPara*> onHurtActionByPreView;
    QuillFrameWork::Event<CardObject*> onLifeChangeActionByPreview;
    QuillFrameWork::Event<> onDeathActionByPreview;

    std::vector<CardSkill*> skillObjectList;
    std::vector<CardSkill*> _tempSkillObjectList;

    std::string key;
    // The card has ended; the table removes it.
    bool isOver = false;
    TableSlots* tableSlots = nullptr;
    bool isInWaitQueue = false;
    QuillFrameWork::CardData* cardData = nullptr;
    BattleScreen* fightUI = nullptr;
    int currentLevel = 0;
    const QuillFrameWork::DeskData* deskData = nullptr;
    // Creation extras: "cacheData" (a snapshot map to restore the numbers
    // from), "groupDataList" (the boss's phases).
    QuillFrameWork::ValueMap otherParameters;
    CardEquipState equipState = CardEquipState::None;
    // The slot place the view hangs on.
    QuillHost::SceneObject* pt = nullptr;
    // The card this one acts on during an action; also the related card of
    // a death.
    CardObject* targetObject = nullptr;
    // The empty hand holding this card.
    CardObject* parentObject = nullptr;

    QuillFrameWork::Event<CardObject*> onEnterActionStateAction;
    QuillFrameWork::Event<CardObject*> onLeaveActionStateAction;
    // Runs once when the action state is left, then is cleared.
    QuillFrameWork::Event<> onLeaveActionStateActionByOnce;
    QuillFrameWork::Event<PointerEventData*, CardObject*> onBeginDragAction;
    QuillFrameWork::Event<PointerEventData*, CardObject*> onDragMoveAction;
    QuillFrameWork::Event<PointerEventData*, CardObject*> onEndDragAction;
    QuillFrameWork::Event<CardObject*> onDeathAction;
    QuillFrameWork::Event<CardObject*> onPrepareDeathAction;
    // One-shot: runs when the death exit has played.
    QuillFrameWork::Event<> onLeavePrepareOverAction;
    QuillFrameWork::Event<> onSlotNameChangeAction;
    QuillFrameWork::Event<> onRoundOverAction;

    CardBirthType birthType = CardBirthType::Normal;
    float currentDelay = 0.f;
    float delay = 0.f;
    // The over gate: while any key holds it the card does not start dying
    // on its own.
    MultiplyObjectByBool canEnterOverStateByUpdate{true, UnitCalculate::And};

    // --- slot and death type -----------------------------------------------------------
    SlotName slotName() const { return _slotName; }
    // Nothing if unchanged; otherwise also isInWaitQueue, then
    // onSlotNameChangeAction.
    void setSlotName(SlotName value);
    CardDeathType deathType() const { return _deathType; }
    void setDeathType(CardDeathType value) { _deathType = value; }

    // --- predicates ---------------------------------------------------------------------
    int state() { return baseState(); }
    bool isInStayState();
    // No state machine, or dying or dead.
    bool isInOverState();
    // Acting, dying or dead, or numbers over.
    bool isInActionState();
    // A place the dealer may deal over: the card has died.
    bool canReplaceByDeal();
    bool isEquip() const { return equipState == CardEquipState::HasEquip; }
    CardType cardType() const;
    CardSlotObject* slotObject() const;

    // --- the virtual operations the kinds override ------------------------------------
    // A strike of this card still runs (it moves on by itself, on the
    // battle's own clock, even while a window stops the table's).
    virtual bool isStriking() { return false; }
    virtual void CardProtoOnPointerEnter(PointerEventData& data);
    virtual void ActiveDataOnPointChangeAction(int value);
    virtual void refreshDefaultUI(CardProto& face);
    virtual void refreshDragUI(CardProto& face, CardEventType eventType, CardObject* otherObject);
    // The shape the target light's label starts with for an event (none for None).
    static std::string_view actionShapeMark(CardEventType eventType);
    virtual void refreshLifeUI(CardProto& face);
    // One face per layer (the pile shows the life).
    virtual bool showListByCardStack() const { return false; }
    virtual void triggerAtkAction(CardObject* target, Callback callBack, bool canCostLifeByAtkOver);
    virtual void triggerCureAction(CardObject* target, Callback callBack);
    virtual void triggerAtkActionBySkill(CardObject* target, int point, Callback callBack, bool canCostLifeByAtkOver);
    virtual void triggerAtkHurtTargetAction(CardAtkPara* para);
    virtual void hurt(CardAtkPara* para);
    virtual void cure(CardCurePara* para);
    virtual void setTempLootLevel(const std::string& mark, int level);
    virtual void PreviewActiveDataOnLifeChangeAction(int value);
    virtual void tryShowPreview() {}
    virtual void triggerAtkActionByPreview(CardObject* target, Callback callBack, bool canCostLifeByAtkOver);
    virtual void triggerCureActionByPreview(CardObject* target, Callback callBack);
    virtual void triggerAtkActionBySkillByPreview(CardObject* target, int point, Callback callBack,
                                                  bool canCostLifeByAtkOver);
    virtual void triggerAtkHurtTargetActionByPreview(CardAtkPara* para);
    virtual void hurtByPreview(CardAtkPara* para);
    virtual void cureByPreview(CardCurePara*) {}
    virtual void initState();
    virtual void runCardAction();
    virtual void updateCardAction(float) {}
    virtual void leaveCardAction();
    virtual void runPrepareOver();
    virtual void leavePrepareOver();
    virtual void tryEnterCardAction();
    virtual void tryCardActionOver(bool addActionCount);
    virtual bool checkCanDrag() { return false; }
    virtual bool checkCanEnterAction(CardObject*) { return false; }
    virtual CardEventType getCardEventType(CardObject*) { return CardEventType::None; }
    virtual CardObject* getAimPicCardObj() { return this; }
    virtual void triggerActionByPlayerActionOver(Callback callBack);
    virtual QuillFrameWork::ValueMap getCacheData();
    virtual void resetActiveDataByInit() {}
    virtual void setCanEnterOverStateObject(const std::string& gateKey, bool value);
    virtual void reloadCardData(QuillFrameWork::CardData* record);

    // The empty hand's hold on a card (the table's equip asks for it);
    // other kinds hold nothing.
    virtual void setEquipment(CardObject*) {}

    // --- card actions by name ------------------------------------------------------
    // The kind's table of event kind to action method name.
    virtual const std::map<CardEventType, std::string>& cardActionNames() const;
    // "noneAction" for an event the table does not name.
    std::string getCardActionName(CardEventType eventType) const;
    // Runs the named action (or its "ByPreview" twin) with the event as
    // argument; false when the kind has no method of that name.
    bool invokeCardAction(CardEventType eventType, bool byPreview = false);
    bool invokeMethod(std::string_view, const QuillFrameWork::ValueList&) override { return false; }

    // --- dying, moving, rounds ------------------------------------------------------
    void tryEnterPrepareOver(CardDeathType type, Callback callBack = nullptr, CardObject* relatedCardObj = nullptr);
    // Moves to slot name, removing whatever card lay there; callBack once the
    // view has arrived.
    void changeSlotName(SlotName name, Callback callBack = nullptr);
    // From a waiting place to its front place, if that is free.
    bool tryMoveToNextSlotObject();
    // The table's round count hands the list of round-limited cards from
    // card to card; each removes itself, counts and, when its rounds are
    // used up, acts before passing on.
    void tryActionByPlayerActionOver(std::vector<CardObject*>* list, Callback callBack);
    void triggerNextAction(std::vector<CardObject*>* list, Callback callBack);
    // Offers the loot choice once, when the card's point is down to 0.
    void checkOverActionByPoint();
    // Restores the numbers and loot marks from a snapshot map.
    void initDataByCacheData(const QuillFrameWork::ValueMap& cacheData);

    // --- skills and buffs --------------------------------------------------------------
    // The existing skill for a record the card has already; none for a
    // missing record or a class that cannot be made.
    CardSkill* addSkill(const QuillFrameWork::CardSkillData* data, int value, bool cardSkillIsDefault);
    CardSkill* addSkill(int skillId, int value, bool cardSkillIsDefault);
    void removeSkill(CardSkill* skill);
    void addBuff(CardBuff* buff);
    void removeBuff(CardBuff* buff);

    // --- touches --------------------------------------------------------------------
    void CardProtoOnBeginDrag(PointerEventData& data);
    void CardProtoOnDragMove(PointerEventData& data);
    void CardProtoOnEndDrag(PointerEventData& data);
    void CardProtoOnPointerLeave(PointerEventData& data);
    void SendMsg_DragState(bool isDragging);
    // The text shown when the pointer rests on the card.
    std::string getTipText();

    // --- numbers and attacks ----------------------------------------------------------
    // One hit of para on target by one attack kind.
    void atkActionByAtkType(CardObject* target, CardAtkPara* para, CardAtkType kind);
    // Splash and piercing follow-ups from this card after it was hit.
    void triggerSpecialAtk(CardAtkPara* para);
    // Invincibility and defence; true when the hit is absorbed.
    bool preHurtCheckAction(CardAtkPara* para);
    void atkActionByAtkTypeByPreview(CardObject* target, CardAtkPara* para, CardAtkType kind);
    void triggerSpecialAtkByPreview(CardAtkPara* para);
    bool preHurtActionByPreview(CardAtkPara* para);
    // A new attack (or heal) record owned by the battle.
    CardAtkPara* newAtkPara();
    CardAtkPara* copyAtkPara(CardAtkPara* para, int count);
    // The follow-up hits of a splash or piercing attack, each handed to deliver
    // (a projectile in play, a preview hurt while dragging).
    void forEachSpecialHit(CardAtkPara* para, const std::function<void(CardObject*, CardAtkPara*)>& deliver);
    CardCurePara* newCurePara();

    // --- previews -------------------------------------------------------------------
    void refreshPreViewData();
    void triggerPreviewBySource();
    void hidePreview();
    void setPreHurtActive(bool isActive, int value);
    void setPreViewCureActive(bool isActive, int value);
    void setPreViewDeathActive(bool isActive);
    void setPreViewRoundActive(bool isActive, int change);
    void setPreViewDefenceActive(bool isActive, int change);
    void setProHurtShow(bool isActive, const std::string& desc);

    // --- the face (the view asks the card to draw each face) --------------------------
    void refreshPointUI(CardProto& face);
    void refreshDefenceUI(CardProto& face);
    void refreshRoundUI(CardProto& face);
    void refreshCardTypeDisplay(CardProto& face);
    // Redraws the whole view.
    void refreshDisplay();

protected:
    // How the attacking kinds launch a strike: the weapon, the mouth, the
    // monster (and the boss after it has added its free use) and the chest.
    enum class AtkLauncher { Weapon, Mouth, Monster, Chest };
    // The strike animation the weapon and the monster play as their action:
    // made when the action runs, advanced every frame (its end ends the
    // action), stopped when the action is left.
    void startStrikeAction(CardAtkObject*& strike);
    void updateStrikeAction(CardAtkObject*& strike, float dt);
    void stopStrikeAction(CardAtkObject*& strike);
    void launchAttack(AtkLauncher launcher, CardObject* target, int point, Callback callBack,
                      bool canCostLifeByAtkOver);
    void launchAttackByPreview(AtkLauncher launcher, CardObject* target, int point, Callback callBack,
                               bool canCostLifeByAtkOver);
    bool absorbsHit(CardAtkPara* para, CardActiveData& numbers, bool preview,
                    const std::function<void(const std::string& text)>& absorbed);
    // The one body of both (CardObjectAttack.cpp).
    struct AttackDelivery;
    AttackDelivery deliveryFor(bool preview);
    void launchAttackWith(const AttackDelivery& delivery, AtkLauncher launcher, CardObject* target, int point,
                          Callback callBack, bool canCostLifeByAtkOver);
    void strikeByAtkType(const AttackDelivery& delivery, CardObject* target, CardAtkPara* para, CardAtkType kind);
    // The base hurt; wholeCard: a hit of at least the point (or overkill)
    // destroys every layer at once (weapons and drugs).
    void hurtBy(CardAtkPara* para, bool wholeCard);
    void hurtByPreviewBy(CardAtkPara* para, bool wholeCard);
    // Uses up one layer unless a free use is left.
    static void payLayerCost(CardActiveData& numbers);

    // Waits that a view animates; on the table's timers without a view.
    void playHurtAni(QuillHost::SceneObject* hitPoint, Callback done);
    void playCureAni(const std::string& desc, Callback done);
    // Seconds of a named view animation (0 without a view).
    float playViewAnimation(const std::string& name);
    void afterSeconds(float seconds, Callback callBack);
    void playSound(QuillFrameWork::EnumSoundType sound);
    QuillHost::SceneObject* viewObject() const;

private:
    void bindStates();
    void enterPrepare();
    void updatePrepare(float dt);
    void enterEnter();
    void updateEnter(float dt);
    void enterDrag();
    void leaveDrag();
    // Ends a drag; queues the action on the aimed card only when mayAct.
    void endDrag(PointerEventData& data, bool mayAct);
    void enterOver();
    void playEntry();
    void finishPrepareOver();

    void startActiveData();
    void startPreview();
    void stopPreview();
    void startView();
    void stopView();
    void startSubscriptions();
    void stopSubscriptions();
    // The cards whose drags light this one up (see followed_).
    void followCard(CardObject* other);
    void unfollowCard(CardObject* other);
    bool follows(const CardObject* other) const;
    void startSkill();
    void updateSkills(float dt);
    void stopSkills();
    void updateBuffs();

    // Subscribed handlers.
    void TableOnAddCardObject(CardObject* card);
    void TableOnRemoveCardObject(CardObject* card);
    void TableOnPrepareAutoAction();
    void OtherCardOnBeginDrag(PointerEventData* data, CardObject* dragged);
    void OtherCardOnEndDrag(PointerEventData* data, CardObject* dragged);
    void AimOnPointerChange();
    void ActiveDataOnLifeChange(int value);
    void ActiveDataOnDefenceChange(int value);
    void ActiveDataOnRoundChange();
    void ActiveDataOnDisplayChange(int value);
    void PreviewActiveDataOnDefenceChange(int value);
    void PreviewActiveDataOnRoundChange();
    void OnSlotNameChange();
    void refreshWaitDisplay();
    void hurtAnimationOver(CardAtkPara* para, int atkCount);
    void openLootChoice(std::vector<QuillFrameWork::CardData*> drawn, CardObject* target);

    SlotName _slotName = SlotName::none;
    CardDeathType _deathType = CardDeathType::Normal;
    bool started_ = false;
    bool subscribed_ = false;
    bool stopped_ = false;
    // The other cards on the table when this one started, outside its own
    // slot, and those added since; their drags reach it through the
    // table's onCardBeginDrag / onCardEndDrag.
    std::vector<CardObject*> followed_;
    MainCardProto* subscribedView_ = nullptr;
};
