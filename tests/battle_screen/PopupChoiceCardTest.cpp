// The card choice in a running headless battle: a beaten card's loot offered
// through the battle screen, the chosen card taking the source's place only
// once the source has ended, and the table's pause and queue released
// however the window goes.
#include "support/SceneDump.h"
#include "support/UITestWorld.h"

#include "battle_screen/BattleScreenRegistration.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"
#include "battle/QueueActionObject.h"
#include "battle/TableSlots.h"
#include "battle_screen/CardDisplayObject.h"
#include "battle/CardViewComponents.h"
#include "battle_screen/FightUI.h"
#include "data/LootData.h"
#include "data/TextLib.h"
#include "host/Button.h"
#include "host/Text.h"
#include "ui/PopupUIRegistration.h"
#include "battle_screen/PopupUI_ChoiceCard.h"

#include <functional>
#include <memory>
#include <vector>

namespace QuillTest {
namespace {

using QuillFrameWork::CardData;
using QuillFrameWork::CardType;
using QuillFrameWork::EnumUIType;
using QuillFrameWork::MainData;
using QuillFrameWork::PopupUI_ChoiceCard;
using QuillFrameWork::SlotName;
using QuillFrameWork::TextLib;

// Adds nothing to CardObject, so the tests see only the behaviour shared by all cards.
class PlainCard : public CardObject {};

// Card ids of the good fixture tables.
constexpr int kMonster = 101;
constexpr int kWeapon = 201;
constexpr int kEye = 501;
constexpr int kExtra = 901;
// A group number filled by the test itself, in beatMonsterWithWeaponLoot().
constexpr int kLootGroup = 77;

// Runs a real battle screen and table without a display. Choices reach the window by two routes: a
// beaten monster's loot, or a work item put straight into the table's queue. Either way the window
// opens while its queue item is running, and the tests watch the pause, the queue and the table as
// it closes.
class PopupChoiceCardTest : public UITestWorld {
protected:
    void SetUp() override {
        UITestWorld::SetUp();
        QuillFrameWork::registerPopupWindows();
        registerBattleScreenWindows();
        registerCardViewComponents();
        screen = std::make_unique<FightUI>();
        screen->isStart = true;
        screen->buildSlotObjects();
        // Set from the screen's own table, so it may be used only while screen exists.
        table = &screen->startTable();
        // Ignores the class name it is given, so every card on the table is a PlainCard whatever
        // its record asks for.
        table->cardFactory = [](const std::string&) -> std::unique_ptr<CardObject> {
            return std::make_unique<PlainCard>();
        };
        PopupUI_ChoiceCard::ConnectTo(*screen);
    }
    void TearDown() override {
        // The battle goes first: a window left open must not reach into it.
        screen.reset();
        UITestWorld::TearDown();
    }

    // Host frame and table frame together, as the battle screen runs them.
    void frames(int n = 1) {
        // Each round is one sixtieth of a second of table time, so frames(60) is one second and
        // frames(25) a little over 0.4 seconds.
        for (int i = 0; i < n; ++i) {
            step();
            table->update(1.f / 60.f);
        }
    }

    // Places a copy of the record, so a test can change the card's data without touching the table
    // row. An unknown id gives null.
    CardObject* addCard(SlotName slot, int id) {
        const CardData* record = MainData::Instance().findCardData(id);
        return record ? table->addCardObject(slot, table->copyCardData(*record), true, CardBirthType::Normal, 0)
                      : nullptr;
    }
    // Has no check for a missing record, unlike addCard(), so the id must exist in the fixture
    // tables.
    CardData* offer(int id) { return table->copyCardData(*MainData::Instance().findCardData(id)); }

    // A monster in room 1 whose only loot is the weapon, beaten: its loot
    // choice is queued and opens the window.
    CardObject* beatMonsterWithWeaponLoot() {
        auto& data = MainData::Instance();
        QuillFrameWork::LootData loot;
        loot.id = 7701;
        loot.groupID = kLootGroup;
        loot.loot_list = {kWeapon};
        // Mark and level are followed to the end: the card that replaces the monster must carry
        // "alternate" and 1.
        loot.mark = std::string(QuillFrameWork::LootData::Alternate);
        loot.level = 1;
        data.lootDatas[loot.id] = loot;
        // The group list holds pointers, so it has to point at the row stored in lootDatas on the
        // line before; the address of the local loot would dangle once this function returns.
        data.lootDataListByID[kLootGroup] = {&data.lootDatas[loot.id]};
        CardObject* monster = addCard(SlotName::room1, kMonster);
        // Changes only the monster's own copy, and must happen before it is beaten, when the group
        // is needed to find the loot.
        monster->cardData->lootGroupID = kLootGroup;
        // One second for the card to settle on the table before it is beaten.
        frames(60);
        // Setting the point to 0 is followed by an explicit check, which is what starts the
        // monster's end. The 25 frames after it give the queued choice time to open its window.
        monster->activeData->setPoint(0);
        monster->checkOverActionByPoint();
        frames(25);
        return monster;
    }

    // Queues a work item whose start opens the window with these offers.
    QueueActionObject* queueChoice(std::vector<CardData*> offers, CardObject* source = nullptr,
                                   CardObject* target = nullptr) {
        // The item lives in the table's arena, so the test keeps a plain pointer and must not
        // delete it or use it after the table is gone.
        QueueActionObject* work = table->arena().make<QueueActionObject>();
        // The window opens when the item starts, not when it is queued. The captures are by value
        // because, with other work ahead of it, the item could start after this function has
        // returned.
        work->onStartAction.add(work, [this, work, offers, source, target] {
            screen->openCardChoice(source, offers, work, target);
        });
        // Counts every end, so a test can tell an item that ended once from one that ended twice
        // or never.
        work->onEndAction.add(work, [this] { ++workEnded; });
        table->addQueueActionObject(work);
        frames(25);
        return work;
    }

    // Looked up afresh on each call and null once the window is gone. Tests compare against this
    // instead of using a pointer they kept from before the close.
    PopupUI_ChoiceCard* window() {
        QuillHost::SceneObject* o = manager().getUIObject(EnumUIType::PopupUI_ChoiceCard);
        return o ? o->getComponent<PopupUI_ChoiceCard>() : nullptr;
    }
    // True if the window's entry is still listed or the resulting scale is not 1. Expecting false
    // therefore demands both: the entry removed and normal speed restored.
    bool paused() const {
        return table->tweenTimeScale.entries().count(PopupUI_ChoiceCard::TimeScaleKey) > 0 ||
               table->currentTweenTimeScale() != 1.f;
    }
    static std::string label(QuillHost::Button* button) {
        return button->owner().find("Text")->getComponent<QuillHost::Text>()->text();
    }

    std::unique_ptr<FightUI> screen;
    TableSlots* table = nullptr;
    // Never reset by queueChoice(); a test that queues more than once sets it back to 0 itself.
    int workEnded = 0;
};

TEST_F(PopupChoiceCardTest, LivingSourceIsReplacedOnlyAfterItHasEnded) {
    CardObject* monster = beatMonsterWithWeaponLoot();
    PopupUI_ChoiceCard* choice = window();
    ASSERT_NE(choice, nullptr) << "the beaten monster offers its loot";
    EXPECT_EQ(choice->sourceObject, monster);
    EXPECT_TRUE(paused());
    EXPECT_FALSE(table->canAddPlayerObjectResult()) << "nothing else happens while the choice is open";

    // Records the state at the moment the card is added. Checked after the frames below, the
    // source would have ended and the window closed in either order, and a wrong order would go
    // unseen.
    struct Added {
        CardObject* card;
        bool sourceEnded;
        bool windowOpen;
    };
    std::vector<Added> added;
    // Captures the local vector by reference, so it has to be removed before the test returns, as
    // the last line does.
    table->onAddCardObject.add(this, [&](CardObject* card) { added.push_back({card, monster->isOver, window() != nullptr}); });

    // btn1 takes nothing, so btn2 is the first offer, here the weapon.
    choice->btn2->press();
    // No frame has run since the press: the monster must still hold its slot, and the new card may
    // come only in the frames that follow.
    EXPECT_TRUE(added.empty()) << "the source has not ended yet";
    EXPECT_EQ(table->getCardObject(SlotName::room1), monster);
    frames(60);

    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].card->cardData->id, kWeapon);
    EXPECT_TRUE(added[0].sourceEnded);
    EXPECT_FALSE(added[0].windowOpen) << "the window closed before the card came";
    EXPECT_EQ(table->getCardObject(SlotName::room1), added[0].card);
    // The new card's birth and the old card's death are both marked Transform, which tells this
    // exchange from an ordinary deal or defeat.
    EXPECT_EQ(added[0].card->birthType, CardBirthType::Transform);
    EXPECT_EQ(added[0].card->tempLootMark, "alternate");
    EXPECT_EQ(added[0].card->tempLootLevel, 1);
    EXPECT_EQ(monster->deathType(), CardDeathType::Transform);
    EXPECT_FALSE(paused());
    EXPECT_TRUE(table->queueActionObjectList.empty());
    EXPECT_TRUE(table->canAddPlayerObjectResult());
    table->onAddCardObject.removeAll(this);
}

// The fixture is passed along so that a case could reach the table or the manager; the present
// cases need at most the window.
struct CloseCase {
    const char* name;
    std::function<void(PopupUI_ChoiceCard&, PopupChoiceCardTest&)> close;
};

// All five ways run one after another on the same table, so a pause or queue item left behind by
// one would also upset the next.
TEST_F(PopupChoiceCardTest, PauseLiftedAndQueueMovesOnHoweverTheWindowCloses) {
    const std::vector<CloseCase> cases{
        {"take the card", [](PopupUI_ChoiceCard& w, PopupChoiceCardTest&) { w.btn2->press(); }},
        {"take none", [](PopupUI_ChoiceCard& w, PopupChoiceCardTest&) { w.btn1->press(); }},
        {"closed by the manager",
         [](PopupUI_ChoiceCard&, PopupChoiceCardTest&) {
             QuillFrameWork::UIManager::Instance().CloseUI(EnumUIType::PopupUI_ChoiceCard);
         }},
        {"all windows closed", [](PopupUI_ChoiceCard&, PopupChoiceCardTest&) { QuillFrameWork::UIManager::Instance().CloseUIAll(); }},
        {"object destroyed", [](PopupUI_ChoiceCard& w, PopupChoiceCardTest&) { w.owner().destroy(); }},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole loop, so the count of the previous case has to be
        // cleared.
        workEnded = 0;
        QueueActionObject* work = queueChoice({offer(kExtra)});
        PopupUI_ChoiceCard* choice = window();
        ASSERT_NE(choice, nullptr);
        EXPECT_TRUE(paused());
        // The item stays in the queue for as long as the window is open, which holds back whatever
        // is queued behind it.
        EXPECT_EQ(table->queueActionObjectList.size(), 1u);
        // May destroy the window, so choice is not used again after this call.
        c.close(*choice, *this);
        frames(3);
        EXPECT_EQ(window(), nullptr);
        EXPECT_FALSE(paused());
        EXPECT_TRUE(work->inOverState());
        // Exactly once: a button that ends the work and a close that ends it again would give 2.
        EXPECT_EQ(workEnded, 1);
        EXPECT_TRUE(table->queueActionObjectList.empty());
    }
}

TEST_F(PopupChoiceCardTest, ConfirmKeyTakesTheFocusedChoiceAndCancelDoesNothing) {
    queueChoice({offer(kExtra)});
    frames(20);
    PopupUI_ChoiceCard* choice = window();
    ASSERT_NE(choice, nullptr);
    press(QuillHost::KeyCode::Escape);
    EXPECT_EQ(window(), choice) << "a choice is required";
    // Puts the focus on button 2, the first offer, so Return must take the card and not the
    // refusal on button 1.
    choice->GetBtns(2);
    press(QuillHost::KeyCode::Return);
    frames(2);
    EXPECT_EQ(window(), nullptr);
    // With no source to replace, the card goes to the slot for its own kind.
    CardObject* kept = table->getCardObject(SlotName::extra);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->cardData->id, kExtra);
}

TEST_F(PopupChoiceCardTest, SeatsShowTheOffersTheirLabelsAndTheComparedCard) {
    CardObject* eye = addCard(SlotName::eyeL, kEye);
    frames(30);
    // Changed after the card is on the table, so a display that copied the record instead of the
    // live data would not be sure to show 2.
    eye->activeData->setDefence(2);
    queueChoice({offer(kWeapon), offer(kExtra)}, nullptr, eye);
    PopupUI_ChoiceCard* choice = window();
    ASSERT_NE(choice, nullptr);

    // Two offers give three focusable buttons: 1 for taking none, 2 and 3 for the cards. Button 4
    // must be missing from btnDic, or the focus could land on an empty seat.
    std::vector<int> ids;
    for (auto& [id, button] : choice->btnDic) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3})) << "the empty third seat takes no focus";
    TextLib& texts = TextLib::Instance();
    EXPECT_EQ(label(choice->btn1), texts.GetString(91));
    EXPECT_EQ(label(choice->btn2), texts.GetString(93)) << "a weapon is wielded";
    EXPECT_EQ(label(choice->btn3), texts.GetString(94)) << "an extra card is kept";
    EXPECT_TRUE(choice->card0Pt->parent()->activeSelf());
    EXPECT_TRUE(choice->arrow->activeSelf());
    EXPECT_FALSE(choice->card3Pt->parent()->activeSelf());

    // Index 0 belongs to the compared card and the offers follow from 1, so the weapon is at 1 and
    // the extra card at 2.
    ASSERT_EQ(choice->cardObjectList.size(), 3u);
    EXPECT_EQ(choice->cardObjectList[0]->activeData->cardDef(), 2) << "the compared card shows its live numbers";
    EXPECT_EQ(choice->cardObjectList[1]->cardData->id, kWeapon);
    EXPECT_NE(choice->cardObjectList[1]->cardProto, nullptr);
    for (QuillHost::Text* content : {choice->content0, choice->content1, choice->content2}) {
        ASSERT_NE(content, nullptr);
        QuillHost::SceneObject* slip = content->owner().parent()->find("contentSlip");
        ASSERT_NE(slip, nullptr);
        EXPECT_EQ(slip->activeSelf(), !content->text().empty()) << "a slip only under a card that says something";
    }
    // Ends the choice without taking a card, so the queue item is finished before the battle is
    // torn down.
    choice->AbandonNewCard();
    frames(2);
}

TEST_F(PopupChoiceCardTest, WindowLeftOpenWhenTheBattleEndsDoesNotReachIntoIt) {
    queueChoice({offer(kExtra)});
    PopupUI_ChoiceCard* choice = window();
    ASSERT_NE(choice, nullptr);
    // Destroys the battle with the window still open and its queue item unfinished.
    screen.reset();
    table = nullptr;
    // Takes the first offer directly, though its table is gone. The window must let the card go
    // and still close.
    choice->GetNewCard(1);
    // step() and not frames(), because frames() also updates the table, which no longer exists.
    step(3);
    EXPECT_EQ(window(), nullptr);
}

// A card choice is made on the frame of the last one, and shows exactly what
// one on a new frame would: the last one's seats, compared card, labels,
// texts and focus leave nothing behind.
TEST_F(PopupChoiceCardTest, AChoiceOnAKeptFrameShowsWhatANewOneWould) {
    CardObject* eye = addCard(SlotName::eyeL, kEye);
    frames(30);
    struct Before {
        const char* what;
        std::vector<int> offers;
        bool compared;
        std::function<void(PopupUI_ChoiceCard&)> end;
    };
    const Before befores[] = {
        {"three offers and a compared card, focus moved, one taken", {kWeapon, kExtra, kWeapon}, true,
         [this](PopupUI_ChoiceCard& w) {
             // Button 4 exists only with three offers. Moving on from there with the arrow key
             // leaves a focus far from where a new window starts.
             w.GetBtns(4);
             press(QuillHost::KeyCode::LeftArrow);
             w.btn3->press();
         }},
        {"one offer, none taken", {kExtra}, false, [](PopupUI_ChoiceCard& w) { w.btn1->press(); }},
        {"closed by the manager", {kWeapon, kWeapon}, true,
         [](PopupUI_ChoiceCard&) { QuillFrameWork::UIManager::Instance().CloseUI(EnumUIType::PopupUI_ChoiceCard); }},
    };
    // Makes new copies for every window, so no two choices share a card record.
    auto offers = [this](const std::vector<int>& ids) {
        std::vector<CardData*> out;
        for (int id : ids) out.push_back(offer(id));
        return out;
    };
    // The first window of the test stands on a frame nobody used.
    queueChoice(offers({kExtra, kWeapon}));
    PopupUI_ChoiceCard* fresh = window();
    ASSERT_NE(fresh, nullptr);
    // Kept only to compare addresses later; the window standing on it is closed in between.
    QuillHost::SceneObject* frame = &fresh->owner();
    // The reference for all cases. It and the later dumps are both taken after the 25 frames in
    // queueChoice(), so anything that changes with time is compared at the same moment.
    const std::string shown = dumpTree(*frame);
    fresh->btn1->press();
    frames(3);
    for (const Before& before : befores) {
        SCOPED_TRACE(before.what);
        queueChoice(offers(before.offers), nullptr, before.compared ? eye : nullptr);
        PopupUI_ChoiceCard* last = window();
        ASSERT_NE(last, nullptr);
        before.end(*last);
        frames(3);
        ASSERT_EQ(window(), nullptr);
        // The choice that has just closed raised the count too, so it is cleared before the one
        // being measured.
        workEnded = 0;
        QueueActionObject* work = queueChoice(offers({kExtra, kWeapon}));
        PopupUI_ChoiceCard* again = window();
        ASSERT_NE(again, nullptr);
        // Without this the comparison below could pass on a newly built frame and prove nothing
        // about leftovers.
        EXPECT_EQ(&again->owner(), frame) << "the frame is used again";
        EXPECT_EQ(dumpTree(again->owner()), shown);
        EXPECT_TRUE(paused());
        again->btn1->press();
        frames(3);
        EXPECT_FALSE(paused());
        EXPECT_TRUE(work->inOverState());
        EXPECT_EQ(workEnded, 1);
    }
}

} // namespace
} // namespace QuillTest
