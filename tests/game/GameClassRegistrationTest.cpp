// The one class registration: fills a registry once, and a name some folder
// registers twice stops the start instead of making the wrong class.
#include "data/DataUtils.h"
#include "game/GameClassRegistration.h"
#include "skills/CardBaseSkillObject.h"
#include "skills/CardSkillObject12.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using QuillFrameWork::DataUtils;

namespace {

class GameClassRegistrationTest : public ::testing::Test {
protected:
    // Later tests of this binary start from a registry of their own.
    ~GameClassRegistrationTest() override { DataUtils::destroyInstance(); }
};

TEST_F(GameClassRegistrationTest, FillsAFreshRegistryOnceAndAgainIsHarmless) {
    DataUtils::destroyInstance();
    registerGameClasses();
    for (const char* name : {"QueueActionObject", "MonsterCardObject", "CardSkillObject12", "CardDisplayObject",
                             "TestAddCardBtnNode"})
        EXPECT_TRUE(DataUtils::Instance().hasClass(name)) << name;
    EXPECT_NO_THROW(registerGameClasses());
}

TEST_F(GameClassRegistrationTest, ANameRegisteredTwiceStopsTheStartNamingItsFolder) {
    DataUtils::destroyInstance();
    DataUtils::Instance().registerClass<CardBaseSkillObject, CardSkillObject12>("CardSkillObject12");
    try {
        registerGameClasses();
        FAIL() << "a second CardSkillObject12 was taken without a word";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("skills"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("CardSkillObject12"));
    }
    EXPECT_FALSE(DataUtils::Instance().hasClass("QueueActionObject")) << "a half-filled registry is not marked filled";
}

} // namespace
