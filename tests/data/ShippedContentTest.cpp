/*
 * Loads the tables that ship with the game, not the small fixture ones, and checks that the
 * content hangs together: needed cards and levels exist, boss cards match their phases, and both
 * languages have the same text ids. ParmLib, TextLib and MainData keep what they have loaded, so
 * the fixture switches the resource root and empties them around each test.
 */
#include "data/MainData.h"
#include "data/ParmLib.h"
#include "data/TextLib.h"
#include "host/Resources.h"

#include <gtest/gtest.h>

#include <string>

using namespace QuillFrameWork;

namespace {

// The tables the game ships, read the way start-up reads them.
class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = QuillHost::Resources::instance().root();
        QuillHost::Resources::instance().setRoot(QUILL_SOURCE_RESOURCES);
        // Comes after the new root is set, so whatever loads next is read from the shipped tables.
        forget();
    }
    void TearDown() override {
        // Drops the shipped tables, or later tests in the same process could go on using them
        // under the old root.
        forget();
        QuillHost::Resources::instance().setRoot(previousRoot_);
    }
    static void forget() {
        ParmLib::Instance().ReleaseCSVs();
        TextLib::Instance().ReleaseCSVs();
        MainData::DestroyInstance();
    }

private:
    std::string previousRoot_;
};

} // namespace

TEST_F(ShippedContentTest, EveryTableLoadsIntoTheMainData) {
    MainData& data = MainData::Instance();
    data.reloadData();
    for (int id : {21, 22, 5001, 6001}) EXPECT_NE(data.findCardData(id), nullptr) << "default card " << id;
    EXPECT_FALSE(data.cardSkillDatas.empty());
    EXPECT_FALSE(data.talkingProtoDatas.empty());
    EXPECT_NE(data.findPostProcessData(1), nullptr);
    EXPECT_NE(data.findPostProcessData(3), nullptr);
    for (int level : {1, 2, 3, 4, 5, 6, 102}) {
        const auto* steps = data.findLevelDesks(level);
        ASSERT_NE(steps, nullptr) << "level " << level;
        EXPECT_FALSE(steps->empty());
    }
    for (auto& [group, phases] : data.bossDataByGroup) {
        for (BossData* phase : phases) {
            ASSERT_NE(phase->cardData(), nullptr) << "boss group " << group;
            // A boss card has one life value, the number of phases in its group: three phases give
            // {3}.
            EXPECT_EQ(phase->cardData()->cardLifeList, std::vector<int>{static_cast<int>(phases.size())});
        }
    }
}

TEST_F(ShippedContentTest, BothLanguagesHoldTheSameTexts) {
    MainData& data = MainData::Instance();
    data.configData.language = LanguageType::CH;
    // A copy, not a reference, because ReleaseCSVs below empties the library this book belongs to.
    std::map<int, std::string> chinese = TextLib::Instance().GetKeyBook(EnumStrCsvType::UIText);
    data.configData.language = LanguageType::EN;
    // Without this the book already loaded in Chinese could be returned again and compared with
    // itself.
    TextLib::Instance().ReleaseCSVs();
    const auto& english = TextLib::Instance().GetKeyBook(EnumStrCsvType::UIText);
    // Equal sizes plus every Chinese id found in English mean that the two sets of ids are the
    // same.
    EXPECT_EQ(chinese.size(), english.size());
    for (const auto& [id, text] : chinese) EXPECT_TRUE(english.count(id)) << "text " << id;
    EXPECT_NE(TextLib::Instance().GetString(45), TextLib::placeholder(45));
}
