/*
 * Takes views out of the pools, wears them out as a user would, gives them back and checks what
 * the next user receives. A pooled view waits inactive under a hidden holder object, and its
 * transform, opacity, sound and tweens must not leak into its next use. How much is reset, and
 * whether on return or on the next pop, differs by kind. Further tests cover filling a pool ahead
 * of use, missing templates and the destruction of all pooled views.
 */
#include "TestWorld.h"

#include "core/Debuger.h"
#include "host/FadeGroup.h"
#include "host/SoundSource.h"

using namespace QuillFrameWork;
using QuillHost::FadeGroup;
using QuillHost::SceneObject;
using QuillHost::SoundSource;
using QuillHost::Vector3;

namespace {

class CacheManagerTest : public QuillTest::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        templateFromFixture("Test/PoolCard", "ui/PoolCard.json");
        // All five pools share one fixture template, so differences between the kinds come from
        // CacheManager and not from the template. The paths must be set before the first pop,
        // which is when a view is made.
        for (int index : {CacheManager::CardProtoIndex, CacheManager::CardProtoBossIndex, CacheManager::BulletIndex,
                          CacheManager::DialogIndex, CacheManager::SkillProtoIndex})
            pools().prafabPath[index] = "Test/PoolCard";
        parent = host().createObject("parent");
        // A scaled parent tells a proper reset from a kept world size: a card of world size 1
        // would have local scale 0.5 here, while the tests expect 1.
        parent->setLocalScale({2.f, 2.f, 2.f});
    }
    CacheManager& pools() { return CacheManager::Instance(); }
    // What a user does to a view before giving it back.
    void wearOut(SceneObject* view) {
        view->getComponent<FadeGroup>()->setAlpha(0.1f);
        // Added only when absent, so a view worn out twice does not end up with two sources.
        if (!view->getComponent<SoundSource>()) view->addComponent<SoundSource>();
        view->setLocalPosition({30.f, 40.f, 0.f});
        view->setLocalScale({3.f, 3.f, 3.f});
        view->setLocalEulerAngles({0.f, 0.f, 45.f});
        // The two-second move is still running when the view goes back. Left alive, it would drag
        // the view about in the hands of its next user.
        host().tweens().localMove(*view, {500.f, 0.f, 0.f}, 2.f);
    }

    SceneObject* parent = nullptr;
};

TEST_F(CacheManagerTest, EmptyPoolMakesANewViewThatShowsOpaqueWithoutSound) {
    SceneObject* card = pools().popCardProto(parent);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->parent(), parent);
    EXPECT_TRUE(card->activeInHierarchy());
    EXPECT_EQ(card->localPosition(), Vector3{});
    EXPECT_EQ(card->localScale(), Vector3::one());
    EXPECT_FLOAT_EQ(card->getComponent<FadeGroup>()->getAlpha(), 1.f);
    // The template has no sound source, so the null found after reuse in the next test means that
    // an added one was taken away.
    EXPECT_EQ(card->getComponent<SoundSource>(), nullptr);
}

TEST_F(CacheManagerTest, ReturnedViewWaitsHiddenAndComesBackReset) {
    SceneObject* card = pools().popCardProto(parent);
    wearOut(card);
    pools().pushCardProto(card);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(card->parent(), pools().holder());
    EXPECT_EQ(pools().holder()->name(), "cacheObject");
    // The holder itself is inactive too, so anything under it stays hidden.
    EXPECT_FALSE(pools().holder()->activeSelf());
    EXPECT_FALSE(host().tweens().isTweening(card));
    EXPECT_EQ(pools().pooledCount(CacheManager::CardProtoIndex), 1);
    // Pushing the same view twice must not hand it to two users.
    pools().pushCardProto(card);
    EXPECT_EQ(pools().pooledCount(CacheManager::CardProtoIndex), 1);

    // A different parent shows that the pop really moves the view and does not merely leave it
    // where it was first made.
    SceneObject* other = host().createObject("other");
    EXPECT_EQ(pools().popCardProto(other), card);
    EXPECT_EQ(card->parent(), other);
    EXPECT_TRUE(card->activeSelf());
    EXPECT_EQ(card->localPosition(), Vector3{});
    EXPECT_EQ(card->localScale(), Vector3::one());
    EXPECT_FLOAT_EQ(card->getComponent<FadeGroup>()->getAlpha(), 1.f);
    EXPECT_EQ(card->getComponent<SoundSource>(), nullptr);
    EXPECT_EQ(pools().pooledCount(CacheManager::CardProtoIndex), 0);
}

TEST_F(CacheManagerTest, EachKindResetsItsOwnWay) {
    SceneObject* boss = pools().popCardProtoBoss(parent);
    wearOut(boss);
    pools().pushCardProtoBoss(boss);
    ASSERT_EQ(pools().popCardProtoBoss(parent), boss);
    EXPECT_NE(boss->getComponent<SoundSource>(), nullptr); // the boss keeps its sound

    SceneObject* bullet = pools().popBulletObject(parent);
    wearOut(bullet);
    pools().pushBulletObject(bullet);
    // Checked before the next pop: the bullet's rotation is already cleared when it is returned.
    EXPECT_EQ(bullet->localEulerAngles(), Vector3{});
    ASSERT_EQ(pools().popBulletObject(parent), bullet);
    // Bullets come out at scale 10 and not 1, whatever scale they were given back with.
    EXPECT_EQ(bullet->localScale(), (Vector3{10.f, 10.f, 10.f}));
    EXPECT_EQ(bullet->localPosition(), Vector3{});

    SceneObject* text = pools().popDialog(parent);
    wearOut(text);
    pools().pushDialog(text);
    ASSERT_EQ(pools().popDialog(parent), text);
    EXPECT_EQ(text->localScale(), Vector3::one());
    EXPECT_EQ(text->localEulerAngles(), Vector3{});
}

TEST_F(CacheManagerTest, SkillSlipsOfOneCardStackAndCloseUpWhenOneGoes) {
    SceneObject* face = host().createObject("eftNamesPt", parent);
    SceneObject* first = pools().popSkillProto(face);
    SceneObject* second = pools().popSkillProto(face);
    SceneObject* third = pools().popSkillProto(face);
    EXPECT_EQ(first->localPosition(), Vector3{});
    EXPECT_GT(second->localPosition().y, first->localPosition().y);
    EXPECT_GT(third->localPosition().y, second->localPosition().y);

    // Copied before the push, since returning the slip moves it out of the stack and its old place
    // could no longer be read.
    const Vector3 secondPlace = second->localPosition();
    pools().pushSkillProto(second);
    EXPECT_EQ(first->localPosition(), Vector3{});
    // The third slip drops exactly into the gap, so the places depend on the slips that remain and
    // not on how many were ever popped.
    EXPECT_EQ(third->localPosition(), secondPlace);
    // Another card's slips start at their own place.
    SceneObject* other = pools().popSkillProto(host().createObject("eftNamesPt", parent));
    EXPECT_EQ(other->localPosition(), Vector3{});
}

TEST_F(CacheManagerTest, PlaceholderIndexesAndMissingTemplatesGiveNothingAndSaySo) {
    LogCapture log;
    // Marks index 9 as a kind that popObject does not make views for. It must answer null with an
    // error naming the index, not crash.
    pools().ResourceTypes[9] = CacheManager::ResourceType::Animator;
    EXPECT_EQ(pools().popObject(9), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "CacheManager没有设置对应类型:9"));

    pools().prafabPath[CacheManager::DialogIndex] = "Test/NoSuchTemplate";
    EXPECT_EQ(pools().popDialog(parent), nullptr);
    EXPECT_EQ(pools().popDialog(parent), nullptr);
    // Two failed pops, one line: the message is given once per pool, so a broken path cannot flood
    // the log. DialogIndex is the 6 in it.
    EXPECT_EQ(log.count("CacheManager: no template for pool 6"), 1);
}

TEST_F(CacheManagerTest, WarmedViewsWaitHiddenAndAreHandedOutBeforeAnyIsMade) {
    // The arguments are the pool, the number wanted in it and the most this call may make; the
    // result is the number made. Wanting 5 with a limit of 3 makes 3, then a limit of 10 makes
    // only the missing 2, then nothing.
    EXPECT_EQ(pools().warm(CacheManager::CardProtoIndex, 5, 3), 3); // at most what it may make
    EXPECT_EQ(pools().warm(CacheManager::CardProtoIndex, 5, 10), 2); // then only what is missing
    EXPECT_EQ(pools().warm(CacheManager::CardProtoIndex, 5, 10), 0);
    EXPECT_EQ(pools().pooledCount(CacheManager::CardProtoIndex), 5);
    // A copy of the list, because each pop below takes a child away from the holder.
    std::vector<SceneObject*> waiting = pools().holder()->children();
    ASSERT_EQ(waiting.size(), 5u);
    for (SceneObject* view : waiting) EXPECT_FALSE(view->activeSelf());

    for (int i = 0; i < 5; ++i) {
        SceneObject* card = pools().popCardProto(parent);
        // Each card must be one of the five that waited; a freshly made one would not be in the
        // list.
        EXPECT_NE(std::find(waiting.begin(), waiting.end(), card), waiting.end());
        EXPECT_TRUE(card->activeInHierarchy());
        EXPECT_FLOAT_EQ(card->getComponent<FadeGroup>()->getAlpha(), 1.f);
    }
    // A missing template makes nothing and says so once.
    LogCapture log;
    pools().prafabPath[CacheManager::DialogIndex] = "Test/NoSuchTemplate";
    EXPECT_EQ(pools().warm(CacheManager::DialogIndex, 3, 3), 0);
    EXPECT_EQ(log.count("CacheManager: no template for pool 6"), 1);
}

TEST_F(CacheManagerTest, StopDestroysEveryPooledViewAtOnce) {
    SceneObject* a = pools().popCardProto(parent);
    SceneObject* b = pools().popBulletObject(parent);
    // Weak handles are taken while the views still exist. After stop() the raw pointers dangle and
    // only the handles may be asked.
    auto weakA = a->weak();
    auto weakB = b->weak();
    pools().pushCardProto(a);
    pools().pushBulletObject(b);
    pools().stop();
    // No frame runs between stop() and this check, so the views must be destroyed at once and not
    // at the end of a frame.
    EXPECT_TRUE(weakA.expired());
    EXPECT_TRUE(weakB.expired());
    EXPECT_EQ(pools().pooledCount(CacheManager::CardProtoIndex), 0);
    EXPECT_NE(pools().popCardProto(parent), nullptr); // and it still works afterwards
}

} // namespace
