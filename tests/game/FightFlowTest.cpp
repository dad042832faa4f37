// The battle screen walking a level's desk events: each event's state, how
// and when it moves on, and the table's look (background, rows, tilt).
#include "support/FightTestWorld.h"

#include <array>

#include "battle/CardSlotObject.h"
#include "battle/MainCardProto.h"
#include "battle_screen/BattleViewPools.h"
#include "card_view/CardProto.h"
#include "presentation/CacheManager.h"
#include "data/DataUtils.h"
#include "data/MainData.h"
#include "core/Debuger.h"
#include "battle/TableSlots.h"
#include "host/Button.h"
#include "host/Host.h"
#include "host/PointerEventData.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "host/VideoPlayer.h"
#include "host/null/NullBackend.h"
#include "battle_screen/PopupUI_ChoiceCard.h"
#include "ui/UIManager.h"

#include <cmath>

namespace FlowTest {
namespace {

using QuillFrameWork::EnumUIType;
using QuillFrameWork::LogCapture;
using F = FightUIState;

class FightFlowTest : public FightTestWorld {
protected:
    // Level 1 is the body and then these events.
    void play(std::vector<Desk> desks, int heart = 1, int level = 1) {
        // The level table is put in place before the session starts. The body events take orders 1
        // to 3, so the first event a test passes runs as order 4.
        levels({{level, withBody(std::move(desks), heart)}});
        start();
        ASSERT_TRUE(session().enterLevel(level));
    }
    // Frames of game time until the flow reaches an order (-1: not within max).
    int framesToOrder(int wanted, int maxFrames = 3600) {
        // Compares with >= because events that move on at once can take the flow past the wanted
        // order within one frame.
        return runUntil([&] { return order() >= wanted; }, maxFrames);
    }
    // The labels are children named Text1, Text2 and so on. A missing one reads as an empty text,
    // so a comparison fails without following a null pointer.
    std::string warningText(int i) {
        auto* label = fight()->warningTextTr->find("Text" + std::to_string(i));
        return label ? label->getComponent<QuillHost::Text>()->text() : "";
    }
};

TEST_F(FightFlowTest, TheBodyIsDealtWithinTwoFramesAndTheFlowWaitsInDeal) {
    play({{"Deal", 1, 0, 0, "101"}});
    EXPECT_LE(runUntil([&] { return order() == 4 && state() == F::Deal; }, 2), 2);
    // Two seconds is far more than dealing needs, so an order still at 4 shows that the deal
    // itself is holding the flow.
    session().step(120);
    EXPECT_EQ(order(), 4) << "a deal waits for its pool to be used up";
    EXPECT_EQ(idAt(SlotName::room2), 101);
    EXPECT_NE(at(SlotName::heart), nullptr);
}

TEST_F(FightFlowTest, TheBattleOpensWithItsViewsMadeAndItsDealsTakeThemFromThePools) {
    using QuillFrameWork::CacheManager;
    play({{"Deal", 1, 0, 0, "101"}});
    session().step(120);
    ASSERT_NE(at(SlotName::heart), nullptr);
    ASSERT_NE(at(SlotName::room2), nullptr);
    // Every view on the table came out of the reserve: none was made in play.
    const CacheManager& pools = CacheManager::Instance();
    // A pool without a reserve counts as 0. The sum for card views would then fail, since at least
    // two of them are on the table.
    auto reserveOf = [](int index) {
        for (const auto& r : BattleViewPools::kReserves)
            if (r.poolIndex == index) return r.count;
        return 0;
    };
    auto views = fight()->owner().getComponentsInChildren<MainCardProto>(false).size();
    auto faces = fight()->owner().getComponentsInChildren<CardProto>(false).size();
    EXPECT_GE(views, 2u);
    // What is left in the pool plus what lies on the table must equal the reserve. A view made
    // during play would push the sum above it.
    EXPECT_EQ(pools.pooledCount(CacheManager::MainCardProtoIndex) + static_cast<int>(views),
              reserveOf(CacheManager::MainCardProtoIndex));
    EXPECT_EQ(pools.pooledCount(CacheManager::CardProtoIndex) + static_cast<int>(faces),
              reserveOf(CacheManager::CardProtoIndex));
}

TEST_F(FightFlowTest, ASessionThatMakesNoViewsAheadMakesEachOnFirstNeedAndTheNextSessionWarmsAgain) {
    using QuillFrameWork::CacheManager;
    levels({{1, withBody({{"Deal", 1, 0, 0, "101"}})}});
    GameSession::Options options = optionsFor(QuillFrameWork::LanguageType::EN);
    // Turns off the making of views ahead of the battle. Cards must still get their views when
    // they are dealt, while the pools themselves hold nothing.
    options.viewsMadeAhead = false;
    start(options);
    ASSERT_TRUE(session().enterLevel(1));
    session().step(120);
    ASSERT_NE(at(SlotName::heart), nullptr);
    ASSERT_NE(at(SlotName::room2), nullptr);
    EXPECT_NE(at(SlotName::room2)->mainCardProto, nullptr) << "a dealt card still gets its view";
    const CacheManager& pools = CacheManager::Instance();
    EXPECT_EQ(pools.pooledCount(CacheManager::MainCardProtoIndex), 0) << "no reserve of card views";
    EXPECT_EQ(pools.pooledCount(CacheManager::SkillProtoIndex), 0);

    // A second session with the plain options must fill the pools again, so the choice made above
    // may not outlast its own session.
    start(optionsFor(QuillFrameWork::LanguageType::EN));
    ASSERT_TRUE(session().enterLevel(1));
    EXPECT_GT(CacheManager::Instance().pooledCount(CacheManager::SkillProtoIndex), 0) << "the game's default is back";
}

TEST_F(FightFlowTest, TheTurnToTheBattleMakesItsViewsAFewAFrame) {
    using QuillFrameWork::CacheManager;
    levels({{1, withBody({{"Deal", 1, 0, 0, "101"}})}});
    start();
    const CacheManager& pools = CacheManager::Instance();
    // Adds up the pools that have a reserve, because the limit per frame applies to them together
    // and not to one pool at a time.
    auto pooled = [&] {
        int n = 0;
        for (const auto& r : BattleViewPools::kReserves) n += pools.pooledCount(r.poolIndex);
        return n;
    };
    int before = pooled();
    // Called directly so that the loop can step the frames one at a time and look at the pools in
    // between.
    session().gameStart()->tryEnterBattle(1, false);
    for (int frame = 1; frame <= 5 && !fight(); ++frame) {
        session().step();
        // The limit grows with the frames: after frame 3 at most three times kMadePerFrame views
        // may have been added. The loop ends as soon as the battle screen exists.
        EXPECT_LE(pooled() - before, frame * BattleViewPools::kMadePerFrame);
    }
    EXPECT_GT(pooled(), before);
}

TEST_F(FightFlowTest, TheFaceAnimationHoldsTheFlowSevenSeconds) {
    // Without the body events the face is order 1, so reaching order 2 measures how long it holds
    // the flow. Seven seconds are 420 frames, give or take three.
    levels({{1, {{"DealDefaultFace"}, {"Deal", 1, 0, 0, "101"}}}});
    start();
    ASSERT_TRUE(session().enterLevel(1));
    EXPECT_EQ(state(), F::DealDefaultFace);
    EXPECT_EQ(idAt(SlotName::eyeL), 5001);
    EXPECT_EQ(idAt(SlotName::eyeR), 5001);
    EXPECT_EQ(idAt(SlotName::mouth), 6001);
    int frames = framesToOrder(2, 600);
    EXPECT_NEAR(frames / 60.0, 7.0, 0.05);
}

TEST_F(FightFlowTest, TheFaceTakesTheEventsEyeAndMouth) {
    // The mouth comes first among the event's numbers and the eye second. The one eye record fills
    // both eye slots.
    levels({{1, {{"DealDefaultFace", 6002, 5002, 1}, {"Deal", 1, 0, 0, "101"}}}});
    start();
    ASSERT_TRUE(session().enterLevel(1));
    EXPECT_EQ(idAt(SlotName::eyeL), 5002);
    EXPECT_EQ(idAt(SlotName::eyeR), 5002);
    EXPECT_EQ(idAt(SlotName::mouth), 6002);
}

// The name matches no event, yet the card list is still used: card 101 lands in room2 just as it
// would from a deal.
TEST_F(FightFlowTest, AnUnknownEventIsPlayedAsADeal) {
    play({{"NoSuchEvent", 0, 0, 0, "101"}});
    ASSERT_TRUE(settle());
    EXPECT_EQ(state(), F::Deal);
    EXPECT_EQ(idAt(SlotName::room2), 101);
}

TEST_F(FightFlowTest, TheBlackMaskTextWaitsForAClickAndItsHideMovesOnAtOnce) {
    play({{"BlackMaskText", 5001, 5002}, {"BlackMaskHide"}, {"Deal", 1, 0, 0, "101"}});
    ASSERT_TRUE(settle());
    EXPECT_TRUE(fight()->isBlackMaskWaitingClick());
    EXPECT_TRUE(fight()->isBlackMaskShown());
    session().step(60);
    EXPECT_EQ(order(), 4) << "nothing but a click moves the mask on";
    ASSERT_TRUE(session().clickBlackMask());
    // The mask text is order 4 and the hide order 5. The hide does not wait for its own fade, so a
    // single click takes the flow straight to the deal at 6.
    EXPECT_EQ(order(), 6) << "the hide moves on at once";
    EXPECT_TRUE(fight()->isBlackMaskShown()) << "while it fades";
    int frames = runUntil([&] { return !fight()->isBlackMaskShown(); }, 600);
    // The fade runs on the fixed step of 0.02 s, so 90 steps take 1.8 s, which is 108 frames here.
    EXPECT_NEAR(frames / 60.0, 90 * 0.02, 0.05) << "90 fixed steps";
    // Once the mask is gone the click finds nothing to press and reports false.
    EXPECT_FALSE(session().clickBlackMask());
}

TEST_F(FightFlowTest, TheBlackMaskShowMovesOnWhenItsFadeEnds) {
    play({{"BlackMaskShow"}, {"Deal", 1, 0, 0, "101"}});
    EXPECT_EQ(order(), 4);
    // The show, unlike the hide, holds the flow for its whole fade of 1.8 s, so the order stays at
    // 4 until then.
    int frames = framesToOrder(5, 600);
    EXPECT_NEAR(frames / 60.0, 90 * 0.02, 0.05);
    EXPECT_TRUE(fight()->isBlackMaskShown()) << "the mask stays until a hide";
}

// No line exists for dialogue 99. The flow must pass it right away, since there is no line whose
// end or click could move it on.
TEST_F(FightFlowTest, ADialogueWithoutLinesMovesOnAtOnce) {
    play({{"Talk", 99}, {"Deal", 1, 0, 0, "101"}});
    EXPECT_EQ(order(), 5);
    EXPECT_FALSE(fight()->isInTalking);
}

TEST_F(FightFlowTest, TheWarningShowsItsTextsMovesOnAndGoesWithItsCard) {
    play({{"WarningText", 4003, 4004, 101}, {"Deal", 1, 0, 0, "101"}});
    ASSERT_TRUE(settle());
    EXPECT_EQ(order(), 5) << "the warning moves on at once";
    EXPECT_TRUE(fight()->warningText->activeSelf());
    EXPECT_EQ(warningText(1), "Careful");
    EXPECT_EQ(warningText(2), "Run");
    // The fifth label repeats the first text, so both have to be filled from the same number.
    EXPECT_EQ(warningText(5), "Careful");
    EXPECT_EQ(fight()->warningTargetCardID, 101);
    ASSERT_EQ(idAt(SlotName::room2), 101);
    // Using the empty hand on the monster takes the last card of record 101 off the table, which
    // is the condition for the warning to go.
    ASSERT_TRUE(session().drag(SlotName::handL_empty, SlotName::room2));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(fight()->warningText->activeSelf()) << "no card of record 101 is left";
    EXPECT_EQ(fight()->warningTargetCardID, 0);
}

TEST_F(FightFlowTest, ACardsTooltipGoesWithTheCardFromUnderThePointer) {
    // Two monsters, so that one is still on the table after the other is destroyed.
    play({{"Deal", 1, 0, 0, "101|101"}});
    ASSERT_TRUE(settle());
    CardObject* monster = at(SlotName::room2);
    ASSERT_NE(monster, nullptr);
    QuillHost::PointerEventData pointer;
    monster->CardProtoOnPointerEnter(pointer);
    ASSERT_TRUE(fight()->cardInfoTr->activeSelf());
    // Destroys the card without a pointer leave, so the tooltip has to be closed by the card's
    // removal and not by the pointer.
    session().table()->destroyAction(monster);
    EXPECT_FALSE(fight()->cardInfoTr->activeSelf()) << "no tooltip of a card that is gone";
}

TEST_F(FightFlowTest, ACardsTooltipLiesWholeOnTheScreenAndOffThePauseButtonWhereverItsPlaceIs) {
    play({{"Deal", 1, 0, 0, "101|101"}});
    ASSERT_TRUE(settle());
    CardObject* monster = at(SlotName::room2);
    ASSERT_NE(monster, nullptr);
    ASSERT_NE(fight()->menuBtn, nullptr);
    QuillHost::SceneObject* tip = fight()->cardInfoTr;
    // Climbs to the topmost ancestor that still has a rect transform. Its corners serve as the
    // edges of the screen.
    QuillHost::SceneObject* canvas = tip;
    while (canvas->parent() && canvas->parent()->rectTransform()) canvas = canvas->parent();
    auto bounds = [](QuillHost::SceneObject* o) {
        // Starts from reversed extremes so that the first corner replaces all four values. The
        // result is left, bottom, right, top.
        float b[4] = {1e9f, 1e9f, -1e9f, -1e9f};
        for (const QuillHost::Vector3& c : o->rectTransform()->worldCorners()) {
            b[0] = std::min(b[0], c.x), b[1] = std::min(b[1], c.y);
            b[2] = std::max(b[2], c.x), b[3] = std::max(b[3], c.y);
        }
        return std::array<float, 4>{b[0], b[1], b[2], b[3]};
    };
    const auto screen = bounds(canvas);
    const float m = FightUI::kTipMargin;
    // Its place in the template pushed past each edge in turn.
    const QuillHost::Vector2 places[] = {{2000.f, 0.f}, {-2000.f, 0.f}, {0.f, 900.f}, {0.f, -900.f}, {630.f, 350.f}};
    QuillHost::PointerEventData pointer;
    for (QuillHost::Vector2 place : places) {
        // Set before the pointer enters, because the tooltip is brought back onto the screen when
        // it is shown. The last place is off centre in both directions at once.
        tip->rectTransform()->setAnchoredPosition(place);
        monster->CardProtoOnPointerEnter(pointer);
        ASSERT_TRUE(tip->activeSelf());
        const auto panel = bounds(tip);
        // The half unit allows for rounding in the corner positions; the margin itself must be
        // kept on all four sides.
        EXPECT_GE(panel[0], screen[0] + m - 0.5f) << place.x << "," << place.y;
        EXPECT_GE(panel[1], screen[1] + m - 0.5f) << place.x << "," << place.y;
        EXPECT_LE(panel[2], screen[2] - m + 0.5f) << place.x << "," << place.y;
        EXPECT_LE(panel[3], screen[3] - m + 0.5f) << place.x << "," << place.y;
        const auto menu = bounds(&fight()->menuBtn->owner());
        // Two rectangles overlap when their spans cross in x and in y. The comparisons are strict,
        // so edges that merely touch do not count.
        const bool coversMenu = panel[0] < menu[2] && menu[0] < panel[2] && panel[1] < menu[3] && menu[1] < panel[3];
        EXPECT_FALSE(coversMenu) << "the pause button stays free: " << place.x << "," << place.y;
        // Leaves the card so that the next place starts with a fresh enter.
        monster->CardProtoOnPointerLeave(pointer);
    }
}

TEST_F(FightFlowTest, TheTableBackgroundFollowsTheEvents) {
    struct Case {
        // One table event is made for each name, in this order. "0" keeps the background that is
        // there, "-1" takes it away, and an unknown name takes it away and logs an error.
        std::vector<std::string> names;
        std::string shown; // "" for none
        bool logsBadName;
    };
    const Case cases[] = {
        {{"desk_rain"}, "desk_rain", false},
        {{"desk_rain", "0"}, "desk_rain", false},
        {{"desk_rain", "desk_forest"}, "desk_forest", false},
        {{"desk_rain", "-1"}, "", false},
        {{"desk_rain", "no_such_desk"}, "", true},
    };
    for (const Case& c : cases) {
        std::vector<Desk> desks;
        for (const std::string& name : c.names) desks.push_back({"TableType", 0, 0, 0, "0", 0, name});
        desks.push_back({"Deal", 1, 0, 0, "101"});
        // Opened before the level is played, since the table events run while it is being entered.
        LogCapture log;
        play(desks);
        SCOPED_TRACE(c.names.back());
        // The body ends at order 3, so with one name the deal is order 4 + 1 = 5, and with two it
        // is 6.
        EXPECT_EQ(order(), 4 + static_cast<int>(c.names.size())) << "a table change moves on at once";
        session().step(2);
        if (c.shown.empty()) {
            EXPECT_EQ(fight()->tableBackObject, nullptr);
        } else {
            ASSERT_NE(fight()->tableBackObject, nullptr);
            EXPECT_EQ(fight()->tableBackObject->name(), c.shown);
        }
        EXPECT_EQ(log.contains("背景名字错误"), c.logsBadName);
    }
}

TEST_F(FightFlowTest, AnEndingOfZeroMovesOnAtOnceAndAnEndingVideoWhenItEnds) {
    play({{"EndGameVedio"}, {"Deal", 1, 0, 0, "101"}});
    // No skill has chosen an ending here, so the event has no video to wait for and is passed at
    // once.
    EXPECT_EQ(order(), 5);

    LogCapture log;
    // The face holds the flow 7 s: time for a skill to choose the ending.
    levels({{1, {{"DealDefaultFace"}, {"DealDefaultHeart", 1}, {"EndGameVedio"}}}});
    start();
    ASSERT_TRUE(session().enterLevel(1));
    // Has to be set while the face animation still holds the flow, because the ending event at
    // order 3 reads it when its turn comes.
    fight()->endGameCardSkillValue = 4013;
    ASSERT_GE(runUntil([&] { return order() == 3; }, 600), 0);
    EXPECT_TRUE(log.contains("开始播结局动画"));
    EXPECT_TRUE(fight()->endGameVideo4013->owner().activeSelf());
    // The limit is 30 s of game time. The wait is compared with the clip's own length, so another
    // clip does not need another number here.
    int frames = runUntil([&] { return session().battleResult() != BattleResult::None; }, 60 * 30);
    auto clip = session().host().assets().video("Video/EndGame4013");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(frames / 60.0, clip->length, 0.2) << "the clip's length";
    EXPECT_TRUE(log.contains("视频播放完毕"));
    EXPECT_EQ(session().battleResult(), BattleResult::Success);
}

TEST_F(FightFlowTest, TheEyeOrMouthChoiceMovesOnWhenTheWindowCloses) {
    // Button 2 takes the offered eye and button 1 refuses it. Both must close the window and move
    // the flow on, and the level is played anew for each.
    for (int button : {2, 1}) {
        play({{"DealEyeOrMouth", 5002}, {"Deal", 1, 0, 0, "101"}});
        // The window takes some frames to open, and a choice is made once it is ready. The flow
        // stays at order 4 meanwhile.
        ASSERT_GE(runUntil([&] { return session().isWindowReady(EnumUIType::PopupUI_ChoiceCard); }, 120), 0);
        EXPECT_EQ(order(), 4);
        auto* window = QuillFrameWork::UIManager::Instance()
                           .getUIObject(EnumUIType::PopupUI_ChoiceCard)
                           ->getComponent<QuillFrameWork::PopupUI_ChoiceCard>();
        ASSERT_EQ(window->cardDataList.size(), 1u);
        EXPECT_EQ(window->cardDataList[0].id, 5002);
        ASSERT_TRUE(session().chooseCard(button));
        ASSERT_GE(framesToOrder(5, 600), 0) << "button " << button;
        ASSERT_TRUE(settle());
        EXPECT_EQ(idAt(SlotName::eyeL), button == 2 ? 5002 : 5001);
        EXPECT_EQ(idAt(SlotName::eyeR), button == 2 ? 5002 : 5001);
    }
}

TEST_F(FightFlowTest, ResettingTheBodyDropsHeldCardsAndRestoresTheHeart) {
    play({{"Deal", 1, 0, 0, "201"}, {"ResetDestState"}, {"Deal", 1, 0, 0, "101"}});
    ASSERT_TRUE(settle());
    ASSERT_EQ(idAt(SlotName::room2), 201);
    // The heart is lowered from its full 10 so that the reset has something to restore.
    at(SlotName::heart)->activeData->setPoint(5);
    ASSERT_TRUE(session().drag(SlotName::handL_empty, SlotName::room2));
    ASSERT_TRUE(settle());
    // The deal at 4 ends when its card is picked up, the reset at 5 passes without waiting, and
    // the flow stands in the deal at 6.
    EXPECT_EQ(order(), 6) << "picked up, the rooms empty, the reset passed";
    EXPECT_EQ(at(SlotName::handL), nullptr);
    EXPECT_EQ(at(SlotName::heart)->activeData->cardPoint(), 10);
    EXPECT_EQ(idAt(SlotName::eyeL), 5001);
    EXPECT_EQ(idAt(SlotName::mouth), 6001);
    // The held card 201 is gone from the left hand and the empty-hand card 21 is back in its slot.
    EXPECT_EQ(idAt(SlotName::handL_empty), 21);
}

TEST_F(FightFlowTest, TheBossEntryHoldsTheFlowOneAndAHalfSeconds) {
    play({{"InitBoss", 1, 1}, {"Deal", 1, 0, 0, "101"}});
    EXPECT_EQ(state(), F::InitBoss);
    // The boss class comes with the skills; once it is there the boss stands.
    const auto* boss = QuillFrameWork::DataUtils::Instance().getTypeByName("BossCardObject");
    if (boss && boss->make) {
        EXPECT_EQ(idAt(SlotName::boss), 1001);
    }
    int frames = framesToOrder(5, 600);
    // 1.5 s are 90 frames. The wait belongs to the event, so it is measured whether or not a boss
    // could be made above.
    EXPECT_NEAR(frames / 60.0, 1.5, 0.05);
}

TEST_F(FightFlowTest, AMissingBossGroupMovesOnTheNextFrame) {
    play({{"InitBoss", 77, 1}, {"Deal", 1, 0, 0, "101"}});
    EXPECT_EQ(at(SlotName::boss), nullptr);
    EXPECT_LE(framesToOrder(5, 10), 1);
}

TEST_F(FightFlowTest, ADealBossEventDealsInTheBossPhase) {
    play({{"DealBoss", 2, 1}});
    // The boss phase counts as a deal, but not as a normal one. Code that asks for a deal in
    // general must get true in both phases.
    EXPECT_TRUE(fight()->isInDealState());
    EXPECT_TRUE(fight()->isInDealBossState());
    EXPECT_FALSE(fight()->isInNormalDealState());
}

TEST_F(FightFlowTest, AfterTheLastEventTheLevelIsWonAndOnlyLevelsBelowAHundredUnlockTheNext) {
    struct Case {
        int level;
        int savedLevelAfter;
    };
    // Level 102 is won first and must leave the saved level at 1. Level 1 then raises it to 2.
    for (Case c : {Case{102, 1}, Case{1, 2}}) {
        levels({{c.level, withBody({})}});
        start();
        ASSERT_TRUE(session().enterLevel(c.level));
        // Nothing follows the body events, so running out of events is what wins the level.
        ASSERT_GE(runUntil([&] { return session().battleResult() == BattleResult::Success; }, 10), 0);
        ASSERT_GE(runUntil([&] { return session().isWindowReady(QuillFrameWork::EnumUIType::PopupUI); }, 120), 0);
        EXPECT_EQ(QuillFrameWork::MainData::Instance().configData.save_level, c.savedLevelAfter) << c.level;
        // The button that leads back to the start screen is the second one after level 1 and the
        // first one after level 102.
        ASSERT_TRUE(session().answerPopup(c.level == 1 ? 2 : 1)) << "back to the start screen";
        ASSERT_GE(runUntil([&] { return session().flowState() == GameStartStatus::Education; }, 60), 0);
        // Looked at again after the way back, because returning to the start screen must not
        // change the saved level a second time.
        EXPECT_EQ(QuillFrameWork::MainData::Instance().configData.save_level, c.savedLevelAfter) << c.level;
    }
}

TEST_F(FightFlowTest, TwoCardsInARowOfThreeSpreadOverItAndTheEmptyPlaceIsParked) {
    play({{"Deal", 1, 0, 0, "101|101|101"}, {"Deal", 1, 0, 0, "101"}});
    ASSERT_TRUE(settle());
    ASSERT_EQ(idAt(SlotName::room2), 101);
    ASSERT_EQ(idAt(SlotName::room3), 101);
    ASSERT_TRUE(session().drag(SlotName::handL_empty, SlotName::room2));
    ASSERT_TRUE(settle());
    auto x = [&](SlotName slot) { return fight()->getSlotObject(slot)->tr->localPosition().x; };
    // The two cards left lie 150 to either side of 300, the middle of the row. The emptied place
    // is moved out to 1200, away from both.
    EXPECT_FLOAT_EQ(x(SlotName::room1), 150.f);
    EXPECT_FLOAT_EQ(x(SlotName::room3), 450.f);
    EXPECT_FLOAT_EQ(x(SlotName::room2), 1200.f);
    EXPECT_FLOAT_EQ(x(SlotName::room21), 0.f + 300.f) << "the empty waiting row stays";
}

TEST_F(FightFlowTest, DraggingACardTiltsTheTableFlatAndReleasingTiltsItBack) {
    play({{"Deal", 1, 0, 0, "101"}});
    ASSERT_TRUE(settle());
    QuillHost::SceneObject* mainPart = fight()->mainPart;
    ASSERT_NE(mainPart, nullptr);
    // Half a second lets the tilt come to rest before it is measured.
    session().step(30);
    EXPECT_NEAR(mainPart->localEulerAngles().x, 12.f, 1e-2f);
    auto& pointer = session().backend();
    QuillHost::Vector2 hand = session().screenPointOf(SlotName::handL_empty);
    // Moving, pressing and moving again are given a frame apiece, so that the screen sees them as
    // separate inputs and starts a drag.
    pointer.movePointer(hand);
    session().step();
    pointer.pressMouse();
    session().step();
    pointer.movePointer({hand.x + 40.f, hand.y + 60.f});
    session().step(30);
    // While a card is held the table lies flatter, at 5 degrees instead of 12, and is 5 percent
    // larger. Letting go must bring back both values.
    EXPECT_NEAR(mainPart->localEulerAngles().x, 5.f, 1e-2f);
    EXPECT_NEAR(mainPart->localScale().x, 1.05f, 1e-4f);
    EXPECT_NEAR(mainPart->localScale().y, 1.05f, 1e-4f);
    pointer.movePointer({hand.x + 40.f, hand.y - 20.f});
    session().step();
    pointer.releaseMouse();
    session().step(30);
    EXPECT_NEAR(mainPart->localEulerAngles().x, 12.f, 1e-2f);
    EXPECT_NEAR(mainPart->localScale().x, 1.f, 1e-4f);
}

} // namespace
} // namespace FlowTest
