// The kinds' own looks on real card views (headless host): a held card lets
// touches through to its hand and covers it, held weapons face the hand's
// side, the left eye is mirrored, and the heart glows while a stranger waits.
#include "support/KindTestWorld.h"

#include "card_view/CardProto.h"
#include "battle/CardViewComponents.h"
#include "battle/MainCardProto.h"
#include "host/Animator.h"
#include "host/FadeGroup.h"
#include "host/Image.h"
#include "host/SceneObject.h"
#include <set>
#include "host/Text.h"
#include "presentation/CacheManager.h"

#include <cstdlib>
#include <filesystem>

namespace KindTest {
namespace {

using QuillFrameWork::CacheManager;

// The kinds' tables beside the game's own templates.
class ViewRoot {
public:
    static const std::string& path() {
        static ViewRoot root;
        return root.path_;
    }
    ~ViewRoot() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    ViewRoot() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "quill-kinds-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary resource root");
        path_ = pattern;
        fs::create_directory_symlink(fs::path(QUILL_TEST_FIXTURES) / "kinds" / "Data", fs::path(path_) / "Data");
        fs::create_directory_symlink(fs::path(QUILL_SOURCE_RESOURCES) / "Prefabs", fs::path(path_) / "Prefabs");
    }
    std::string path_;
};

class KindViewTest : public KindWorld {
protected:
    void SetUp() override {
        KindWorld::SetUp();
        QuillHost::Resources::instance().setRoot(ViewRoot::path());
        CacheManager::DestroyInstance();
        registerCardViewComponents();
        QuillHost::SceneObject* board = host->createObject("board");
        std::map<SlotName, QuillHost::SceneObject*> anchors;
        float x = 0.f;
        for (auto& entry : QuillFrameWork::enumEntries<SlotName>()) {
            if (entry.value == SlotName::none) continue;
            auto* anchor = host->createObject(std::string(entry.name), board);
            anchor->setLocalPosition({x, 0.f, 0.f});
            x += 200.f;
            anchors[entry.value] = anchor;
        }
        screen->buildSlotObjects(anchors);
        screen->popMainCardProto = [](CardObject& card) -> MainCardProto* {
            auto* object = CacheManager::Instance().popMainCardProto(card.pt);
            return object ? object->getComponent<MainCardProto>() : nullptr;
        };
        screen->pushMainCardProto = [](MainCardProto* view) {
            CacheManager::Instance().pushMainCardProto(view->self ? view->self : &view->owner());
        };
        layBody();
    }

    void TearDown() override {
        screen->endBattle();
        host.reset();
        CacheManager::DestroyInstance();
        KindWorld::TearDown();
    }

    static float pictureScaleX(CardObject* card) {
        CardProto* face = card && card->mainCardProto ? card->mainCardProto->topProto() : nullptr;
        if (!face || !face->pic) return 0.f;
        return face->pic->owner().localScale().x;
    }
};

TEST_F(KindViewTest, AHeldWeaponCoversItsHandAndLetsTouchesThrough) {
    CardObject* left = place(SlotName::room1, Weapon);
    CardObject* right = place(SlotName::room2, Weapon);
    ASSERT_TRUE(play(leftHand(), left));
    ASSERT_TRUE(play(rightHand(), right));
    ASSERT_NE(left->canvasGroup, nullptr);
    ASSERT_NE(leftHand()->canvasGroup, nullptr);
    EXPECT_FALSE(left->canvasGroup->blocksRaycasts());
    EXPECT_FLOAT_EQ(leftHand()->canvasGroup->alpha, 0.f);
    // Held weapons face the side of their hand.
    EXPECT_GT(pictureScaleX(left), 0.f);
    EXPECT_LT(pictureScaleX(right), 0.f);

    // Eaten, the weapon frees the hand again.
    ASSERT_TRUE(play(at(SlotName::mouth), leftHand()));
    EXPECT_TRUE(left->isOver);
    EXPECT_FLOAT_EQ(leftHand()->canvasGroup->alpha, 1.f);
}

TEST_F(KindViewTest, TheLeftEyeIsMirrored) {
    EXPECT_LT(pictureScaleX(at(SlotName::eyeL)), 0.f);
    EXPECT_GT(pictureScaleX(at(SlotName::eyeR)), 0.f);
}

TEST_F(KindViewTest, TheHeartGlowsWhileAStrangerWaits) {
    CardProto* face = at(SlotName::heart)->mainCardProto->topProto();
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->recommendEft_animator, nullptr);
    EXPECT_FALSE(face->recommendEft_animator->getBool("isActive"));
    place(SlotName::room2, SilentNpc);
    EXPECT_TRUE(face->recommendEft_animator->getBool("isActive"));
}

// A drag the table lock cancels, while moving or at the drop, puts out the
// target's light as a finished drag does.
TEST_F(KindViewTest, ATargetsLightGoesOutWhenADragEnds) {
    enum class End { Drop, LockWhileMoving, LockAtDrop };
    for (End end : {End::Drop, End::LockWhileMoving, End::LockAtDrop}) {
        CardObject* weapon = place(SlotName::room1, Weapon);
        CardProto* face = weapon->mainCardProto->topProto();
        ASSERT_NE(face, nullptr);
        QuillHost::PointerEventData data;
        leftHand()->CardProtoOnBeginDrag(data);
        ASSERT_TRUE(face->lightStatePic->owner().activeSelf());
        if (end != End::Drop) table->setAddPlayerObject("test lock", false);
        if (end == End::LockWhileMoving) leftHand()->CardProtoOnDragMove(data);
        leftHand()->CardProtoOnEndDrag(data);
        EXPECT_FALSE(face->lightStatePic->owner().activeSelf()) << static_cast<int>(end);
        EXPECT_TRUE(table->actQueueObjectList.empty());
        table->removeAddPlayerObjectKey("test lock");
        table->removeCardObject(weapon, false, CardDeathType::Normal);
    }
}

// The table passes a drag on to every card that follows the dragged one:
// cards that were there when it came and cards that came after it; the
// dragged card itself and a card that has left stay dark.
TEST_F(KindViewTest, ADragLightsTheCardsThatFollowTheDraggedOne) {
    enum class Hand { LaidFirst, DealtAfterTheWeapon };
    for (Hand hand : {Hand::LaidFirst, Hand::DealtAfterTheWeapon}) {
        CardObject* weapon = place(SlotName::room1, Weapon);
        CardObject* gone = place(SlotName::room3, Drug);
        table->removeCardObject(gone, false, CardDeathType::Normal);
        step(30);
        if (hand == Hand::DealtAfterTheWeapon) {
            table->removeCardObject(leftHand(), false, CardDeathType::Normal);
            place(SlotName::handL_empty, HandL);
        }
        ASSERT_NE(leftHand(), nullptr);
        CardProto* weaponFace = weapon->mainCardProto->topProto();
        CardProto* handFace = leftHand()->mainCardProto->topProto();
        ASSERT_NE(weaponFace, nullptr);
        ASSERT_NE(handFace, nullptr);
        QuillHost::PointerEventData data;
        leftHand()->CardProtoOnBeginDrag(data);
        EXPECT_TRUE(weaponFace->lightStatePic->owner().activeSelf()) << static_cast<int>(hand);
        EXPECT_FALSE(handFace->lightStatePic->owner().activeSelf()) << static_cast<int>(hand);
        if (gone->mainCardProto) {
            EXPECT_FALSE(gone->mainCardProto->topProto()->lightStatePic->owner().activeSelf()) << static_cast<int>(hand);
        }
        leftHand()->CardProtoOnEndDrag(data);
        EXPECT_FALSE(weaponFace->lightStatePic->owner().activeSelf()) << static_cast<int>(hand);
        table->removeCardObject(weapon, false, CardDeathType::Normal);
        step(30);
    }
}

// The light's colour is not all it says: its label starts with a shape, one
// per kind of action, so harm and healing differ without red and green.
TEST_F(KindViewTest, ATargetsLightCarriesTheShapeOfItsAction) {
    layBody(WeakHeart);
    place(SlotName::handR, Weapon);
    CardObject* monster = place(SlotName::room1, Monster);
    CardObject* drug = place(SlotName::room2, Drug);
    CardObject* weapon = place(SlotName::room3, Weapon);
    std::set<std::string> shapes;
    auto labelOf = [](CardObject* card) {
        return card->mainCardProto->topProto()->text_action->getComponentInChildren<QuillHost::Text>(true)->text();
    };
    // A strike (the armed right hand), a pick-up and a heal (the empty left hand).
    const std::pair<CardObject*, std::vector<CardObject*>> drags[] = {{rightHand(), {monster}},
                                                                       {leftHand(), {weapon, drug}}};
    for (const auto& [hand, targets] : drags) {
        QuillHost::PointerEventData data;
        hand->CardProtoOnBeginDrag(data);
        for (CardObject* card : targets) {
            std::string label = labelOf(card);
            std::string mark(CardObject::actionShapeMark(hand->getCardEventType(card)));
            ASSERT_FALSE(mark.empty());
            EXPECT_EQ(label.rfind(mark, 0), 0u) << label;
            shapes.insert(mark);
        }
        hand->CardProtoOnEndDrag(data);
    }
    EXPECT_EQ(shapes.size(), 3u) << "a strike, a heal and a pick-up look alike";
}

} // namespace
} // namespace KindTest
