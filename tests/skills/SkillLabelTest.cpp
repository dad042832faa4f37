// A skill's name labels and effect views on the faces of its card, on a
// headless host with the game's templates.
#include "support/SkillTestWorld.h"
#include "support/TempResourceRoot.h"

#include "card_view/CardProto.h"
#include "battle/CardViewComponents.h"
#include "battle/MainCardProto.h"
#include "host/Animation.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "host/null/NullBackend.h"
#include "presentation/CacheManager.h"

#include <cstdlib>
#include <filesystem>

namespace SkillTest {
namespace {

using QuillFrameWork::CacheManager;

// The skill fixture tables beside the game's own templates.
const std::string& LabelResourceRootPath() {
    // Both statics are built on the first call and shared by the tests after it. The folder has to
    // outlive each test that reads from it, and the stored path is what makes returning a
    // reference valid.
    static TempResourceRoot root("skills", std::filesystem::path(QUILL_TEST_FIXTURES) / "skills" / "Data");
    static const std::string path = root.path().string();
    return path;
}

// Puts one card with two faces on a headless screen. The order of set-up matters: resources, host
// and the view callbacks have to stand before the card is placed, since placing it is what gives
// it a view.
class SkillLabelTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        QuillHost::Resources::instance().setRoot(LabelResourceRootPath());
        // Dropped after the root has been set, so that the next instance is made with these
        // resources in place and holds nothing from an earlier test.
        CacheManager::DestroyInstance();
        host = std::make_unique<QuillHost::Host>(&backend);
        registerCardViewComponents();
        board = host->createObject("board");
        std::map<SlotName, QuillHost::SceneObject*> anchors;
        for (auto& entry : QuillFrameWork::enumEntries<SlotName>())
            if (entry.value != SlotName::none) anchors[entry.value] = host->createObject(std::string(entry.name), board);
        screen->buildSlotObjects(anchors);
        // Gives null when the cache has no object for the card, and the set-up then stops at its
        // check of the view.
        screen->popMainCardProto = [](CardObject& card) -> MainCardProto* {
            auto* object = CacheManager::Instance().popMainCardProto(card.pt);
            return object ? object->getComponent<MainCardProto>() : nullptr;
        };
        // Hands back the object the view names as its own, or the one it is attached to if it
        // names none.
        screen->pushMainCardProto = [](MainCardProto* view) {
            CacheManager::Instance().pushMainCardProto(view->self ? view->self : &view->owner());
        };
        card = place(SlotName::room1, 100);
        ASSERT_NE(card->mainCardProto, nullptr);
        // Two faces, so that the tests can tell a label on each face from a single label on the
        // card.
        card->mainCardProto->checkCardProtoCount(2, true);
        ASSERT_EQ(card->mainCardProto->cardProtoList.size(), 2u);
    }

    void TearDown() override {
        // The battle ends while host and cache still exist, because its views are handed back
        // through the callbacks above. The host goes next, then the cache, and the base world
        // last.
        screen->endBattle();
        host.reset();
        CacheManager::DestroyInstance();
        World::TearDown();
    }

    // A label without a name object or text gives an empty string, so a comparison fails with a
    // readable message instead of crashing.
    static std::string nameOn(QuillHost::SceneObject* label) {
        auto* name = label->find("Name");
        auto* text = name ? name->getComponent<QuillHost::Text>() : nullptr;
        return text ? text->text() : "";
    }
    static bool struckThrough(QuillHost::SceneObject* label) {
        auto* line = label->find("Name/time_out");
        return line && line->activeSelf();
    }
    // Looks the view up by name among those the face already holds and gives null if there is
    // none, so callers check before they use it.
    static QuillHost::SceneObject* effectOn(CardProto* face, const std::string& name) {
        for (auto* effect : face->skillEffectViewObjList)
            if (effect->name() == name) return effect;
        return nullptr;
    }

    // Declared before the host, which keeps a pointer to it, so it is also destroyed after the
    // host.
    QuillHost::NullBackend backend;
    std::unique_ptr<QuillHost::Host> host;
    QuillHost::SceneObject* board = nullptr;
    CardObject* card = nullptr;
};

TEST_F(SkillLabelTest, ANamedSkillLabelsEveryFaceAndShowsItsEffect) {
    CardBaseSkillObject* skill =
        give(card, {.id = 7600, .cost = CostType::LoseLife, .nameId = 3001, .eftView = "shield"}, 2);
    // The map has one label per face, keyed by the face.
    ASSERT_EQ(skill->eftNameGos.size(), 2u);
    for (auto& [face, label] : skill->eftNameGos) {
        EXPECT_EQ(label->parent(), face->eftNamesPt);
        EXPECT_EQ(nameOn(label), "守望Ⅱ");
        EXPECT_FALSE(struckThrough(label));
        // The angle is read as signed: a slight tilt the other way must come back as -5, not 355,
        // to pass.
        float angle = label->localEulerAngles().z;
        EXPECT_TRUE(angle >= -10.f && angle <= 10.f) << angle;
        ASSERT_NE(effectOn(face, "shield"), nullptr);
        EXPECT_TRUE(effectOn(face, "shield")->activeSelf());
        // The face holds views for effects its card does not have; they are switched off, not
        // absent.
        EXPECT_FALSE(effectOn(face, "poison")->activeSelf());
    }

    skill->triggerEffectAni();
    for (auto& [face, label] : skill->eftNameGos) {
        auto* animation = label->getComponent<QuillHost::Animation>();
        ASSERT_NE(animation, nullptr);
        EXPECT_TRUE(animation->isPlaying());
    }

    // A life skill whose card has no life left is struck through.
    card->setCanEnterOverStateObject("hold", false);
    // With the hold set, the card stays on the table at life 0, and the skill can be seen in its
    // unpayable state.
    card->activeData->setLife(0);
    // Changing the life does not redraw the labels by itself here; this call makes them follow.
    skill->refleshSkillShow();
    for (auto& [face, label] : skill->eftNameGos) EXPECT_TRUE(struckThrough(label));
    // The life comes back before the hold is lifted, otherwise the card could go over at that
    // moment.
    card->activeData->setLife(2);
    card->setCanEnterOverStateObject("hold", true);
}

TEST_F(SkillLabelTest, FacesComingAndGoingTakeAndReturnTheirLabels) {
    CardBaseSkillObject* skill = give(card, {.id = 7601, .nameId = 3001, .eftView = "shield"}, 1);
    card->mainCardProto->checkCardProtoCount(3, true);
    // The skill was given while there were two faces; the third got its label without any call to
    // the skill, because the skill listens to the view.
    ASSERT_EQ(skill->eftNameGos.size(), 3u);
    CardProto* top = card->mainCardProto->topProto();
    EXPECT_EQ(nameOn(skill->eftNameGos.at(top)), "守望Ⅰ");
    // The baseline is taken with three labels in use. Going down to one face returns two, and
    // removing the skill returns the last, hence + 2 and then + 3.
    int pooled = CacheManager::Instance().pooledCount(CacheManager::SkillProtoIndex);
    card->mainCardProto->checkCardProtoCount(1, true);
    EXPECT_EQ(skill->eftNameGos.size(), 1u);
    EXPECT_EQ(CacheManager::Instance().pooledCount(CacheManager::SkillProtoIndex), pooled + 2);

    card->removeSkill(skill);
    EXPECT_TRUE(skill->eftNameGos.empty());
    EXPECT_EQ(CacheManager::Instance().pooledCount(CacheManager::SkillProtoIndex), pooled + 3);
    // Labels go back to the pool, but an effect view stays on its face and is merely switched off.
    for (CardProto* face : card->mainCardProto->cardProtoList) EXPECT_FALSE(effectOn(face, "shield")->activeSelf());
    // No longer listening to the view.
    card->mainCardProto->checkCardProtoCount(2, true);
    EXPECT_TRUE(skill->eftNameGos.empty());
}

TEST_F(SkillLabelTest, DefaultAndNamelessSkillsHaveNoLabels) {
    CardBaseSkillObject* nameless = give(card, {.id = 7602, .eftView = "poison"});
    EXPECT_TRUE(nameless->eftNameGos.empty());
    // Label and effect view are independent: without a name there is no label, yet the poison view
    // still shows.
    for (CardProto* face : card->mainCardProto->cardProtoList) EXPECT_TRUE(effectOn(face, "poison")->activeSelf());
    auto* byDefault = dynamic_cast<CardBaseSkillObject*>(
        card->addSkill(record({.id = 7603, .nameId = 3001}), 1, true));
    ASSERT_NE(byDefault, nullptr);
    // The same name text gave labels in the tests above; being added as a default skill is what
    // suppresses them here.
    EXPECT_TRUE(byDefault->eftNameGos.empty());
}

TEST_F(SkillLabelTest, ASpentSkillNoLongerFlashes) {
    CardBaseSkillObject* skill = give(card, {.id = 7604, .cost = CostType::LoseSkill, .nameId = 3001}, 1);
    // The skill is spent within this call, so its labels are checked before any update could drop
    // it from the card.
    skill->triggerSkill(card, card, nullptr);
    EXPECT_TRUE(skill->isOver);
    for (auto& [face, label] : skill->eftNameGos)
        EXPECT_FALSE(label->getComponent<QuillHost::Animation>()->isPlaying());
}

} // namespace
} // namespace SkillTest
