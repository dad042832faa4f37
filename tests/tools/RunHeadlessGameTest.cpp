#include "data/MainData.h"
#include "data/ParmLib.h"
#include "data/TextLib.h"
#include "host/DataFolder.h"
#include "host/Resources.h"
#include "tools/HeadlessGame.h"
#include "tools/SimInputError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using QuillTools::HeadlessGame;
using QuillTools::SimInputError;
namespace fs = std::filesystem;

namespace {

const std::string kGood = std::string(QUILL_TEST_FIXTURES) + "/data/good";
const std::string kBad = std::string(QUILL_TEST_FIXTURES) + "/data/bad";

class RunHeadlessGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = QuillHost::Resources::instance().root();
        data_ = QuillHost::DataFolder::instance().path();
        scratch_ = fs::temp_directory_path() / ("quill-headless-test-" + std::to_string(::getpid()));
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
    }
    // Runs after the test body's HeadlessGame is destroyed. The tables and MainData are singletons
    // and would otherwise carry this test's data into the next one. The data folder is not reset
    // here, since the game puts it back itself.
    void TearDown() override {
        QuillFrameWork::ParmLib::Instance().ReleaseCSVs();
        QuillFrameWork::TextLib::Instance().ReleaseCSVs();
        QuillFrameWork::MainData::DestroyInstance();
        QuillHost::Resources::instance().setRoot(root_);
        fs::remove_all(scratch_);
    }
    // Returns the refusal text, or "" when the folder was accepted. Another type of exception
    // passes through and fails the test.
    static std::string errorOf(HeadlessGame& game, const std::string& dir, const std::string& tables = "") {
        try {
            game.prepare(dir, tables);
        } catch (const SimInputError& e) {
            return e.what();
        }
        return "";
    }
    std::string root_, data_;
    fs::path scratch_;
};

} // namespace

TEST_F(RunHeadlessGameTest, AFolderThatIsNoResourceFolderIsNamed) {
    HeadlessGame game;
    EXPECT_EQ(errorOf(game, "/no/such/folder"), "there is no resource folder /no/such/folder");
    EXPECT_EQ(errorOf(game, scratch_.string()), scratch_.string() + " is not a resource folder: it has no Data/Parm tables");
    std::string bad = errorOf(game, kBad);
    // Only the start of the message is fixed, as rfind with position 0 matches nowhere else; the
    // loader's own words follow it. The same game object is used again after each refusal.
    EXPECT_EQ(bad.rfind("the tables of " + kBad + " cannot be loaded: ", 0), 0u) << bad;
    EXPECT_EQ(errorOf(game, kGood, "/no/tables"), "there is no tables folder /no/tables");
}

TEST_F(RunHeadlessGameTest, SavesGoToAPrivateFolderThatIsGoneAfterwards) {
    std::string folder;
    {
        HeadlessGame game;
        game.prepare(kGood, "");
        // Kept as a copy, because the folder is checked after the game that owned it is gone.
        folder = game.dataFolder();
        EXPECT_EQ(QuillHost::DataFolder::instance().path(), folder);
        EXPECT_NE(folder, data_);
        EXPECT_TRUE(fs::is_directory(folder));
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(QuillHost::DataFolder::instance().path(), data_);
}

TEST_F(RunHeadlessGameTest, StandInTablesReplaceOnlyTheFilesTheyHave) {
    // Level 1 of the good set, and a stand-in desk table with only level 7.
    fs::create_directories(scratch_ / "Data" / "Parm");
    std::ifstream in(kGood + "/Data/Parm/DeskParm.tsv");
    std::string header;
    std::getline(in, header);
    // The header comes from the good table so the columns fit. The temporary stream closes at the
    // end of this statement, so the row is on disk before prepare reads it.
    std::ofstream(scratch_ / "Data" / "Parm" / "DeskParm.tsv")
        << header << "\n9001\t7\t1\tDeal\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t-\n";

    HeadlessGame game;
    game.prepare(kGood, scratch_.string());
    EXPECT_NO_THROW(game.checkLevel(7));
    try {
        game.checkLevel(1);
        ADD_FAILURE() << "level 1 is not in the stand-in table";
    } catch (const SimInputError& e) {
        EXPECT_EQ(std::string(e.what()), "level 1 has no desk events in " + scratch_.string() + " over " + kGood + " (levels: 7)");
    }
    // The other tables still come from the resources.
    EXPECT_FALSE(QuillFrameWork::MainData::Instance().cardDatas.empty());
    const std::string root = QuillHost::Resources::instance().root();
    EXPECT_EQ(fs::read_symlink(fs::path(root) / "Data" / "Parm" / "CardParm.tsv"), fs::path(kGood + "/Data/Parm/CardParm.tsv"));
    EXPECT_EQ(fs::read_symlink(fs::path(root) / "Data" / "Parm" / "DeskParm.tsv"), scratch_ / "Data" / "Parm" / "DeskParm.tsv");
}
