// The debug console in a running headless battle: one list line per card in
// id order, a line showing its card, and the actions on the table and the
// settings.
#include "support/UITestWorld.h"

#include "battle_screen/BattleScreenRegistration.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"
#include "battle/TableSlots.h"
#include "battle_screen/CardDisplayObject.h"
#include "card_view/CardProto.h"
#include "battle/CardViewComponents.h"
#include "battle_screen/FightUI.h"
#include "host/Button.h"
#include "host/DataFolder.h"
#include "host/Text.h"
#include "ui/PopupUIRegistration.h"
#include "battle_screen/PopupUI_Debug.h"
#include "battle_screen/TestAddCardBtnNode.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace QuillTest {
namespace {

using QuillFrameWork::CardData;
using QuillFrameWork::EnumUIType;
using QuillFrameWork::MainData;
using QuillFrameWork::PopupUI_Debug;
using QuillFrameWork::SlotName;
using QuillFrameWork::TestAddCardBtnNode;

class PlainCard : public CardObject {};

constexpr int kHeart = 1;
constexpr int kMonster = 101;
constexpr int kEye = 501;

// Opens the console in SetUp and drives it through its buttons, then reads the result from the
// table, the settings and the console's own message line.
class PopupDebugTest : public UITestWorld {
protected:
    void SetUp() override {
        UITestWorld::SetUp();
        QuillFrameWork::registerPopupWindows();
        registerBattleScreenWindows();
        registerCardViewComponents();
        screen = std::make_unique<FightUI>();
        screen->isStart = true;
        screen->buildSlotObjects();
        table = &screen->startTable();
        table->cardFactory = [](const std::string&) -> std::unique_ptr<CardObject> {
            return std::make_unique<PlainCard>();
        };
        // The console is handed the battle screen as its argument, so the screen and its table
        // must be ready before this call.
        manager().OpenUI(EnumUIType::PopupUI_Debug, {QuillFrameWork::Value::object(screen.get())});
        runFor(0.4f);
        QuillHost::SceneObject* o = manager().getUIObject(EnumUIType::PopupUI_Debug);
        console = o ? o->getComponent<PopupUI_Debug>() : nullptr;
        ASSERT_NE(console, nullptr);
    }
    void TearDown() override {
        // Here the window is closed first and given a frame to disappear, so the console is gone
        // before the screen it was opened with.
        manager().CloseUIAll();
        step();
        screen.reset();
        UITestWorld::TearDown();
    }

    // Gives null when no line has this id. The tests use the result unchecked, so they ask only
    // for ids in the fixture tables.
    TestAddCardBtnNode* line(int cardId) {
        for (auto& node : console->btnNodeList)
            if (node->cardData->id == cardId) return node.get();
        return nullptr;
    }
    std::string debugText() const { return console->debugText->text(); }

    std::unique_ptr<FightUI> screen;
    TableSlots* table = nullptr;
    PopupUI_Debug* console = nullptr;
};

TEST_F(PopupDebugTest, ListsEveryCardOnceInIdOrder) {
    const auto& cards = MainData::Instance().cardDatas;
    // Equal counts together with strictly rising ids prove that each card has exactly one line.
    // Starting from -1 lets an id of 0 pass as well.
    ASSERT_EQ(console->btnNodeList.size(), cards.size());
    int previous = -1;
    for (auto& node : console->btnNodeList) {
        EXPECT_GT(node->cardData->id, previous);
        previous = node->cardData->id;
        EXPECT_EQ(node->gameObject->parent(), console->btnListPt);
        EXPECT_TRUE(node->gameObject->activeSelf());
        EXPECT_EQ(node->gameObject->find("ID")->getComponent<QuillHost::Text>()->text(), std::to_string(previous));
    }
}

TEST_F(PopupDebugTest, ClickingALineShowsItsCardAndDealDealsIt) {
    console->btn1->press();
    EXPECT_EQ(debugText(), "") << "nothing shown, nothing dealt";

    // Two lines are clicked in a row so that the second has to replace the first; a face left
    // behind would make childCount 2.
    line(kEye)->btn->press();
    line(kMonster)->btn->press();
    ASSERT_NE(console->displayObject, nullptr);
    EXPECT_EQ(console->displayObject->cardData->id, kMonster);
    ASSERT_NE(console->displayObject->cardProto, nullptr);
    EXPECT_EQ(console->displayObject->cardProto->owner().parent(), console->cardPt);
    EXPECT_EQ(console->cardPt->childCount(), 1) << "the earlier card view went back to its pool";

    console->btn1->press();
    // A monster is dealt to room2, whereas one press with the eye chosen fills both eyeL and eyeR.
    ASSERT_NE(table->getCardObject(SlotName::room2), nullptr);
    EXPECT_EQ(table->getCardObject(SlotName::room2)->cardData->id, kMonster);
    EXPECT_EQ(debugText(), PopupUI_Debug::DealtText);

    line(kEye)->btn->press();
    console->btn1->press();
    ASSERT_NE(table->getCardObject(SlotName::eyeL), nullptr);
    ASSERT_NE(table->getCardObject(SlotName::eyeR), nullptr);
    EXPECT_EQ(table->getCardObject(SlotName::eyeR)->cardData->id, kEye);
    // With a shared record, a change to one eye's data would show up in the other.
    EXPECT_NE(table->getCardObject(SlotName::eyeL)->cardData, table->getCardObject(SlotName::eyeR)->cardData)
        << "each eye has its own copy";
}

// btn3 switches the lock on and btn4 switches it off. Without a heart on the table btn3 does
// nothing, not even show a message.
TEST_F(PopupDebugTest, HeartLockSwitchesInvulnerabilityOnlyWithAHeart) {
    console->btn3->press();
    EXPECT_EQ(debugText(), "") << "no heart, nothing to lock";
    const CardData* record = MainData::Instance().findCardData(kHeart);
    CardObject* heart = table->addCardObject(SlotName::heart, table->copyCardData(*record), true,
                                             CardBirthType::Normal, 0);
    ASSERT_NE(heart, nullptr);
    console->btn3->press();
    EXPECT_TRUE(heart->activeData->testInvincible);
    EXPECT_EQ(debugText(), PopupUI_Debug::LockOnText);
    console->btn4->press();
    EXPECT_FALSE(heart->activeData->testInvincible);
    EXPECT_EQ(debugText(), PopupUI_Debug::LockOffText);
}

TEST_F(PopupDebugTest, UnlockAllLevelsSavesTheSettings) {
    namespace fs = std::filesystem;
    // mkdtemp writes the name it chose over the X characters, so pattern afterwards holds the path
    // of the new folder.
    std::string pattern = (fs::temp_directory_path() / "quill-popups-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // Remembered so that later tests do not go on writing to a folder that is deleted below.
    std::string previous = QuillHost::DataFolder::instance().path();
    QuillHost::DataFolder::instance().setPath(pattern);

    console->btn2->press();
    EXPECT_EQ(MainData::Instance().configData.save_level, PopupUI_Debug::UnlockedLevel);
    EXPECT_EQ(debugText(), PopupUI_Debug::UnlockedText);
    // The folder was created empty, so anything found in it was written by the button press.
    EXPECT_FALSE(fs::is_empty(pattern)) << "the settings were written";

    QuillHost::DataFolder::instance().setPath(previous);
    // With an error code remove_all reports a failure instead of throwing, so a failed cleanup
    // does not fail the test.
    std::error_code ec;
    fs::remove_all(pattern, ec);
}

TEST_F(PopupDebugTest, ClosingLetsGoOfEveryLine) {
    QuillHost::SceneObject* firstLine = console->btnNodeList.front()->gameObject;
    // Taken while the line still exists; after the close the plain pointer may dangle, and only
    // the weak one can be asked.
    QuillHost::WeakRef<QuillHost::SceneObject> watched = firstLine->weak();
    line(kMonster)->btn->press();
    console->closeBtn->press();
    EXPECT_TRUE(console->btnNodeList.empty());
    EXPECT_EQ(console->displayObject, nullptr);
    // The lines are let go at once, but their scene objects are expected to be gone only after the
    // next frame.
    step();
    EXPECT_EQ(watched.get(), nullptr);
    EXPECT_EQ(manager().getUIObject(EnumUIType::PopupUI_Debug), nullptr);
}

} // namespace
} // namespace QuillTest
