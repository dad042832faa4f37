/*
 * Checks how a resource path relative to a root folder becomes a file's text, and which paths are
 * refused before that. The fixture builds a small tree under the system's temp folder, points the
 * shared Resources instance at its root folder and puts the former root back afterwards. One file
 * is placed beside that root, so a path that escaped would find something real. The last test
 * stands apart from the fixture, since it concerns how the default root is chosen from the
 * environment.
 */
#include "host/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using QuillHost::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        base_ = fs::temp_directory_path() / ("quill-res-" + std::to_string(::getpid()));
        fs::remove_all(base_);
        fs::create_directories(base_ / "root/Data/Parm");
        write("root/Data/Parm/CardData.tsv", "id\tname\n");
        write("root/Data/Parm/CardData.txt", "second choice");
        write("root/Data/readme", "no extension");
        write("secret.txt", "outside the root");
        fs::create_directories(base_ / "root/Data/Parm/Folder.tsv");
        saved_ = Resources::instance().root();
        Resources::instance().setRoot((base_ / "root").string());
    }
    void TearDown() override {
        Resources::instance().setRoot(saved_);
        fs::remove_all(base_);
    }
    void write(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on file before
        // the next call. Binary mode keeps "\n" as one byte for the exact comparisons.
        std::ofstream(base_ / rel, std::ios::binary) << text;
    }
    fs::path base_;
    std::string saved_;
};

TEST_F(ResourcesTest, ExtensionsAreTriedInOrder) {
    auto& res = Resources::instance();
    EXPECT_EQ(res.loadText("Data/Parm/CardData"), "id\tname\n");
    EXPECT_EQ(res.loadText("Data/Parm/CardData", {".txt", ".tsv"}), "second choice");
    EXPECT_EQ(res.loadText("Data/readme"), "no extension");
    auto found = res.findFile("Data/Parm/CardData", {".json", ".txt"});
    ASSERT_TRUE(found);
    EXPECT_EQ(fs::path(*found).filename(), "CardData.txt");
}

TEST_F(ResourcesTest, MissingFilesAndFoldersYieldNone) {
    auto& res = Resources::instance();
    EXPECT_FALSE(res.loadText("Data/Parm/Nothing"));
    EXPECT_FALSE(res.findFile("Data/Parm/CardData", {".json"}));
    // A folder that happens to carry the name is not a file.
    EXPECT_FALSE(res.findFile("Data/Parm/Folder", {".tsv"}));
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRejected) {
    auto& res = Resources::instance();
    const std::string absolute = (base_ / "secret").string();
    // The length is given because the literal would otherwise end at the NUL and become
    // "Data/readme", a file that exists: 11 characters, the NUL and the x make 13.
    const std::string withNul("Data/readme\0x", 13);
    for (const std::string& bad : {std::string("../secret"), std::string("Data/../../secret"), absolute,
                                   std::string("Data\\readme"), std::string("Data//readme"),
                                   std::string("./Data/readme"), std::string(""), withNul}) {
        EXPECT_FALSE(Resources::isSafeRelativePath(bad)) << bad;
        // With ".txt" tried, "../secret" would reach the real secret.txt if the path were not
        // refused first.
        EXPECT_FALSE(res.loadText(bad, {".txt", ""})) << bad;
    }
    EXPECT_TRUE(Resources::isSafeRelativePath("Data/Text/ch/UIText"));
    EXPECT_TRUE(Resources::isSafeRelativePath("Prefabs/UI/Parts/Card..Proto"));
}

TEST_F(ResourcesTest, ListFolderNamesFilesOnly) {
    auto& res = Resources::instance();
    EXPECT_EQ(res.listFolder("Data/Parm"), (std::vector<std::string>{"CardData.tsv", "CardData.txt"}));
    EXPECT_TRUE(res.listFolder("Missing").empty());
    EXPECT_TRUE(res.listFolder("..").empty());
}

TEST(ResourcesRoot, EnvironmentWins) {
    const char* before = std::getenv("QUILL_RESOURCES");
    // Copied because changing the environment may invalidate the pointer; later that pointer is
    // only tested for null.
    std::string saved = before ? before : "";
    ::setenv("QUILL_RESOURCES", "/some/where", 1);
    EXPECT_EQ(Resources::defaultRoot(), "/some/where");
    ::unsetenv("QUILL_RESOURCES");
    // Without it, the build tree's resources folder is found from the binary.
    if (fs::is_directory(QUILL_SOURCE_RESOURCES)) {
        EXPECT_EQ(fs::canonical(Resources::defaultRoot()), fs::canonical(QUILL_SOURCE_RESOURCES));
    }
    if (before) ::setenv("QUILL_RESOURCES", saved.c_str(), 1);
}

} // namespace
