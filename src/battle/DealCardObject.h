#pragma once
// The dealer of a battle. It keeps the pool of card ids the current desk (or
// the boss's current phase) may still deal, picks the next card so that the
// player's weapons and the enemies on the table stay in balance, moves
// waiting cards forward into empty front places, fills every empty room
// place, and moves the level on when a desk's pool is used up.
//
// The battle screen makes one per battle, sets fightUI, starts it, updates
// it every frame and stops it at the end. While it deals it holds the table
// lock under "DealCardObject".
#include "core/BaseObject.h"
#include "core/GameVocabulary.h"

#include <array>
#include <vector>

namespace QuillFrameWork {
class CardData;
class DeskData;
} // namespace QuillFrameWork
class CardAtkPara;
class CardObject;
class BattleScreen;
class MonsterCardObject;
class TableSlots;

class DealCardObject : public BaseObject {
public:
    using SlotName = QuillFrameWork::SlotName;
    using Status = DealCardObjectStatus;

    // The table lock key held while the dealer is not Ready.
    static constexpr const char* LockKey = "DealCardObject";
    // Deals of a boss phase between two balance adjustments.
    static constexpr int BalanceDealsPerStep = 7;
    static constexpr int MaxBalanceValue = 2;

    // The pool still to deal: the loop part (items, weapons and the like)
    // and the enemy part. Shared by every dealer: they outlive it, and only
    // clearCardPool and refreshCardPool empty them.
    static std::vector<int> currentLoopList;
    static std::vector<int> currentEnemyList;

    // Deal order, waiting places, front places.
    static const std::array<SlotName, 6>& DealSlotNameList() { return ::DealSlotNameList; }
    static const std::array<SlotName, 3>& WaitSlotNameList() { return ::WaitSlotNameList; }
    static const std::array<SlotName, 3>& ActionSlotNameList() { return ::ActionSlotNameList; }

    // Level of dealt monsters, from the pool's base level.
    int currentLevel = 0;
    // A deal was asked for while one was running.
    bool checkCanDeal = false;
    int _balanceValue = 0;
    int _balanceDealCount = 0;
    // The boss was hurt since the last balance adjustment.
    bool bossBeAtk = false;
    BattleScreen* fightUI = nullptr;
    float delay = 0.f;
    float currentDelay = 0.f;
    int _dealCount = 0;

    bool needStatusObject() const override { return true; }
    void start() override;
    void update(float dt) override;
    void stop() override;

    TableSlots* tableSlots() const;
    const QuillFrameWork::DeskData* deskData_now() const;
    bool isDealing();
    int dealCount() const { return _dealCount; }
    // What the ready dealer does in the coming frame: nothing, start a deal
    // (one is owed and the table lets it), or owe one (the front rooms are
    // empty). The table is at rest only while it is Wait.
    enum class ReadyStep { Wait, Deal, AskDeal };
    ReadyStep readyStep() const;
    // Kept within [0, 2].
    int balanceValue() const { return _balanceValue; }
    void setBalanceValue(int value);
    int balanceDealCount() const { return _balanceDealCount; }

    // Asks for a deal: counted while Ready, kept as one pending request
    // while a deal runs.
    void tryDeal();
    void refreshCardPool();
    void clearCardPool();

    // The next card to deal (taken from the pool when remove), or none.
    const QuillFrameWork::CardData* getOriCardData(bool remove);
    // The next card id, or -1.
    int getIndexByOri(int weaponCount, int enemyCount, bool remove);
    // Starts the enemies over, for a pool with a loop part.
    bool upgradeCardLevel();
    // Deals into one place; skipDeal is set when the pool is used up.
    bool tryDealCard(SlotName slot, bool& skipDeal);

    void clearBalanceValue();
    void triggerDealBalanceAction();

private:
    // Where the pool comes from: the boss's phase while it deals, else the desk.
    struct PoolSource {
        const std::vector<int>* loopCardList = nullptr;
        const std::vector<int>* enemyCardList = nullptr;
        int baseLevel = 0;
        bool hasLoop() const { return loopCardList && !loopCardList->empty(); }
    };
    PoolSource poolSource() const;
    MonsterCardObject* dealingBoss() const;
    CardObject* cardAt(SlotName slot) const;
    bool anyFrontPlaceEmpty() const;
    bool anyDealPlaceHoldsCard() const;
    bool handsHoldSomething() const;

    void bindStates();
    void enterReady();
    void leaveReady();
    void updateReady(float dt);
    void enterBossAni();
    void updateBossAni(float dt);
    void enterDeal();
    void updateDeal(float dt);
    void moveWaitingCardsForward();
    void poolUsedUp();
    void pushMainOrder();

    void TableOnAddCardObject(CardObject* card);
    void TableOnRemoveCardObject(CardObject* card);
    void BossHurtAction(CardAtkPara* para);
    void followBoss(CardObject* card);
    void unfollowBoss(CardObject* card);

    TableSlots* subscribedTable_ = nullptr;
    std::vector<CardObject*> followedBosses_;
};
