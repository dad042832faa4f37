// The boss's face on a headless host with the game's templates: a life mark
// per layer, the phase-change mark and grey face while it changes, and the
// name marks of phase skills landing.
#include "support/SkillTestWorld.h"
#include "support/TempResourceRoot.h"

#include "battle/BossCardObject.h"
#include "card_view/CardProto.h"
#include "battle/CardViewComponents.h"
#include "battle/MainCardProto.h"
#include "data/BossData.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "host/null/NullBackend.h"
#include "presentation/CacheManager.h"

#include <cstdlib>
#include <filesystem>

namespace SkillTest {
namespace {

using QuillFrameWork::CacheManager;
using QuillFrameWork::Value;
using QuillFrameWork::ValueList;
using QuillFrameWork::ValueMap;
using S = CardObjectStatus;

// The skill fixture tables beside the game's own templates.
const std::string& BossViewRootPath() {
    // Made on first use and kept until the program ends, so all tests here share one root. The
    // path is declared after the root because it is read from it.
    static TempResourceRoot root("boss", std::filesystem::path(QUILL_TEST_FIXTURES) / "skills" / "Data");
    static const std::string path = root.path().string();
    return path;
}

// Puts a real table and a real host side by side: the table runs the battle, and the screen's pop
// and push hooks lend it card views from the cache. The boss and its face are ready when a test
// body starts.
class BossViewTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        QuillHost::Resources::instance().setRoot(BossViewRootPath());
        // Views cached by an earlier test would belong to a host that is gone, so the cache starts
        // empty.
        CacheManager::DestroyInstance();
        host = std::make_unique<QuillHost::Host>(&backend);
        registerCardViewComponents();
        registerBossCardClass(classes);
        // Copied before the member is replaced, since the new factory falls back on it for every
        // kind but the boss; reading the member inside the lambda would make it call itself.
        auto kinds = table->cardFactory;
        table->cardFactory = [this, kinds](const std::string& name) -> std::unique_ptr<CardObject> {
            if (name == "BossCardObject") return classes.getActivator<CardObject>(name);
            return kinds(name);
        };
        std::map<SlotName, QuillHost::SceneObject*> anchors;
        QuillHost::SceneObject* board = host->createObject("board");
        // Each slot but none gets an object named after it, for the screen to build its slot on.
        for (auto& entry : QuillFrameWork::enumEntries<SlotName>())
            if (entry.value != SlotName::none) anchors[entry.value] = host->createObject(std::string(entry.name), board);
        screen->buildSlotObjects(anchors);
        screen->popMainCardProto = [](CardObject& card) -> MainCardProto* {
            auto* object = CacheManager::Instance().popMainCardProto(card.pt);
            // An empty result is passed on as null, so a card may be left without a view.
            return object ? object->getComponent<MainCardProto>() : nullptr;
        };
        screen->pushMainCardProto = [](MainCardProto* view) {
            CacheManager::Instance().pushMainCardProto(view->self ? view->self : &view->owner());
        };
        heart = place(SlotName::heart, 1);
        // The boss is given all phases of group 7 in order, while its card data is copied from the
        // first, so the table row itself stays unchanged.
        const auto* phases = QuillFrameWork::MainData::Instance().findBossGroup(7);
        ValueList list;
        for (QuillFrameWork::BossData* phase : *phases) list.push_back(Value::object(phase));
        ValueMap extras{{"groupDataList", Value(list)}};
        boss = dynamic_cast<BossCardObject*>(table->addCardObject(
            SlotName::boss, table->copyCardData(*phases->front()->cardData()), true, CardBirthType::BossBirth, 0, &extras));
        // Lets the birth play out, so the view and its life marks exist before they are checked.
        frames(30);
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(boss->mainCardProto, nullptr);
        face = boss->mainCardProto->topProto();
        ASSERT_NE(face, nullptr);
        ASSERT_GE(face->bossLifeList.size(), 3u);
    }

    void TearDown() override {
        // The battle ends first, while the host and the cache can still take the views back; then
        // the host goes, then the cache, and the table's world last.
        screen->endBattle();
        host.reset();
        CacheManager::DestroyInstance();
        World::TearDown();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The table moves before the host, so the views see this frame's battle state and not
            // the last one's.
            table->update(kFrame);
            host->step(kFrame);
        }
    }
    int marksShown() const {
        int n = 0;
        for (auto* mark : face->bossLifeList) n += mark->activeSelf() ? 1 : 0;
        return n;
    }
    // A spent layer keeps its mark but in grey, so lit marks are those both active and not in the
    // grey colour.
    int marksLit() const {
        int n = 0;
        for (auto* mark : face->bossLifeList)
            if (mark->activeSelf() && mark->getComponent<QuillHost::Image>()->color() != CardProto::grayColor) ++n;
        return n;
    }

    QuillHost::NullBackend backend;
    std::unique_ptr<QuillHost::Host> host;
    QuillFrameWork::DataUtils classes;
    CardObject* heart = nullptr;
    BossCardObject* boss = nullptr;
    CardProto* face = nullptr;
};

TEST_F(BossViewTest, LifeMarksPhaseMarkAndGreyFace) {
    EXPECT_EQ(marksShown(), 3);
    EXPECT_EQ(marksLit(), 3);
    for (auto* icon : face->lifeIconList) EXPECT_FALSE(icon->activeSelf());
    ASSERT_NE(face->boss_interval_GO, nullptr);
    EXPECT_FALSE(face->boss_interval_GO->activeSelf());
    EXPECT_FALSE(face->isGray());

    CardAtkPara* para = attack(heart, boss, 3);
    table->unitManager->createBullet(para);
    // Long enough for the bullet to land and short enough for the phase change to be still going
    // on.
    frames(14);
    ASSERT_TRUE(boss->isChangingPhase());
    EXPECT_EQ(marksShown(), 3);
    // One of the three layers is spent: its mark is greyed, not hidden.
    EXPECT_EQ(marksLit(), 2);
    EXPECT_TRUE(face->boss_interval_GO->activeSelf());
    EXPECT_TRUE(face->isGray());
}

// The boss's back is night-dark: dark ink on it cannot be read.
TEST_F(BossViewTest, TheNameIsWrittenInPaleInkOnTheDarkBack) {
    ASSERT_NE(face->cardName, nullptr);
    EXPECT_FALSE(face->cardName->text().empty());
    // Weighs the channels by how bright the eye finds them; white gives 1 and pure blue only 0.07,
    // so a strong colour alone does not pass as pale.
    auto pale = [](QuillHost::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b > 0.8f; };
    EXPECT_TRUE(pale(face->cardName->color()));
    if (face->cardTypeName) {
        EXPECT_TRUE(pale(face->cardTypeName->color()));
    }
    // Refreshing the face must not bring back a dark default ink.
    boss->refreshDefaultUI(*face);
    EXPECT_TRUE(pale(face->cardName->color()));
}

TEST_F(BossViewTest, PhaseSkillMarksLandInAThirdOfASecond) {
    // Phase 2 carries the named skills 980 and 981 (and 999, which the table lacks).
    QuillFrameWork::BossData* second = QuillFrameWork::MainData::Instance().findBossGroup(7)->at(1);
    float seconds = boss->addSkillByBossData(second);
    // The returned time is how long the marks need to land, which the caller can wait for.
    EXPECT_NEAR(seconds, 1.f / 3.f, 1e-4f);
    // Three skills are named but 999 has no row, so it is skipped and two objects are made.
    ASSERT_EQ(boss->skillObjectList.size(), 2u);
    auto* skill = dynamic_cast<CardBaseSkillObject*>(boss->skillObjectList[0]);
    ASSERT_NE(skill, nullptr);
    QuillHost::SceneObject* label = skill->eftNameGos.at(face);
    // The name mark starts at eight times its size and shrinks to 1 as it lands.
    EXPECT_FLOAT_EQ(label->localScale().x, 8.f);
    frames(30);
    EXPECT_NEAR(label->localScale().x, 1.f, 1e-3f);
    // The card's own scale is checked too, since it must be back at its normal size once the marks
    // are down.
    EXPECT_NEAR(boss->mainCardProto->self->localScale().x, 1.f, 1e-3f);
    // Without skills there is nothing to wait for, and the old ones are gone.
    QuillFrameWork::BossData* first = QuillFrameWork::MainData::Instance().findBossGroup(7)->at(0);
    EXPECT_EQ(boss->addSkillByBossData(first), 0.f);
    EXPECT_TRUE(boss->skillObjectList.empty());
}

} // namespace
} // namespace SkillTest
