// The table with card views on a headless host: cards take views from the
// pool, the faces show the numbers, hits wait for the faces' own animations,
// and the views go back to the pool when the cards leave or the battle ends.
#include "support/BattleTestWorld.h"

#include "card_view/CardProto.h"
#include "battle/CardViewComponents.h"
#include "battle/MainCardProto.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "host/null/NullBackend.h"
#include "presentation/CacheManager.h"

#include <cstdlib>
#include <filesystem>

namespace BattleTest {
namespace {

using QuillFrameWork::CacheManager;

// The fixture tables beside the game's own templates.
class ViewResourceRoot {
public:
    // The static local creates one directory for the whole test process on first use and removes
    // it at exit.
    static const std::string& path() {
        static ViewResourceRoot root;
        return root.path_;
    }
    ~ViewResourceRoot() {
        std::error_code ec;
        // Symbolic links are removed as links, so the fixture data and prefabs they lead to stay.
        // The error code keeps the destructor from throwing.
        std::filesystem::remove_all(path_, ec);
    }

private:
    ViewResourceRoot() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "quill-battle-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // writable buffer.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary resource root");
        path_ = pattern;
        fs::create_directory_symlink(fs::path(QUILL_TEST_FIXTURES) / "data" / "good" / "Data", fs::path(path_) / "Data");
        fs::create_directory_symlink(fs::path(QUILL_SOURCE_RESOURCES) / "Prefabs", fs::path(path_) / "Prefabs");
    }
    std::string path_;
};

class TableViewTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        QuillHost::Resources::instance().setRoot(ViewResourceRoot::path());
        // Drops whatever an earlier test left in the pool, so no view tied to a former host
        // reaches the new one.
        CacheManager::DestroyInstance();
        host = std::make_unique<QuillHost::Host>(&backend);
        registerCardViewComponents();
        board = host->createObject("board");
        std::map<SlotName, QuillHost::SceneObject*> anchors;
        float x = 0.f;
        for (auto& entry : QuillFrameWork::enumEntries<SlotName>()) {
            if (entry.value == SlotName::none) continue;
            auto* anchor = host->createObject(std::string(entry.name), board);
            anchor->setLocalPosition({x, 0.f, 0.f});
            // Spacing the anchors 200 apart gives each slot its own position.
            x += 200.f;
            anchors[entry.value] = anchor;
        }
        screen->buildSlotObjects(anchors);
        // An exhausted or failed pool gives null, which is passed on instead of being
        // dereferenced.
        screen->popMainCardProto = [](CardObject& card) -> MainCardProto* {
            auto* object = CacheManager::Instance().popMainCardProto(card.pt);
            return object ? object->getComponent<MainCardProto>() : nullptr;
        };
        screen->pushMainCardProto = [this](MainCardProto* view) {
            ++returned;
            CacheManager::Instance().pushMainCardProto(view->self ? view->self : &view->owner());
        };
    }

    void TearDown() override {
        // Ending the battle returns views through the callback above, which uses both the host's
        // objects and the cache, so it comes first. Tests that already ended the battle call it
        // twice, so a repeat must do no harm.
        screen->endBattle();
        host.reset();
        CacheManager::DestroyInstance();
        World::TearDown();
    }

    // The table and the host advance together, as in the game.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            table->update(kFrame);
            host->step(kFrame);
        }
    }
    bool settleWithViews(int maxFrames = 1200) {
        // Stops at the first settled frame; the limit turns a table that never rests into a failed
        // check instead of an endless loop.
        for (int i = 0; i < maxFrames && !isSettled(); ++i) frames(1);
        return isSettled();
    }

    QuillHost::NullBackend backend;
    std::unique_ptr<QuillHost::Host> host;
    QuillHost::SceneObject* board = nullptr;
    int returned = 0;
};

TEST_F(TableViewTest, CardsShowTheirNumbersAndWaitForTheirFaces) {
    CardObject* heart = add(SlotName::heart, Heart);
    CardObject* monster = add(SlotName::room1, Monster);
    // Gives the cards time to take their views and the faces time to fill in.
    frames(30);
    ASSERT_NE(heart->mainCardProto, nullptr);
    ASSERT_NE(monster->mainCardProto, nullptr);
    EXPECT_EQ(monster->mainCardProto->cardObject, monster);
    CardProto* face = monster->mainCardProto->topProto();
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->cardNum, nullptr);
    EXPECT_EQ(face->cardNum->text(), "3");

    drag(heart, monster);
    ASSERT_TRUE(settleWithViews());
    EXPECT_EQ(heart->activeData->cardPoint(), 7);
    EXPECT_EQ(monster->activeData->cardLife(), 1);
    CardProto* heartFace = heart->mainCardProto->topProto();
    ASSERT_TRUE(heartFace && heartFace->cardNum);
    // Below its maximum the heart shows 10 - 3 = 7, with the maximum in smaller type behind it.
    EXPECT_EQ(heartFace->cardNum->text(), "7<size=24>/10</size>");
}

TEST_F(TableViewTest, ViewsGoBackToThePoolWhenCardsLeaveOrTheBattleEnds) {
    CardObject* weak = add(SlotName::room1, WeakMonster);
    add(SlotName::room2, Monster);
    add(SlotName::heart, Heart);
    frames(30);
    weak->tryEnterPrepareOver(CardDeathType::Normal);
    ASSERT_TRUE(settleWithViews());
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(weak->mainCardProto, nullptr);
    screen->endBattle();
    // One view came back with the death; ending the battle returns those of the two remaining
    // cards, 1 + 2 = 3.
    EXPECT_EQ(returned, 3);
}

TEST_F(TableViewTest, ABattleEndedWhileFacesStillAnimateIsSafe) {
    CardObject* heart = add(SlotName::heart, Heart);
    CardObject* monster = add(SlotName::room1, Monster);
    frames(30);
    monster->triggerAtkAction(heart, nullptr, true);
    frames(14);  // the hit landed; the face's hurt wait runs on the host
    screen->endBattle();
    // The battle's end took the table with it, so from here only the host is stepped; frames()
    // would still update the table.
    table = nullptr;
    // The face's wait ends after the table is gone.
    for (int i = 0; i < 40; ++i) host->step(kFrame);
    SUCCEED();
}

} // namespace
} // namespace BattleTest
