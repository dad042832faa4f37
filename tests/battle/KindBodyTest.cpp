// The player's body cards: what each drop means and what it does to the
// numbers, the slots and the count of player actions.
#include "support/KindTestWorld.h"

#include "battle/CardAtkPara.h"
#include "battle/MouthCardObject.h"
#include "battle/PlayerCardObject.h"
#include "core/Debuger.h"
#include "core/MessageCenter.h"
#include "core/MessageType.h"

#include <algorithm>

namespace KindTest {
namespace {

// Fixture with a body already on the table and a running count of finished player actions. The
// tests drag one card onto another, let the table settle, then read the numbers, slots and flags.
// The default heart starts at 10 points, so an expected 7 means a strike of 3. Nothing here puts
// an action on the table by itself, so a test that wants countedActions to rise must play
// something.
class KindBodyTest : public KindWorld {
protected:
    void SetUp() override {
        // The base must run first: the callback below is added to the table it provides.
        KindWorld::SetUp();
        // Added before the body is laid, so laying it would show up in the count. Tests that
        // expect exactly 1 after one play depend on it adding nothing.
        table->onCardObjectAutoActOverAction.add(this, [this] { ++countedActions; });
        layBody();
    }
    // Looked up in the slot on every call, so after a change of card this returns the replacement,
    // and nullptr once the slot is empty. Keep a copy of the pointer beforehand to check the old
    // card.
    CardObject* heart() { return at(SlotName::heart); }
    CardObject* mouth() { return at(SlotName::mouth); }
    // The left hand picks up the card from room1; a drug (which a hand
    // cannot pick up, only heal with) is given straight into the hand, as
    // loot is.
    CardObject* holdInLeftHand(int id) {
        // Picking up from room1 is a real play and counts as one action; the drug branch counts
        // none. A test that holds a weapon and then strikes therefore expects 2, while one that is
        // given a drug and then uses it adds only 1.
        CardObject* item = nullptr;
        if (id == Drug) {
            item = place(SlotName::handL, id);
        } else {
            item = place(SlotName::room1, id);
            // EXPECT rather than ASSERT, because a fatal GoogleTest assertion returns without a
            // value and cannot stand in a function that returns a pointer.
            EXPECT_TRUE(play(leftHand(), item));
        }
        // Both branches must end with the hand knowing its card, whichever way it came there.
        EXPECT_EQ(leftHand()->equipCardObject, item);
        return item;
    }
    int countedActions = 0;
};

// --- what a drop means ---------------------------------------------------------------

struct EventCase {
    // Becomes the last part of the generated test name, so it must be unique in the table and use
    // only letters, digits and underscores.
    const char* name;
    int heldInLeftHand;  // 0: the hand holds nothing
    SlotName targetSlot;
    int targetId;        // 0: the body card already in targetSlot
    // The three expected answers are for the same target, asked of the left hand, the heart and
    // the mouth in turn.
    CardEventType handEvent;
    CardEventType heartEvent;
    CardEventType mouthEvent;
};

// Keeps the helpers and the laid body of KindBodyTest and adds the table row as the parameter.
class KindBodyEventTest : public KindBodyTest, public ::testing::WithParamInterface<EventCase> {};

// Only asks what a drop would mean and never drops on the target, so one arrangement can serve all
// three questions. The only play is the one that may fill the hand first.
TEST_P(KindBodyEventTest, EachBodyCardReadsTheDrop) {
    const EventCase& c = GetParam();
    if (c.heldInLeftHand) holdInLeftHand(c.heldInLeftHand);
    // A row with target id 0 aims at a card of the laid body. In heldDrugForTheMouth that is the
    // left hand itself, and the mouth answers Destory because of the drug it holds.
    CardObject* target = c.targetId ? place(c.targetSlot, c.targetId) : at(c.targetSlot);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(leftHand()->getCardEventType(target), c.handEvent);
    EXPECT_EQ(heart()->getCardEventType(target), c.heartEvent);
    EXPECT_EQ(mouth()->getCardEventType(target), c.mouthEvent);
}

// Shortens the rows below. Other enums used in this file have a None as well, and those stay
// qualified.
constexpr auto None = CardEventType::None;
// Rows come in pairs that differ in one thing. With an empty hand the drug in room2 gives Heal;
// with a weapon held the hand answers None for the same drug, while the heart still answers Heal.
// What the hand holds changes its own answer, not the heart's.
INSTANTIATE_TEST_SUITE_P(
    Drops, KindBodyEventTest,
    ::testing::Values(
        EventCase{"weapon", 0, SlotName::room2, Weapon, CardEventType::Catch, None, CardEventType::Destory},
        EventCase{"drug", 0, SlotName::room2, Drug, CardEventType::Heal, CardEventType::Heal, CardEventType::Destory},
        EventCase{"roomEye", 0, SlotName::room2, SharpEye, CardEventType::Catch, None, CardEventType::Destory},
        EventCase{"faceEye", 0, SlotName::eyeR, 0, None, None, None},
        EventCase{"monster", 0, SlotName::room2, Monster, CardEventType::BeAtked, CardEventType::BeAtked, None},
        EventCase{"chest", 0, SlotName::room2, Chest, CardEventType::BeAtked, CardEventType::BeAtked, None},
        EventCase{"npc", 0, SlotName::room2, SilentNpc, CardEventType::NPC, CardEventType::NPC, None},
        EventCase{"emptyOtherHand", 0, SlotName::handR_empty, 0, None, None, None},
        EventCase{"weaponOnMonster", Weapon, SlotName::room2, Monster, CardEventType::Atk, CardEventType::BeAtked, None},
        EventCase{"weaponOnWeapon", Weapon, SlotName::room2, OneUseWeapon, CardEventType::ChangeWeapon, None,
                  CardEventType::Destory},
        EventCase{"weaponOnDrug", Weapon, SlotName::room2, Drug, None, CardEventType::Heal, CardEventType::Destory},
        EventCase{"eyeOnEye", SharpEye, SlotName::eyeR, 0, CardEventType::EquipEyes, None, None},
        EventCase{"eyeOnMouth", SharpEye, SlotName::mouth, 0, None, None, None},
        EventCase{"mouthOnMouth", FangMouth, SlotName::mouth, 0, CardEventType::EquipMouth, None, None},
        EventCase{"drugOnHeart", Drug, SlotName::heart, 0, CardEventType::Heal, None, None},
        EventCase{"heldDrugForTheMouth", Drug, SlotName::handL_empty, 0, None, None, CardEventType::Destory}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KindBodyTest, NothingCanBePickedUpWhileTheTableMoves) {
    CardObject* monster = place(SlotName::room1, Monster);
    // A drag without waiting, so that the loop below can look at the table between steps.
    drag(heart(), monster);
    // The monster winds up, its projectile flies, the heart plays its hurt.
    bool sawLockedBody = false;
    // The limit of 120 steps keeps a table that never comes to rest from hanging the test; the
    // settle() further down then reports it.
    for (int i = 0; i < 120 && !isSettled(); ++i) {
        step();
        if (!table->canAddPlayerObjectResult()) {
            // Without this flag the test would pass even if the table never locked, since the
            // checks inside the branch would not run at all.
            sawLockedBody = true;
            EXPECT_FALSE(heart()->checkCanDrag());
            EXPECT_FALSE(leftHand()->checkCanDrag());
            EXPECT_FALSE(mouth()->checkCanDrag());
        }
    }
    EXPECT_TRUE(sawLockedBody);
    ASSERT_TRUE(settle());
    // The lock has to lift again once everything is at rest, not just hold during the movement.
    EXPECT_TRUE(heart()->checkCanDrag());
}

// --- hands ----------------------------------------------------------------------------

TEST_F(KindBodyTest, AnEmptyHandPicksUpAWeapon) {
    // The whole pick-up happens in the helper; what follows checks that card, hand, slot and count
    // agree about it.
    CardObject* weapon = holdInLeftHand(Weapon);
    EXPECT_EQ(weapon->slotName(), SlotName::handL);
    EXPECT_TRUE(weapon->isEquip());
    // The link goes both ways: the hand's equipCardObject names the weapon and the weapon's
    // parentObject names the hand.
    EXPECT_EQ(weapon->parentObject, leftHand());
    EXPECT_EQ(at(SlotName::room1), nullptr);
    EXPECT_EQ(countedActions, 1);
    // The picture to aim with is the held card's. With nothing held it is the hand's own, as the
    // test of the breaking weapon shows.
    EXPECT_EQ(leftHand()->getAimPicCardObj(), weapon);
    const auto& sounds = screen->playedSounds();
    // Searches the whole list instead of its last entry, so other sounds may be played around this
    // one.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), QuillFrameWork::EnumSoundType::B_get_item), sounds.end());
}

TEST_F(KindBodyTest, AHandHoldingAWeaponSwapsItForAnother) {
    CardObject* first = holdInLeftHand(Weapon);
    CardObject* second = place(SlotName::room2, OneUseWeapon);
    ASSERT_TRUE(play(leftHand(), second));
    // The old weapon is gone for good: it does not go back to room2 in exchange, and that slot is
    // left empty.
    EXPECT_TRUE(first->isOver);
    EXPECT_EQ(leftHand()->equipCardObject, second);
    EXPECT_EQ(at(SlotName::handL), second);
    EXPECT_EQ(at(SlotName::room2), nullptr);
    // The old weapon is read after it is over, so card objects must stay alive past that point.
    EXPECT_EQ(first->equipState, CardEquipState::None);
}

// Weapon starts with 3 layers and a point of 4. A strike costs it one layer and leaves its point
// alone, which is the opposite of a drug or monster being worn down by points.
TEST_F(KindBodyTest, AHeldWeaponStrikesAndUsesUpALayer) {
    CardObject* weapon = holdInLeftHand(Weapon);
    CardObject* monster = place(SlotName::room2, Monster);
    ASSERT_TRUE(play(leftHand(), monster));
    // 4 against a point of 3: the layer is lost, the rest of the damage too.
    EXPECT_EQ(monster->activeData->cardLife(), 1);
    EXPECT_EQ(monster->activeData->cardPoint(), 3);
    EXPECT_EQ(weapon->activeData->cardLife(), 2);
    EXPECT_EQ(weapon->activeData->cardPoint(), 4);
    // The heart stays at 10: a monster struck with a weapon does not strike back, unlike in the
    // bare-handed fights below.
    EXPECT_EQ(heart()->activeData->cardPoint(), 10);
    // One action for picking the weapon up and one for the strike.
    EXPECT_EQ(countedActions, 2);
    EXPECT_FALSE(weapon->isInActionState());
}

TEST_F(KindBodyTest, AWeaponWithItsLastLayerGoneBreaksAndTheHandIsEmpty) {
    CardObject* weapon = holdInLeftHand(OneUseWeapon);
    CardObject* monster = place(SlotName::room2, OneLayerMonster);
    ASSERT_TRUE(play(leftHand(), monster));
    // This monster strikes for 5 in the bare-handed cases, so 3 left means the weapon took 2. It
    // stays on its only layer because the damage was below its point.
    EXPECT_EQ(monster->activeData->cardPoint(), 3);
    EXPECT_TRUE(weapon->isOver);
    // The hand must let go of the broken weapon as well as the slot, or the next drop would still
    // be read as one with a weapon.
    EXPECT_EQ(leftHand()->equipCardObject, nullptr);
    EXPECT_EQ(at(SlotName::handL), nullptr);
    EXPECT_EQ(leftHand()->getAimPicCardObj(), leftHand());
}

TEST_F(KindBodyTest, AWeaponHitForAtLeastItsPointBreaksEveryLayer) {
    CardObject* weapon = holdInLeftHand(Weapon);
    // The strike is built by hand and given to hurt() directly, so no drag or player action is
    // involved.
    CardAtkPara* para = weapon->newAtkPara();
    para->sourceObject = heart();
    para->targetObject = weapon;
    // Exactly the weapon's point of 4, the lowest value that breaks it. All 3 layers go at once,
    // where a strike of its own would cost just one.
    para->point = 4;
    weapon->hurt(para);
    EXPECT_LE(weapon->activeData->cardLife(), 0);
    EXPECT_EQ(weapon->activeData->cardPoint(), 0);
    // The numbers drop inside hurt(), but the weapon is only checked for being over, and the hand
    // for being empty, after the table has settled.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(weapon->isOver);
    EXPECT_EQ(leftHand()->equipCardObject, nullptr);
}

struct BareHandCase {
    const char* name;
    // Chooses who is dropped on the monster: the heart itself, or the empty left hand. The results
    // are the same, since the heart pays in both cases.
    bool byHeart;
    int monsterId;
    int heartAfter;
    // Read only when the monster survives, so the 0 in the one-layer rows is never compared.
    int monsterLifeAfter;
    bool monsterGone;
};

class KindBareHandTest : public KindBodyTest, public ::testing::WithParamInterface<BareHandCase> {};

TEST_P(KindBareHandTest, TheMonsterStrikesTheHeartAndPaysALayer) {
    const BareHandCase& c = GetParam();
    CardObject* monster = place(SlotName::room1, c.monsterId);
    // The hand holds nothing here, so the monster answers the drop by striking the heart.
    ASSERT_TRUE(play(c.byHeart ? heart() : leftHand(), monster));
    // Starting from 10, the two-layer monster's 3 leaves 7 and the one-layer monster's 5 leaves 5.
    EXPECT_EQ(heart()->activeData->cardPoint(), c.heartAfter);
    EXPECT_EQ(monster->isOver, c.monsterGone);
    if (!c.monsterGone) {
        EXPECT_EQ(monster->activeData->cardLife(), c.monsterLifeAfter);
    }
    EXPECT_EQ(countedActions, 1);
}

// Each monster is met once by the hand and once by the heart. Two layers leave one after the
// strike; a single layer is spent and the monster is over.
INSTANTIATE_TEST_SUITE_P(
    Fights, KindBareHandTest,
    ::testing::Values(BareHandCase{"handOnTwoLayers", false, Monster, 7, 1, false},
                      BareHandCase{"heartOnTwoLayers", true, Monster, 7, 1, false},
                      BareHandCase{"handOnOneLayer", false, OneLayerMonster, 5, 0, true},
                      BareHandCase{"heartOnOneLayer", true, OneLayerMonster, 5, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- heart -----------------------------------------------------------------------------

struct HealCase {
    const char* name;
    // Row data rather than a fixed card, because a heart already at its maximum could not show how
    // much was healed.
    int heartId;
    int drugId;
    bool byHeart;
    int heartAfter;
    bool drugSpent;
};

// Built on KindWorld and not on KindBodyTest, whose SetUp would already have laid a body with the
// default heart.
class KindHealTest : public KindWorld, public ::testing::WithParamInterface<HealCase> {};

TEST_P(KindHealTest, ADrugHealsTheHeartUpToItsMaximumAndUsesALayer) {
    const HealCase& c = GetParam();
    layBody(c.heartId);
    CardObject* drug = place(SlotName::room3, c.drugId);
    CardObject* heart = at(SlotName::heart);
    // The drug stays in room3 and the heart or the empty hand is dropped on it; the heart is
    // healed either way.
    ASSERT_TRUE(play(c.byHeart ? heart : static_cast<CardObject*>(leftHand()), drug));
    EXPECT_EQ(heart->activeData->cardPoint(), c.heartAfter);
    EXPECT_EQ(drug->isOver, c.drugSpent);
    if (!c.drugSpent) {
        // Two layers less the one just used.
        EXPECT_EQ(drug->activeData->cardLife(), 1);
    }
}

// The fullHeart row shows that a drug is not refused at 10 points: nothing is gained and the drug
// is spent all the same. In twoLayers the heart ends at 9, below its maximum, so that row shows
// the real amount healed and not the cap.
INSTANTIATE_TEST_SUITE_P(Heals, KindHealTest,
                         ::testing::Values(HealCase{"handOnDrug", WeakHeart, Drug, false, 10, true},
                                           HealCase{"heartOnDrug", WeakHeart, Drug, true, 10, true},
                                           HealCase{"fullHeart", Heart, Drug, false, 10, true},
                                           HealCase{"twoLayers", WeakHeart, TwoLayerDrug, true, 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses KindWorld directly, again to lay the weak heart in place of the default one.
TEST_F(KindWorld, AHeldDrugDroppedOnTheHeartHealsIt) {
    layBody(WeakHeart);
    CardObject* drug = place(SlotName::handL, Drug);
    // Placing a card in handL must also equip it; otherwise the drop below would be that of an
    // empty hand.
    ASSERT_EQ(leftHand()->equipCardObject, drug);
    ASSERT_TRUE(play(leftHand(), at(SlotName::heart)));
    EXPECT_EQ(at(SlotName::heart)->activeData->cardPoint(), 10);
    EXPECT_TRUE(drug->isOver);
    EXPECT_EQ(leftHand()->equipCardObject, nullptr);
}

TEST_F(KindBodyTest, TheHeartOnAChestIsStruckThenTheChestOffersItsLoot) {
    CardObject* chest = place(SlotName::room2, Chest);
    ASSERT_TRUE(play(heart(), chest));
    // The chest strikes for 2, so the heart goes from 10 to 8 before the offer is looked at.
    EXPECT_EQ(heart()->activeData->cardPoint(), 8);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].source, chest);
    std::vector<int> ids;
    for (CardData* card : offers[0].cards) ids.push_back(card->id);
    // Sorted so that the order of the offer does not matter. The expected list must then be in
    // ascending id order too.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{TwoLayerDrug, SharpEye}));
    EXPECT_EQ(offers[0].target, nullptr);
    // The chest's own action is over: only the choice holds the table.
    EXPECT_FALSE(chest->state() == S::CardAction);
    // play() returned although the choice is still open, so the table can be looked at in between.
    // It takes no new player action until the choice is closed.
    EXPECT_FALSE(table->canAddPlayerObjectResult());
    closeChoices();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(chest->isOver);
    EXPECT_TRUE(table->canAddPlayerObjectResult());
    // The strike, the offer and the choice together are one player action.
    EXPECT_EQ(countedActions, 1);
}

TEST_F(KindBodyTest, AnEmptyHandOnAChestIsStruckTheSameWay) {
    CardObject* chest = place(SlotName::room2, PlainChest);
    ASSERT_TRUE(play(leftHand(), chest));
    // The hand pays nothing itself; the chest's 3 goes to the heart.
    EXPECT_EQ(heart()->activeData->cardPoint(), 7);
    EXPECT_FALSE(chest->isOver);
    // A layer is left, so the chest stays on the table and no loot is offered yet.
    EXPECT_EQ(chest->activeData->cardLife(), 1);
    EXPECT_TRUE(offers.empty());
}

TEST_F(KindBodyTest, TheHeartGlowsWhileAStrangerWaitsInARoom) {
    auto* player = dynamic_cast<PlayerCardObject*>(heart());
    ASSERT_NE(player, nullptr);
    // Checked first, so that the glow seen later can only come from the stranger.
    EXPECT_FALSE(player->isRecommendActive());
    CardObject* npc = place(SlotName::room3, SilentNpc);
    EXPECT_TRUE(player->isRecommendActive());
    // Taken off through the table and without a settle, so the glow has to go out at once.
    table->removeCardObject(npc, false, CardDeathType::Normal);
    EXPECT_FALSE(player->isRecommendActive());
}

TEST_F(KindBodyTest, LosingTheHeartLosesTheBattleButATransformDoesNot) {
    // Puts a copy of the card data in the heart's slot. The old heart leaves this way too, yet the
    // battle must go on.
    table->changeCardObject(SlotName::heart, table->copyCardData(*QuillFrameWork::MainData::Instance().findCardData(Heart)), 0);
    EXPECT_EQ(screen->battleResult, BattleResult::None);
    // heart() now returns the card that was just put in, so the loss is tested on a replaced
    // heart.
    table->removeCardObject(heart(), true, CardDeathType::Normal);
    EXPECT_EQ(screen->battleResult, BattleResult::Fail);
    EXPECT_EQ(at(SlotName::heart), nullptr);
}

TEST_F(KindBodyTest, TheHeartSendsItsHealthToTheScreenEffect) {
    std::vector<int> values;
    QuillFrameWork::MessageEvent listener(this, "hp", [&values](QuillFrameWork::Message& message) {
        // Other effects travel by the same message type, so only those marked HP are collected.
        if (message["PostProcessType"].toInt(-1) == static_cast<int>(PostProcessType::HP))
            values.push_back(message["Value"].toInt());
    });
    auto& center = QuillFrameWork::MessageCenter::Instance();
    center.AddListener(QuillFrameWork::MessageType::PostProcessEvent, listener);
    CardObject* monster = place(SlotName::room1, Monster);
    ASSERT_TRUE(play(heart(), monster));
    center.RemoveListener(QuillFrameWork::MessageType::PostProcessEvent, listener);
    // Must come before values.back(), which is undefined on an empty vector.
    ASSERT_FALSE(values.empty());
    // Only the last value matters, as several may be sent on the way: 10 less the monster's 3.
    EXPECT_EQ(values.back(), 7);
}

// --- mouth -------------------------------------------------------------------------------

TEST_F(KindBodyTest, TheMouthEatsWhatLiesInARoomOrInAHand) {
    CardObject* weapon = place(SlotName::room2, Weapon);
    ASSERT_TRUE(play(mouth(), weapon));
    EXPECT_TRUE(weapon->isOver);
    EXPECT_EQ(at(SlotName::room2), nullptr);
    EXPECT_EQ(countedActions, 1);

    CardObject* drug = holdInLeftHand(Drug);
    // The target is the hand, but the mouth eats what it holds: the drug is over and the hand
    // remains.
    ASSERT_TRUE(play(mouth(), leftHand()));
    EXPECT_TRUE(drug->isOver);
    EXPECT_EQ(leftHand()->equipCardObject, nullptr);
    EXPECT_FALSE(leftHand()->isOver);
    EXPECT_EQ(countedActions, 2);
}

TEST_F(KindBodyTest, TheMouthOnAnEmptyHandDoesNothing) {
    // With nothing held the drop has no meaning, so no work may be queued. The count is read after
    // settling to catch an action that would end late.
    drag(mouth(), leftHand());
    EXPECT_TRUE(table->actQueueObjectList.empty());
    ASSERT_TRUE(settle());
    EXPECT_EQ(countedActions, 0);
}

// --- eyes and mouth replaced -------------------------------------------------------------

TEST_F(KindBodyTest, AHeldEyeOnEitherEyeReplacesBoth) {
    CardObject* sharp = holdInLeftHand(SharpEye);
    // Both old eyes are fetched before the drop, since afterwards the slots return the new ones.
    CardObject* oldLeft = at(SlotName::eyeL);
    CardObject* oldRight = at(SlotName::eyeR);
    // Dropped on the right eye only; the left one must change with it.
    ASSERT_TRUE(play(leftHand(), oldRight));
    EXPECT_TRUE(oldLeft->isOver);
    EXPECT_TRUE(oldRight->isOver);
    ASSERT_NE(at(SlotName::eyeL), nullptr);
    ASSERT_NE(at(SlotName::eyeR), nullptr);
    EXPECT_EQ(at(SlotName::eyeL)->cardData->id, SharpEye);
    EXPECT_EQ(at(SlotName::eyeR)->cardData->id, SharpEye);
    EXPECT_EQ(at(SlotName::eyeL)->birthType, CardBirthType::Transform);
    // The held card is used up by the change, and the hand is free again.
    EXPECT_TRUE(sharp->isOver);
    EXPECT_EQ(leftHand()->equipCardObject, nullptr);
}

TEST_F(KindBodyTest, AHeldMouthOnTheMouthReplacesIt) {
    CardObject* fang = holdInLeftHand(FangMouth);
    ASSERT_TRUE(play(leftHand(), mouth()));
    // Looked up anew, so this is the mouth now in the slot and not the one dropped on.
    EXPECT_EQ(mouth()->cardData->id, FangMouth);
    EXPECT_TRUE(fang->isOver);
}

TEST_F(KindBodyTest, WhenTheLeftEyeLeavesBothEyesAreRefilled) {
    CardObject* oldLeft = at(SlotName::eyeL);
    CardObject* oldRight = at(SlotName::eyeR);
    // Changes the left slot directly, with no held card, to show what the pair does by itself.
    table->changeCardObject(SlotName::eyeL, table->copyCardData(*QuillFrameWork::MainData::Instance().findCardData(SharpEye)), 0);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(oldLeft->isOver);
    EXPECT_TRUE(oldRight->isOver);
    ASSERT_NE(at(SlotName::eyeR), nullptr);
    // The right slot gets an ordinary Eye, not a second SharpEye, and the left one keeps the card
    // just put there. This differs from dropping a held eye, where both become SharpEye.
    EXPECT_EQ(at(SlotName::eyeR)->cardData->id, Eye);
    EXPECT_EQ(at(SlotName::eyeL)->cardData->id, SharpEye);
}

// --- skills and missing actions ------------------------------------------------------------

TEST_F(KindBodyTest, ASkillClaimsTheDropAndTheActionStillCounts) {
    FixtureSkill* skill = giveSkill(heart());
    ASSERT_NE(skill, nullptr);
    CardObject* monster = place(SlotName::room1, Monster);
    // Without the skill this drop would read as BeAtked.
    EXPECT_EQ(heart()->getCardEventType(monster), CardEventType::SkillEvent);
    ASSERT_TRUE(play(heart(), monster));
    EXPECT_EQ(skill->triggers, 1);
    EXPECT_EQ(skill->lastTarget, monster);
    // At least one, because how often a drop is previewed is not fixed; the trigger above must
    // happen exactly once.
    EXPECT_GE(skill->previews, 1);
    // The skill took the drop: the monster did not strike.
    EXPECT_EQ(heart()->activeData->cardPoint(), 10);
    EXPECT_EQ(countedActions, 1);
}

TEST_F(KindBodyTest, AnEventWithoutAnActionIsLoggedAndTheTableMovesOn) {
    FixtureSkill* skill = giveSkill(heart());
    // The heart has no action for this event on a monster, so the drop is accepted with nothing to
    // carry it out.
    skill->answer = CardEventType::Destory;
    CardObject* monster = place(SlotName::room1, Monster);
    // Has to exist before the play, or the message would be missed.
    QuillFrameWork::LogCapture capture;
    ASSERT_TRUE(play(heart(), monster));
    // The text must match the logged line to the letter, its odd spellings and spaces included,
    // and appear just once.
    EXPECT_EQ(capture.count("没有行动，EventType：Destory   TargetObjType:Monster   OwbObjType:Player"), 1);
    EXPECT_EQ(countedActions, 1);
    // The missing action must not leave the table locked.
    EXPECT_TRUE(table->canAddPlayerObjectResult());
}

} // namespace
} // namespace KindTest
