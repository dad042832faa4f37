// Random legal drags of the body cards over a table dealt from every room
// kind: nothing crashes and the table always comes to rest.
#include "support/KindTestWorld.h"

#include "core/RandomSync.h"

namespace KindTest {
namespace {

class KindRandomDragTest : public KindWorld, public ::testing::WithParamInterface<unsigned> {
protected:
    // Every drop a body card may make now.
    std::vector<std::pair<CardObject*, CardObject*>> legalDrops() {
        std::vector<std::pair<CardObject*, CardObject*>> drops;
        for (SlotName slot : {SlotName::heart, SlotName::handL_empty, SlotName::handR_empty, SlotName::mouth}) {
            CardObject* source = at(slot);
            if (!source || !source->checkCanDrag()) continue;
            for (CardObject* target : table->cardObjectList)
                if (target != source && !target->isOver && source->checkCanEnterAction(target))
                    drops.emplace_back(source, target);
        }
        return drops;
    }
};

TEST_P(KindRandomDragTest, TheTableAlwaysComesToRest) {
    layBody();
    startDesk(EveryKind);
    ASSERT_TRUE(settle());
    RandomSync::seed(GetParam());
    int drops = 0;
    for (int turn = 0; turn < 150; ++turn) {
        if (!at(SlotName::heart)) {
            // A lost battle: a new heart, and play on.
            screen->battleResult = BattleResult::None;
            place(SlotName::heart, Heart);
        }
        auto candidates = legalDrops();
        if (candidates.empty()) {
            dealer->tryDeal();
            ASSERT_TRUE(settle()) << "turn " << turn;
            continue;
        }
        auto [source, target] = candidates[RandomSync::CCRANDOM() % static_cast<int>(candidates.size())];
        drag(source, target);
        ++drops;
        ASSERT_TRUE(settle()) << "turn " << turn << ": " << enumName(source->cardType()) << " on "
                              << enumName(target->cardType());
        closeChoices();
        ASSERT_TRUE(settle()) << "turn " << turn << " after the choice";
        EXPECT_TRUE(table->canAddPlayerObjectResult()) << "turn " << turn;
    }
    EXPECT_GT(drops, 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, KindRandomDragTest, ::testing::Values(1u, 2u, 3u, 4u));

} // namespace
} // namespace KindTest
