// The card views on a running table: the logic's waits end when the views
// say so, and the pile follows the card's shown life.
#include "support/BattleTestWorld.h"
#include "support/TempResourceRoot.h"

#include "card_view/CardProto.h"
#include "battle/CardViewComponents.h"
#include "battle/MainCardProto.h"
#include "host/ComponentRegistry.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "presentation/CacheManager.h"

#include <cstdlib>
#include <filesystem>

using BattleTest::Id;
using QuillFrameWork::CacheManager;
using QuillFrameWork::SlotName;
namespace fs = std::filesystem;

namespace {

// A monster that shows its layers as a pile.
class PileMonster : public BattleTest::FixtureMonster {
public:
    // PileFollowsTheShownLife builds on this answer: with it, a monster of life 2 is shown as two
    // faces.
    bool showListByCardStack() const override { return true; }
};

// Fixture that joins a battle table to real pooled views. The base world drives the logic, and
// this class adds the host that runs views and tweens. A test places a card with its view, starts
// a hit or a heal, then counts frames until the table lock opens again.
class ViewBattleTest : public BattleTest::World {
protected:
    void SetUp() override {
        QuillHost::registerHostComponents();
        registerCardViewComponents();
        World::SetUp();
        // The fixture tables, and the shipped templates beside them.
        root_ = std::make_unique<TempResourceRoot>("viewbattle", fs::path(QUILL_TEST_FIXTURES) / "data" / "good" / "Data");
        QuillHost::Resources::instance().setRoot(root_->path().string());
        // The cache hands out scene objects while the table wants the view component, so the hook
        // unwraps one into the other and passes null on when the cache gives nothing. The card
        // argument is unused: the same kind of view serves every card.
        screen->popMainCardProto = [](CardObject&) -> MainCardProto* {
            QuillHost::SceneObject* o = CacheManager::Instance().popMainCardProto(nullptr);
            return o ? o->getComponent<MainCardProto>() : nullptr;
        };
        screen->pushMainCardProto = [](MainCardProto* view) {
            if (view) CacheManager::Instance().pushMainCardProto(&view->owner());
        };
        // Taken by value, so the earlier factory outlives the assignment below. Calling
        // table->cardFactory inside the lambda instead would make it call itself without end.
        auto kinds = table->cardFactory;
        table->cardFactory = [kinds](const std::string& className) -> std::unique_ptr<CardObject> {
            if (className == "MonsterCardObject") return std::make_unique<PileMonster>();
            return kinds(className);
        };
    }
    // The order matters: the world goes while the cache that its push hook returns views to still
    // exists, and the resource root goes last.
    void TearDown() override {
        World::TearDown();
        CacheManager::DestroyInstance();
        root_.reset();
    }
    // One frame of the host (views, tweens) and of the table.
    void frame() {
        // The host steps first, so a popup that ends in this frame has already called back when
        // the table updates.
        host.step(kFrame);
        table->update(kFrame);
    }
    // Frames until the table lock opens (or -1).
    int framesUntilTableFree(int maxFrames = 300) {
        // A frame runs before each check, so the answer is at least 1 even if the lock was open
        // from the start. A lock that stays shut gives -1 after 300 frames, which is 5 seconds.
        for (int i = 1; i <= maxFrames; ++i) {
            frame();
            if (table->canAddPlayerObjectResult()) return i;
        }
        return -1;
    }
    CardObject* placeWithView(SlotName slot, int id) {
        CardObject* card = add(slot, id);
        for (int i = 0; i < 30; ++i) frame();
        return card;
    }

    // One hit of `point` from source on target; the caller runs the frames.
    void hit(CardObject* source, CardObject* target, int point) {
        // Needs a target that already has a view, since the popup is taken from its top face; the
        // tests assert mainCardProto beforehand.
        CardAtkPara* para = source->newAtkPara();
        para->sourceObject = source;
        para->targetObject = target;
        para->point = point;
        para->hitPointObject = target->mainCardProto->topProto()->getHurtObj();
        target->hurt(para);
    }

    QuillHost::Host host;
    std::unique_ptr<TempResourceRoot> root_;
};

TEST_F(ViewBattleTest, PileFollowsTheShownLife) {
    CardObject* heart = placeWithView(SlotName::heart, Id::Heart);
    CardObject* monster = placeWithView(SlotName::room1, Id::Monster);
    ASSERT_NE(monster->mainCardProto, nullptr);
    MainCardProto* view = monster->mainCardProto;
    EXPECT_EQ(view->cardObject, monster);
    ASSERT_EQ(view->cardProtoList.size(), 2u) << "point 3, life 2: two faces";
    EXPECT_FLOAT_EQ(view->cardProtoList[0]->owner().localEulerAngles().z, 5.f);
    EXPECT_FLOAT_EQ(view->cardProtoList[1]->owner().localEulerAngles().z, -5.f);

    // The hit equals the monster's full 3 points, so exactly one of its two layers goes. The pile
    // is read only after the lock opens, because it follows the shown life and not the counted
    // one.
    hit(heart, monster, 3);
    ASSERT_GT(framesUntilTableFree(), 0);
    EXPECT_EQ(monster->activeData->cardLife(), 1);
    ASSERT_EQ(view->cardProtoList.size(), 1u) << "a layer lost, a face gone";
    EXPECT_FLOAT_EQ(view->topProto()->owner().localEulerAngles().z, 0.f);
}


// The hurt hold is released when the view's hit has played: two steps.
TEST_F(ViewBattleTest, HurtHoldsTheTableForTheHitPopup) {
    CardObject* heart = placeWithView(SlotName::heart, Id::Heart);
    CardObject* monster = placeWithView(SlotName::room1, Id::Monster);
    ASSERT_NE(monster->mainCardProto, nullptr);
    ASSERT_TRUE(table->canAddPlayerObjectResult());
    hit(heart, monster, 1);
    // Checked before any frame runs: hurt itself must close the lock, not the first step of the
    // popup.
    EXPECT_FALSE(table->canAddPlayerObjectResult());
    EXPECT_EQ(framesUntilTableFree(), 18) << "0.3 s at 60 frames a second";
    EXPECT_EQ(monster->activeData->cardPoint(), 2);
}

TEST_F(ViewBattleTest, HealHoldsTheTableForTheHealPopup) {
    CardObject* heart = placeWithView(SlotName::heart, Id::Heart);
    ASSERT_NE(heart->mainCardProto, nullptr);
    heart->activeData->setPoint(5);
    CardCurePara* para = heart->newCurePara();
    para->sourceObject = heart;
    para->targetObject = heart;
    para->point = 3;
    heart->cure(para);
    EXPECT_FALSE(table->canAddPlayerObjectResult());
    CardProto* top = heart->mainCardProto->topProto();
    EXPECT_TRUE(top->cureObj->activeSelf());
    EXPECT_EQ(top->cureText->text(), "+3");
    // 0.56 s is 33.6 frames at 60 a second, so the 34th is the first frame past the end.
    EXPECT_EQ(framesUntilTableFree(), 34) << "0.56 s at 60 frames a second";
    EXPECT_FALSE(top->cureObj->activeSelf());
    EXPECT_EQ(heart->activeData->cardPoint(), 8);
}

TEST_F(ViewBattleTest, ViewGoesBackToThePoolWithTheCard) {
    CardObject* monster = placeWithView(SlotName::room1, Id::WeakMonster);
    ASSERT_NE(monster->mainCardProto, nullptr);
    // Counted now, because the card's view pointer is null once the view has gone back. Each face
    // must then turn up in the face pool, apart from the main view in its own pool.
    size_t faces = monster->mainCardProto->cardProtoList.size();
    table->removeCardObject(monster, false, CardDeathType::Normal);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(monster->mainCardProto, nullptr);
    EXPECT_EQ(CacheManager::Instance().pooledCount(CacheManager::MainCardProtoIndex), 1);
    EXPECT_EQ(CacheManager::Instance().pooledCount(CacheManager::CardProtoIndex), static_cast<int>(faces));
}

} // namespace
