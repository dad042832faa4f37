/*
 * Exercises a registry that creates objects from class names held as text. A name is registered
 * with a base type and a concrete type, and creation returns the object through that base or null.
 * Asking for an unknown name gives null and a log entry, while registering a name twice throws.
 * The remaining tests cover the per-battle dictionary and asset lookups that need a running host.
 */
#include "data/DataUtils.h"
#include "core/Debuger.h"
#include "host/Host.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace QuillFrameWork;

namespace {

struct Skill {
    virtual ~Skill() = default;
    virtual int number() const = 0;
};
struct Skill12 : Skill {
    int number() const override { return 12; }
};
struct Effect {
    virtual ~Effect() = default;
};
struct Fade : Effect {};

} // namespace

TEST(DataUtilsTest, CreatesRegisteredClassesByName) {
    DataUtils utils;
    utils.registerClass<Skill, Skill12>("CardSkillObject12");
    // The registered name decides what is created, and it need not match the C++ name Skill12.
    std::unique_ptr<Skill> skill = utils.getActivator<Skill>("CardSkillObject12");
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->number(), 12);
    ASSERT_NE(utils.getTypeByName("CardSkillObject12"), nullptr);
    EXPECT_NE(utils.getActivator<Skill>(*utils.getTypeByName("CardSkillObject12")), nullptr);
}

TEST(DataUtilsTest, AnswersNoneForWhatItCannotCreate) {
    DataUtils utils;
    utils.registerClass<Effect, Fade>("TransitionPostObject");
    utils.registerPlaceholder("CardConditionObject7");
    LogCapture capture;
    EXPECT_EQ(utils.getTypeByName("cardskillobject12"), nullptr);
    EXPECT_EQ(utils.getActivator<Skill>("CardSkillObject99"), nullptr);
    EXPECT_EQ(utils.getActivator<Skill>("TransitionPostObject"), nullptr);
    EXPECT_TRUE(utils.hasClass("CardConditionObject7"));
    EXPECT_EQ(utils.getActivator<Skill>("CardConditionObject7"), nullptr);
    // The three entries match the three failed getActivator calls: an unknown name, a class
    // registered under Effect instead of Skill, and a placeholder. The failed getTypeByName lookup
    // adds none.
    EXPECT_EQ(capture.count("DataUtils: cannot create"), 3);
}

TEST(DataUtilsTest, ANameRegisteredTwiceStopsTheStart) {
    DataUtils utils;
    utils.registerClass<Skill, Skill12>("CardSkillObject12");
    EXPECT_THROW(utils.registerPlaceholder("CardSkillObject12"), std::logic_error);
}

TEST(DataUtilsTest, BattleClearKeepsTheRegistry) {
    DataUtils utils;
    utils.registerClass<Skill, Skill12>("CardSkillObject12");
    utils.battlePrepare();
    ValueMap map = utils.popDict();
    EXPECT_TRUE(map.empty());
    // Clears what belongs to the battle; the registered classes have to survive it, as they are
    // needed again in the next one.
    utils.battleClear();
    EXPECT_TRUE(utils.popDict().empty());
    EXPECT_TRUE(utils.hasClass("CardSkillObject12"));
}

TEST(DataUtilsTest, AssetsComeFromTheRunningHostOnly) {
    DataUtils utils;
    EXPECT_EQ(utils.getAnimator("C701"), nullptr);
    EXPECT_EQ(utils.getTableBackObject("desk_night"), nullptr);
    // Before this line no host runs and the lookups give null. With one running, unknown names
    // still give null.
    QuillHost::Host host;
    EXPECT_EQ(utils.getAnimator("no_such_card"), nullptr);
    EXPECT_EQ(utils.getTableBackObject("no_such_back"), nullptr);
}
