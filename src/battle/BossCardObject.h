#pragma once
// The boss in the boss slot: a monster that acts in phases. Its group is a
// list of phase records (BossData), each naming the card the boss shows,
// the skills it gains, the loot it drops when the phase starts and ends, and
// the pool the dealer uses meanwhile. Each time the boss loses a layer it
// changes phase: it clears the rooms, drops the old phase's end loot, lets
// the player clear the rooms, hands back to the level's desks, and at the
// next boss-dealing desk turns into the phase that desk names (or dies for
// stage -1), gains that phase's skills and drops its start loot. It never
// pays a layer for its own strikes.
#include "battle/MonsterCardObject.h"

#include <vector>

namespace QuillFrameWork {
class BossData;
class DataUtils;
} // namespace QuillFrameWork

class DealCardObject;

class BossCardObject : public MonsterCardObject {
public:
    using BossData = QuillFrameWork::BossData;
    using S = CardObjectStatus;

    // The desk stage that ends the boss.
    static constexpr int DeathStage = -1;

    // The boss group: every phase record.
    std::vector<BossData*> bossDataList;
    // The phase that is ending (during a phase change).
    BossData* preBossData = nullptr;
    // The life value last seen.
    int preLife = 0;

    BossData* currentPhase() const { return currentBossData_; }
    // In one of the phase-change states (11 to 18).
    bool isChangingPhase();
    const BossData* currentBossData() const override { return currentBossData_; }
    // The current phase's group (the group's, between the last phase and death).
    int bossGroupId() const;
    // The table lock and over-gate key held while the phase changes.
    std::string bossActionKey() const { return "BossAction" + key; }

    void start() override;
    void stop() override;
    void initState() override;
    // While the phase changes the boss takes no action: its rounds still
    // count, but it strikes only once the change is over.
    void triggerActionByPlayerActionOver(Callback callBack) override;
    void tryEnterCardAction() override;
    void triggerAtkActionBySkill(CardObject* target, int point, Callback callBack, bool canCostLifeByAtkOver) override;
    void triggerAtkActionBySkillByPreview(CardObject* target, int point, Callback callBack,
                                          bool canCostLifeByAtkOver) override;
    void refreshDefaultUI(CardProto& face) override;
    void refreshLifeUI(CardProto& face) override;
    bool showListByCardStack() const override { return false; }
    QuillFrameWork::ValueMap getCacheData() override;

    // Plays the view's shake; the seconds the dealer waits before dealing.
    float playDropCardAni() override;
    // The phase's skills replace every skill of the boss; the seconds their
    // name marks take to land (0 without marks).
    float addSkillByBossData(BossData* phase);
    void removeAllSkillByBossData();
    // Drops a copy of card record cardId onto the first room monster (or into
    // room2); nothing for 0 or an id the card table lacks.
    void dropLootAction(int cardId);
    void enterBossActionState();
    void exitBossActionState();
    // On every change of the life number: a lost layer starts a phase change.
    void checkBassCondition();

private:
    void ActiveDataOnLifeChangeByBoss(int value);
    void bindBossStates();
    // A boss state moves on when its timer reaches delay.
    void updateBossTimer(float dt, int next);

    void enterPreAction();
    void enterEndLoot();
    void enterWaitClear();
    void updateWaitClear(float dt);
    void enterWait();
    void updateWait(float dt);
    void enterTransform();
    void finishTransform(BossData* phase);
    void enterStartSkill();
    void enterStartLoot();

    DealCardObject* dealCardObject() const;
    bool anyRoomHoldsCard() const;
    void holdTable(bool hold);
    void lockNumbers(bool locked);
    void showPhaseMark(bool show);
    float playMainAnimation(const std::string& name);
    BossData* phaseByCard(int cardId) const;
    BossData* phaseByStage(int stage) const;

    BossData* currentBossData_ = nullptr;
    CardObject* followedNumbers_ = nullptr;
};

// Registers "BossCardObject" under the base CardObject (the other card kinds
// come with registerCardClasses).
void registerBossCardClass(QuillFrameWork::DataUtils& utils);
