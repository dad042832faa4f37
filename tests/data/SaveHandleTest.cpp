/*
 * Exercises the save files from both sides. Some tests change MainData, have SaveHandle write it
 * and then inspect the files; others plant a file and check what the loaders make of it. Together
 * they fix the order of sources for the settings: a usable file, then its backup, then the
 * defaults, with a missing file first written from MainData. The fixture gives each test a private
 * folder and new save singletons, so files do not carry over.
 */
#include "SaveTestFixture.h"

#include "data/MainData.h"
#include "core/Debuger.h"

#include <gtest/gtest.h>

using namespace QuillFrameWork;
using QuillHost::DataFolder;

namespace {

// The UTF-8 byte-order mark, three bytes long, hence the substr(0, 3) checks. Saves are written
// with it and must load with or without it.
const std::string kBom = "\xEF\xBB\xBF";

class SaveHandleTest : public QuillTest::SaveTestFixture {
protected:
    // Parses the file as it is on disk, so a test sees the stored keys and not a record already
    // filled up with defaults. The check is an EXPECT because ASSERT cannot be used in a function
    // that returns a value; after a failure the map is still returned.
    ValueMap fieldsOf(const std::string& name) const {
        ValueMap fields;
        EXPECT_TRUE(SaveHandle::readSaveText(getDataFile(name), fields)) << name;
        return fields;
    }
};

TEST_F(SaveHandleTest, StartUpCreatesAllSixFilesWithTheDefaults) {
    SaveHandle::Instance().checkAllSaver();
    for (const char* name : {"AutoSave", "Save1", "Save2", "Save3", "BookSave"}) {
        ASSERT_TRUE(hasDataFile(name)) << name;
        EXPECT_EQ(getDataFile(name).substr(0, 3), kBom) << name;
        EXPECT_EQ(fieldsOf(name), (ValueMap{{"id", 0}})) << name;
    }
    ASSERT_TRUE(hasDataFile("Config"));
    EXPECT_EQ(getDataFile("Config").substr(0, 3), kBom);
    // The whole map is compared, so adding a setting or changing a default in the tables has to be
    // followed here. The progress files above hold nothing but their id.
    EXPECT_EQ(fieldsOf("Config"),
              (ValueMap{{"musicValue", 7}, {"soundValue", 6}, {"language", 0}, {"save_level", 1}, {"gameSpeed", 0}, {"textSize", 0}, {"id", 0}}));
}

TEST_F(SaveHandleTest, EachRecordReadsBackAsItWasWritten) {
    // The values differ from the defaults, for example 3 against 7 for the music and 5 against 1
    // for the level, so a loader that fell back to the defaults would be noticed.
    MainData& data = MainData::Instance();
    data.configData.musicValue = 3;
    data.configData.soundValue = 10;
    data.configData.language = LanguageType::EN;
    data.configData.save_level = 5;
    for (SaveID id : {SaveID::AutoSave, SaveID::Save1, SaveID::Save2, SaveID::Save3, SaveID::BookSave, SaveID::Config})
        ASSERT_TRUE(SaveHandle::Instance().saveSaver(id)) << toInt(id);

    ConfigData config = SaveHandle::Instance().loadSaver_configData();
    EXPECT_EQ(config.musicValue, 3);
    EXPECT_EQ(config.soundValue, 10);
    EXPECT_EQ(config.language, LanguageType::EN);
    EXPECT_EQ(config.save_level, 5);
    EXPECT_EQ(config.id, 0);
    EXPECT_EQ(SaveHandle::Instance().loadSaver_bookData().id, 0);
    for (SaveID id : {SaveID::AutoSave, SaveID::Save1, SaveID::Save2, SaveID::Save3})
        EXPECT_EQ(SaveHandle::Instance().loadSaver_nowData(id).id, 0);
}

TEST_F(SaveHandleTest, MissingKeysKeepTheTableDefaultsAndOtherKeysAreIgnored) {
    struct Case {
        const char* what;
        std::string text;
    };
    for (const Case& c : {Case{"with a byte-order mark", kBom + R"({"soundValue":2,"language":1,"extra":[1]})"},
                          Case{"without one", R"({"soundValue":2,"language":1,"extra":[1]})"}}) {
        SCOPED_TRACE(c.what);
        putDataFile("Config", c.text);
        ConfigData config = SaveHandle::Instance().loadSaver_configData();
        // musicValue and save_level are not in the text and keep 7 and 1; the unknown key "extra"
        // does no harm, even with a list as its value.
        EXPECT_EQ(config.musicValue, 7);
        EXPECT_EQ(config.soundValue, 2);
        EXPECT_EQ(config.language, LanguageType::EN);
        EXPECT_EQ(config.save_level, 1);
    }
}

TEST_F(SaveHandleTest, AFileThatIsNotAJsonObjectIsSetAsideAndTheDefaultsTakeItsPlace) {
    // Nesting 40000 deep can exhaust the stack of a parser that recurses, so the load has to
    // refuse it early. deepArray is never closed, but deepValue is balanced and would be a proper
    // object otherwise: there the depth alone is the reason.
    const std::string deepArray(40000, '[');
    const std::string deepValue = R"({"musicValue":)" + deepArray + "1" + std::string(40000, ']') + "}";
    // Besides broken text this covers valid JSON of the wrong kind, a list and a bare number, and
    // 1e508, which is beyond the range of a double (about 1.8e308).
    for (const std::string& text : {std::string("[1,2]"), std::string("not json"), std::string(), kBom + "42",
                                    std::string(R"({"musicValue":)"), std::string(R"({"musicValue":1e508})"),
                                    deepArray, deepValue}) {
        SCOPED_TRACE("content: " + text.substr(0, 40));
        // Clears what the previous round left behind. A leftover backup could be loaded in place
        // of the defaults, and an older file set aside would make the count below 2. The names
        // were collected beforehand, so removing files does not disturb a running directory scan.
        for (const auto& name : dataFilesStartingWith("Config")) std::filesystem::remove(dataFile(name));
        putDataFile("Config", text);
        LogCapture capture;
        ConfigData config = SaveHandle::Instance().loadSaver_configData();
        EXPECT_EQ(config.musicValue, 7);
        EXPECT_EQ(config.save_level, 1);
        EXPECT_TRUE(capture.contains(LogLevel::Error, "is unusable"));
        // The bad file is kept aside, not lost; a whole default file takes its place.
        auto aside = dataFilesStartingWith("Config.bad-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(getDataFile(aside.front()), text);
        EXPECT_TRUE(DataFolder::isJsonObject(getDataFile("Config")));
    }
}

// A field outside its range or of the wrong kind falls back to its default
// with a warning naming the file, the field and the value; the other
// fields are still taken.
TEST_F(SaveHandleTest, InvalidSettingsFallBackToTheirDefaultsWithAWarning) {
    struct Case {
        const char* text;
        const char* field;
        const char* logged;
    };
    // Each text breaks one field and keeps soundValue at 2, which differs from its default of 6.
    // The numbers lie just outside the accepted ranges, -1 and 11 for 0 to 10, 0 and 1000 for 1 to
    // 999, and a fraction such as 2.5 is refused, not rounded.
    const Case cases[] = {
        {R"({"language":77,"soundValue":2})", "language", "\"language\" holds 77"},
        {R"({"language":"en","soundValue":2})", "language", "\"language\" holds \"en\""},
        {R"({"musicValue":11,"soundValue":2})", "musicValue", "\"musicValue\" holds 11"},
        {R"({"musicValue":-1,"soundValue":2})", "musicValue", "\"musicValue\" holds -1"},
        {R"({"musicValue":"loud","soundValue":2})", "musicValue", "\"musicValue\" holds \"loud\""},
        {R"({"musicValue":null,"soundValue":2})", "musicValue", "\"musicValue\" holds null"},
        {R"({"save_level":0,"soundValue":2})", "save_level", "\"save_level\" holds 0"},
        {R"({"save_level":1000,"soundValue":2})", "save_level", "\"save_level\" holds 1000"},
        {R"({"save_level":[3],"soundValue":2})", "save_level", "\"save_level\" holds [3]"},
        {R"({"save_level":2.5,"soundValue":2})", "save_level", "\"save_level\" holds 2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        putDataFile("Config", c.text);
        LogCapture capture;
        ConfigData config = SaveHandle::Instance().loadSaver_configData();
        // These three checks hold for every case: the broken field falls back to its default, and
        // the two that the text leaves out have theirs anyway.
        EXPECT_EQ(config.language, LanguageType::CH);
        EXPECT_EQ(config.musicValue, 7);
        EXPECT_EQ(config.save_level, 1);
        EXPECT_EQ(config.soundValue, 2) << "the valid field is still taken";
        EXPECT_TRUE(capture.contains(LogLevel::Warning, dataFile("Config"))) << "names the file";
        EXPECT_TRUE(capture.contains(LogLevel::Warning, c.logged));
    }
    // The ends of the ranges themselves are accepted, and so is -1 as a language.
    putDataFile("Config", R"({"language":-1,"musicValue":0,"soundValue":10,"save_level":999})");
    LogCapture capture;
    ConfigData edges = SaveHandle::Instance().loadSaver_configData();
    EXPECT_EQ(edges.language, LanguageType::none) << "not chosen yet is valid";
    EXPECT_EQ(edges.save_level, 999);
    EXPECT_EQ(edges.soundValue, 10);
    EXPECT_FALSE(capture.contains(LogLevel::Warning, "not valid"));
}

TEST_F(SaveHandleTest, AGoodBackupIsPreferredToTheDefaults) {
    MainData::Instance().configData.musicValue = 2;
    ASSERT_TRUE(SaveHandle::Instance().saveSaver(SaveID::Config));
    MainData::Instance().configData.musicValue = 9;
    ASSERT_TRUE(SaveHandle::Instance().saveSaver(SaveID::Config)); // the 2 is now the backup
    // Overwrites just the main file with a cut-off text; the backup made by the second save stays
    // as it was.
    putDataFile("Config", "{\"musicValue\": 9, tor");

    LogCapture capture;
    // The value tells the source: 2 is the backup, 9 would be the damaged file and 7 the default.
    EXPECT_EQ(SaveHandle::Instance().loadSaver_configData().musicValue, 2);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "is unusable"));
    EXPECT_EQ(dataFilesStartingWith("Config.bad-").size(), 1u);
    // The recovered content is also written back, so Config is whole again on disk.
    EXPECT_EQ(fieldsOf("Config")["musicValue"], Value(2));
}

TEST_F(SaveHandleTest, ADeletedFileIsWrittenFromTheMainDataBeforeItIsRead) {
    MainData::Instance().configData.soundValue = 4;
    EXPECT_FALSE(hasDataFile("Config"));
    // The 4 comes from MainData by way of the newly written file; the table default would be 6.
    EXPECT_EQ(SaveHandle::Instance().loadSaver_configData().soundValue, 4);
    EXPECT_TRUE(hasDataFile("Config"));
}

TEST_F(SaveHandleTest, MainDataLoadsAndWritesItsRecords) {
    MainData& data = MainData::Instance();
    putDataFile("Config", kBom + R"({"musicValue":1,"soundValue":2,"language":1,"save_level":4,"id":0})");
    data.LoadSaverIntoMainData(SaveID::Config);
    EXPECT_EQ(data.configData.save_level, 4);

    data.configData.save_level = 6;
    // Writes the settings, the automatic save and the book save together, but leaves the slot
    // Save1 alone.
    data.SaveMainDataIntoSaver();
    EXPECT_EQ(fieldsOf("Config")["save_level"], Value(6));
    EXPECT_TRUE(hasDataFile("AutoSave"));
    EXPECT_TRUE(hasDataFile("BookSave"));
    EXPECT_FALSE(hasDataFile("Save1"));
}

TEST_F(SaveHandleTest, DeletingTheSaveDataKeepsTheSettingsButStartsAtLevelOne) {
    MainData& data = MainData::Instance();
    data.configData.musicValue = 2;
    data.configData.soundValue = 3;
    data.configData.language = LanguageType::EN;
    data.configData.save_level = 999;
    // Puts 999 on disk first, so the checks below can tell a change in memory from a change in the
    // file.
    data.SaveMainDataIntoSaver();

    LogCapture capture;
    data.LoadInitDataIntoMainData();
    // The logged text says that the level save is forced to 1.
    EXPECT_TRUE(capture.contains("强制手写关卡存档为1"));
    EXPECT_EQ(data.configData.musicValue, 2);
    EXPECT_EQ(data.configData.soundValue, 3);
    EXPECT_EQ(data.configData.language, LanguageType::EN);
    EXPECT_EQ(data.configData.save_level, 1);
    // The files change only when the caller writes them.
    EXPECT_EQ(fieldsOf("Config")["save_level"], Value(999));
    data.SaveMainDataIntoSaver();
    EXPECT_EQ(fieldsOf("Config")["save_level"], Value(1));
}

} // namespace
