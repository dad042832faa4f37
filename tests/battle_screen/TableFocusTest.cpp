// Keys, the game pad and clicks play the table through the drag's own entry
// points: the same move made by keys, by clicks or by a drag shows the same
// target lights and preview and leaves the same numbers on every card.
#include "battle_screen/TableFocus.h"
#include "core/MessageCenter.h"
#include "core/MessageType.h"
#include "support/KindTestWorld.h"

#include <map>
#include <sstream>

namespace KindTest {
namespace {

using QuillFrameWork::EnumCtrlerType;

enum class Way { Drag, Keys, Click };

const char* wayName(Way way) { return way == Way::Drag ? "drag" : way == Way::Keys ? "keys" : "clicks"; }

struct Move {
    const char* name;
    int heartId;
    int heldInLeftHand; // 0: nothing
    SlotName source;
    SlotName target;
    int targetId; // 0: the body card already in target
};

// What a move shows and leaves: every card's preview while the target is
// under focus, its target light, and its numbers once the table rests.
struct Outcome {
    std::map<SlotName, std::string> preview;
    std::map<SlotName, std::string> after;
    bool queued = false;
    bool operator==(const Outcome&) const = default;
};

std::string numbers(const CardActiveData& n) {
    std::ostringstream out;
    out << "point " << n.cardPoint() << " life " << n.cardLife() << " defence " << n.cardDef() << " round " << n.round
        << (n.isOver() ? " over" : "");
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    for (const auto& [slot, text] : o.preview) out << "\n  preview " << enumName(slot) << ": " << text;
    for (const auto& [slot, text] : o.after) out << "\n  after " << enumName(slot) << ": " << text;
    return out << "\n  queued " << o.queued;
}

class TableFocusTest : public KindWorld {
protected:
    void TestBody() override {}

public:
    // Direction keys until the focus is on the card (each way tried when
    // the longer one does not move it).
    bool steerTo(TableFocus& focus, CardObject* card) {
        for (int i = 0; i < 12 && focus.focused() != card; ++i) {
            CardObject* before = focus.focused();
            focus.onKey(focus.directionTo(card));
            if (focus.focused() == before) focus.onKey(focus.directionTo(card, true));
        }
        return focus.focused() == card;
    }

    void lay(const Move& m) {
        layBody(m.heartId);
        if (m.heldInLeftHand) place(SlotName::handL, m.heldInLeftHand);
        if (m.targetId) place(m.target, m.targetId);
    }

    Outcome play(const Move& m, Way way) {
        lay(m);
        CardObject* source = at(m.source);
        CardObject* target = at(m.target);
        EXPECT_NE(source, nullptr);
        EXPECT_NE(target, nullptr);
        Outcome out;
        if (!source || !target) return out;
        TableFocus focus(*table, screen->aimProto());
        if (way == Way::Drag) {
            beginDrag(source, target);
        } else if (way == Way::Keys) {
            focus.onKey(EnumCtrlerType::Down);
            EXPECT_TRUE(steerTo(focus, source)) << "keys do not reach " << enumName(m.source);
            focus.onKey(EnumCtrlerType::Yes);
            EXPECT_EQ(focus.held(), source);
            EXPECT_TRUE(steerTo(focus, target)) << "keys do not reach " << enumName(m.target);
        } else {
            focus.onClick(source);
            EXPECT_EQ(focus.held(), source);
            // The pointer comes to rest over the target, as a hand moves it.
            target->CardProtoOnPointerEnter(pointer);
        }
        step();
        focus.update();
        for (const auto& [slot, card] : table->cardObjects)
            if (card && card->previewActiveData) out.preview[slot] = numbers(*card->previewActiveData);
        if (way == Way::Drag) endDrag(source, target);
        else if (way == Way::Keys) focus.onKey(EnumCtrlerType::Yes);
        else focus.onClick(target);
        EXPECT_EQ(focus.held(), nullptr);
        out.queued = !table->actQueueObjectList.empty() || source->state() == CardObjectStatus::CardAction;
        EXPECT_TRUE(settle());
        closeChoices();
        EXPECT_TRUE(settle());
        for (const auto& [slot, card] : table->cardObjects)
            if (card && card->activeData) out.after[slot] = numbers(*card->activeData);
        return out;
    }

    // The move on a fresh table (same seed, same cards).
    static Outcome onFreshTable(const Move& m, Way way) {
        TableFocusTest world;
        world.SetUp();
        Outcome out = world.play(m, way);
        world.TearDown();
        return out;
    }
};

class TableFocusMoves : public ::testing::TestWithParam<Move> {};

TEST_P(TableFocusMoves, KeysAndClicksMakeTheDragsMoveNumberForNumber) {
    const Move& m = GetParam();
    Outcome dragged = TableFocusTest::onFreshTable(m, Way::Drag);
    ASSERT_TRUE(dragged.queued) << "the drag itself should act";
    for (Way way : {Way::Keys, Way::Click})
        EXPECT_EQ(TableFocusTest::onFreshTable(m, way), dragged) << "by " << wayName(way) << ", against the drag:" << dragged;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, TableFocusMoves,
    ::testing::Values(Move{"heartOnMonster", Heart, 0, SlotName::heart, SlotName::room1, Monster},
                      Move{"handOnMonster", Heart, 0, SlotName::handL_empty, SlotName::room3, Monster},
                      Move{"weaponOnMonster", Heart, Weapon, SlotName::handL_empty, SlotName::room2, Monster},
                      Move{"handOnLootChest", Heart, 0, SlotName::handR_empty, SlotName::room2, Chest},
                      Move{"handTakesWeapon", Heart, 0, SlotName::handR_empty, SlotName::room1, Weapon},
                      Move{"heartOnDrug", WeakHeart, 0, SlotName::heart, SlotName::room3, TwoLayerDrug},
                      Move{"heldDrugOnHeart", WeakHeart, Drug, SlotName::handL_empty, SlotName::heart, 0},
                      Move{"mouthEatsWeapon", Heart, 0, SlotName::mouth, SlotName::room1, Weapon}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Every card the held one may act on lights up, by keys as by a drag, and
// the marker moves over those cards only.
TEST_F(TableFocusTest, TheMarkerMovesOverTheLegalTargetsOnly) {
    layBody();
    place(SlotName::room1, Monster);
    place(SlotName::room2, Weapon);
    place(SlotName::room3, Drug);
    TableFocus focus(*table, screen->aimProto());
    CardObject* hand = at(SlotName::handL_empty);
    focus.onKey(EnumCtrlerType::Down);
    ASSERT_TRUE(steerTo(focus, hand));
    focus.onKey(EnumCtrlerType::Yes);
    ASSERT_EQ(focus.held(), hand);
    std::vector<CardObject*> legal = focus.targets();
    ASSERT_FALSE(legal.empty());
    for (CardObject* card : legal) EXPECT_TRUE(hand->checkCanEnterAction(card));
    for (EnumCtrlerType key : {EnumCtrlerType::Right, EnumCtrlerType::Up, EnumCtrlerType::Left, EnumCtrlerType::Down,
                               EnumCtrlerType::Right, EnumCtrlerType::Right}) {
        focus.onKey(key);
        EXPECT_NE(std::find(legal.begin(), legal.end(), focus.focused()), legal.end())
            << "after " << enumName(key) << " the focus is on a card the hand cannot act on";
    }
    EXPECT_EQ(screen->aimProto()->getTargetCardObject(), focus.focused());
}

TEST_F(TableFocusTest, NoAndAClickOnNothingPutTheCardBackWithoutAnAction) {
    layBody();
    CardObject* monster = place(SlotName::room1, Monster);
    CardObject* heart = at(SlotName::heart);
    const std::string before = numbers(*heart->activeData);
    TableFocus focus(*table, screen->aimProto());

    focus.onKey(EnumCtrlerType::Down);
    ASSERT_TRUE(steerTo(focus, heart));
    focus.onKey(EnumCtrlerType::Yes);
    ASSERT_EQ(focus.focused(), monster);
    EXPECT_TRUE(focus.onKey(EnumCtrlerType::No));
    EXPECT_EQ(focus.held(), nullptr);
    EXPECT_EQ(heart->state(), CardObjectStatus::Stay);
    // Not holding anything, "No" is the pause menu's again.
    EXPECT_FALSE(focus.onKey(EnumCtrlerType::No));

    focus.onClick(heart);
    ASSERT_EQ(focus.held(), heart);
    focus.onClick(nullptr);
    EXPECT_EQ(focus.held(), nullptr);
    focus.onClick(heart);
    focus.onClick(heart);
    EXPECT_EQ(focus.held(), nullptr);

    ASSERT_TRUE(settle());
    EXPECT_TRUE(table->actQueueObjectList.empty());
    EXPECT_EQ(numbers(*heart->activeData), before);
    EXPECT_EQ(numbers(*monster->activeData), "point 3 life 2 defence 0 round 0");
}

// A hand that takes a card by keys keeps the focus; its tooltip then tells
// what it holds, not the empty hand it was when the drop was made.
TEST_F(TableFocusTest, AHandsTooltipFollowsWhatItTookByAKeyDrop) {
    layBody();
    CardObject* weapon = place(SlotName::room1, Weapon);
    CardObject* hand = at(SlotName::handR_empty);
    // The fixture's cards all share one text: the weapon gets none, so
    // that the two tips differ.
    const int weaponText = weapon->cardData->cardContentStrId;
    weapon->cardData->cardContentStrId = 0;
    std::string lastTip;
    auto& center = QuillFrameWork::MessageCenter::Instance();
    QuillFrameWork::MessageEvent listener(this, "tip", [&](QuillFrameWork::Message& m) {
        lastTip = m["text"].toText();
    });
    center.AddListener(QuillFrameWork::MessageType::ShowTipText, listener);
    TableFocus focus(*table, screen->aimProto());
    focus.onKey(EnumCtrlerType::Down);
    ASSERT_TRUE(steerTo(focus, hand));
    const std::string emptyTip = lastTip;
    focus.onKey(EnumCtrlerType::Yes);
    ASSERT_TRUE(steerTo(focus, weapon));
    focus.onKey(EnumCtrlerType::Yes);
    ASSERT_TRUE(settle());
    focus.update();
    center.RemoveListener(QuillFrameWork::MessageType::ShowTipText, listener);
    EXPECT_EQ(hand->getAimPicCardObj(), weapon) << "the hand should hold the weapon";
    EXPECT_EQ(focus.focused(), hand);
    EXPECT_EQ(lastTip, weapon->getTipText());
    EXPECT_NE(lastTip, emptyTip);
    weapon->cardData->cardContentStrId = weaponText;
}

// While the table is busy nothing can be picked up, and a card held when the
// lock closes is dropped, as a drag is.
TEST_F(TableFocusTest, TheTableLockHoldsKeysBackAsItHoldsDragsBack) {
    layBody();
    place(SlotName::room1, Monster);
    CardObject* heart = at(SlotName::heart);
    TableFocus focus(*table, screen->aimProto());
    focus.onKey(EnumCtrlerType::Down);
    ASSERT_TRUE(steerTo(focus, heart));

    table->setAddPlayerObject("test", false);
    focus.onKey(EnumCtrlerType::Yes);
    EXPECT_EQ(focus.held(), nullptr);
    table->setAddPlayerObject("test", true);

    focus.onKey(EnumCtrlerType::Yes);
    ASSERT_EQ(focus.held(), heart);
    table->setAddPlayerObject("test", false);
    focus.update();
    EXPECT_EQ(focus.held(), nullptr);
    EXPECT_NE(heart->state(), CardObjectStatus::Drag);
    table->setAddPlayerObject("test", true);
}

} // namespace
} // namespace KindTest
