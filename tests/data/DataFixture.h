#pragma once
// A private copy of the good fixture tables in a temporary folder, used as the
// resource root while a test runs. Tests replace single tables in it.
#include "data/MainData.h"
#include "data/ParmLib.h"
#include "data/TextLib.h"
#include "host/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace QuillTest {

class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "quill-data-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::copy(fs::path(QUILL_TEST_FIXTURES) / "data" / "good", root_, fs::copy_options::recursive);
        previousRoot_ = QuillHost::Resources::instance().root();
        QuillHost::Resources::instance().setRoot(root_.string());
        forgetLoadedData();
    }

    void TearDown() override {
        forgetLoadedData();
        QuillHost::Resources::instance().setRoot(previousRoot_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Replaces a file under the root, e.g. write("Data/Parm/CardParm.tsv", ...).
    void write(const std::string& relativePath, const std::string& text) {
        std::filesystem::path file = root_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    void remove(const std::string& relativePath) { std::filesystem::remove(root_ / relativePath); }

    // Reads everything again from the root on next use.
    static void forgetLoadedData() {
        QuillFrameWork::ParmLib::Instance().ReleaseCSVs();
        QuillFrameWork::TextLib::Instance().ReleaseCSVs();
        QuillFrameWork::MainData::DestroyInstance();
    }

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::string previousRoot_;
};

} // namespace QuillTest
