// The whole game on the headless backend: start-up, a level entered, frames run.
#include "battle/TableSlots.h"
#include "battle_screen/FightUI.h"
#include "game/GameSession.h"
#include "game/GameStart.h"

#include <gtest/gtest.h>

using QuillFrameWork::SlotName;

// Starts a session directly on the shipped resources, enters level 1 and runs 600 frames without
// any input. The body cards must then lie on the table while the fight still stands at its opening
// mask text, which shows that time alone does not carry the player past it.
TEST(FightSessionTest, ShippedLevelOneStartsWithTheBody) {
    GameSession::Options options;
    options.resources = QUILL_SOURCE_RESOURCES;
    GameSession session(options);
    EXPECT_EQ(session.flowState(), GameStartStatus::Education);
    ASSERT_TRUE(session.enterLevel(1));
    FightUI* fight = session.fightUI();
    ASSERT_NE(fight, nullptr);
    session.step(600);
    TableSlots* table = session.table();
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->getCardObject(SlotName::heart), nullptr);
    EXPECT_NE(table->getCardObject(SlotName::handL_empty), nullptr);
    EXPECT_NE(table->getCardObject(SlotName::eyeL), nullptr);
    EXPECT_EQ(fight->state(), FightUIState::BlackMaskText) << "waits for a click on the mask";
}

