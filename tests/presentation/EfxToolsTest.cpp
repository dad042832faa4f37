/*
 * Checks the short-lived effects shown on cards: which template is picked, where the effect sits
 * and how long it lives. A type, language or flag decides the path, the template is placed on or
 * near the target, and timed effects remove themselves as runFor advances the clock. Lifetimes are
 * tested just before and just after the limit through weak handles, because a raw pointer would
 * dangle once the effect is gone.
 */
#include "TestWorld.h"

#include "core/Debuger.h"
#include "presentation/EfxPath.h"

#include <cmath>

using namespace QuillFrameWork;
using QuillHost::SceneObject;
using QuillHost::Vector3;

namespace {

class EfxToolsTest : public QuillTest::TestWorld {
protected:
    EfxTools& efx() { return EfxTools::Instance(); }
    SceneObject* card(Vector3 at) {
        SceneObject* o = host().createObject("card");
        o->setPosition(at);
        return o;
    }
};

TEST_F(EfxToolsTest, EveryEffectTemplateLoads) {
    // Walks the enum itself, so a new EfxType without a loadable template fails here without a
    // change to the test.
    for (auto& entry : enumEntries<EfxType>()) {
        std::string path = EfxPath::GetEfxPath(entry.value);
        EXPECT_NE(host().templates().load(path), nullptr) << path << ": " << host().templates().lastError();
    }
    // Asks for the floor path 30 times with each flag and for the face path 60 times, so a path
    // that varies between calls has many chances to show a missing template.
    for (int i = 0; i < 60; ++i)
        for (const std::string& path : {EfxPath::GetFloorBloodPath(i % 2 == 0), EfxPath::GetFaceBloodPath(true)})
            EXPECT_NE(host().templates().load(path), nullptr) << path << ": " << host().templates().lastError();
    EXPECT_EQ(EfxPath::GetEfxPath(static_cast<EfxType>(99)), "");
}

TEST_F(EfxToolsTest, TextsFollowTheLanguageAndGoAwayAfterThreeSeconds) {
    struct Case {
        LanguageType lang;
        const char* block;
        const char* back;
    };
    // English uses the "_en" templates, and none falls back to the same ones as CH. The break text
    // has a single template for all three.
    const Case cases[] = {{LanguageType::CH, "BlockText", "BlockBackHurtText"},
                          {LanguageType::EN, "BlockText_en", "BlockBackHurtText_en"},
                          {LanguageType::none, "BlockText", "BlockBackHurtText"}};
    SceneObject* target = card({100.f, 100.f, 0.f});
    for (auto& c : cases) {
        efx().nowLang = c.lang;
        SceneObject* block = efx().ShowBlockEFX(target);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->name(), c.block);
        EXPECT_EQ(block->parent(), target);
        EXPECT_EQ(efx().ShowBlockBackHurtEFX(target)->name(), c.back);
        EXPECT_EQ(efx().ShowBreakBlockEFX(target)->name(), "BreakBlockText");
    }
    efx().nowLang = LanguageType::CH;
    // A fresh text, so its three seconds start now: it must live at 2.9 and be gone at 3.1.
    auto shown = efx().ShowBlockEFX(target)->weak();
    runFor(2.9f);
    EXPECT_FALSE(shown.expired());
    runFor(0.2f);
    EXPECT_TRUE(shown.expired());
}

TEST_F(EfxToolsTest, LanguageIsTakenFromTheSettingsWhenMade) {
    // Must be written before the first efx() call of the test, because the language is read when
    // the instance is made. The other tests change nowLang directly.
    settings().language = LanguageType::EN;
    EXPECT_EQ(efx().nowLang, LanguageType::EN);
}

TEST_F(EfxToolsTest, HurtTextsPickByWhoAndSitTowardsTheHit) {
    struct Case {
        bool dead, enemy;
        const char* name;
    };
    const Case cases[] = {{true, true, "DeadText"}, {false, true, "HurtText"}, {true, false, "MyDeadText"},
                          {false, false, "MyHurtText"}};
    SceneObject* target = card({100.f, 100.f, 0.f});
    // Straight above the target, so the shift towards the hit is purely vertical: x stays 100 and
    // y becomes 100 + 0.2.
    SceneObject* source = card({100.f, 600.f, 0.f});
    for (auto& c : cases) {
        SceneObject* text = efx().ShowHurtTextEFX(target, source, c.dead, c.enemy);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->name(), c.name);
        Vector3 at = text->position();
        EXPECT_NEAR(at.x, 100.f, 1e-4f);
        EXPECT_NEAR(at.y, 100.2f, 1e-4f);
    }
    efx().nowLang = LanguageType::EN;
    // A null source is allowed, for a hurt with nobody to point towards.
    EXPECT_EQ(efx().ShowHurtTextEFX(target, nullptr, false, false)->name(), "MyHurtText_en");
}

TEST_F(EfxToolsTest, FloorBloodMovesOntoTheLandKeepingItsPlace) {
    SceneObject* target = card({300.f, 200.f, 0.f});
    SceneObject* land = card({0.f, 0.f, 0.f});
    // With the land scaled by 2, keeping the stain's world size of 0.5 needs a local scale of
    // 0.25. A stain moved without that correction would show up as 1.
    land->setLocalScale({2.f, 2.f, 1.f});
    SceneObject* blood = efx().ShowFloorBlood(target, land, true, 0.5f);
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->parent(), land);
    EXPECT_EQ(blood->name().substr(0, 1), "b");
    Vector3 at = blood->position();
    EXPECT_NEAR(at.x, 300.f, 1e-3f);
    EXPECT_NEAR(at.y, 200.f, 1e-3f);
    EXPECT_NEAR(at.z, 0.18f, 1e-4f);
    EXPECT_NEAR(blood->lossyScale().x, 0.5f, 1e-4f);
    // The turn varies from stain to stain, so only its range is checked: from -360 up to, but not
    // including, 360.
    float z = blood->localEulerAngles().z;
    EXPECT_GE(z, -360.f);
    EXPECT_LT(z, 360.f);
    runFor(4.f);
    EXPECT_FALSE(blood->isDestroyed()); // stains stay
}

TEST_F(EfxToolsTest, FlashJoinsTwoCardsAndAllThreePartsGoAfterPointEightSeconds) {
    SceneObject* parent = card({});
    SceneObject* from = card({10.f, 10.f, 0.f});
    SceneObject* to = card({400.f, 10.f, 0.f});
    SceneObject* chain = efx().ShowFlashEFX(from, to, parent);
    ASSERT_NE(chain, nullptr);
    // The two end pieces hang on the cards and not on the chain, so they are found there by name,
    // and removing the chain alone would leave them behind.
    SceneObject* end1 = from->findChild("1");
    SceneObject* end2 = to->findChild("2");
    ASSERT_NE(end1, nullptr);
    ASSERT_NE(end2, nullptr);
    EXPECT_EQ(end2->localPosition(), Vector3{});
    // The handles are taken before time runs. The checks at 0.75 and 0.85 seconds enclose the
    // limit of 0.8 for all three parts.
    auto parts = {chain->weak(), end1->weak(), end2->weak()};
    runFor(0.75f);
    for (auto& p : parts) EXPECT_FALSE(p.expired());
    runFor(0.1f);
    for (auto& p : parts) EXPECT_TRUE(p.expired());
}

TEST_F(EfxToolsTest, WeaponBloodSpotShowsAndHidesItsChild) {
    SceneObject* weapon = card({});
    // The spot is found by its name, "blood", and only switched on and off; it is neither made nor
    // destroyed. It starts hidden so that showing it makes a visible difference.
    SceneObject* spot = host().createObject("blood", weapon);
    spot->setActive(false);
    efx().ShowWpBloodSpot(weapon);
    EXPECT_TRUE(spot->activeSelf());
    efx().CleanWpBloodSpot(weapon);
    EXPECT_FALSE(spot->activeSelf());
    efx().ShowWpBloodSpot(card({})); // no child: nothing happens
}

} // namespace
