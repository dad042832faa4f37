#pragma once
// The fixture tables as resources and a fresh, private data folder for the
// saves and the key-value store; the save singletons start anew each test.
#include "DataFixture.h"

#include "data/DataBaseManager.h"
#include "data/DataUtils.h"
#include "data/SaveClassRegistration.h"
#include "data/SaveHandle.h"
#include "host/DataFolder.h"
#include "host/KeyValueStore.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace QuillTest {

class SaveTestFixture : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "quill-saves-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir_ = pattern;
        previousDataDir_ = QuillHost::DataFolder::instance().path();
        QuillHost::DataFolder::instance().setPath(dataDir_.string());
        QuillHost::KeyValueStore::instance().reload();
        if (!QuillFrameWork::DataUtils::Instance().hasClass("SystemDataHandler"))
            QuillFrameWork::registerSaveClasses(QuillFrameWork::DataUtils::Instance());
        resetSaveSingletons();
    }

    void TearDown() override {
        resetSaveSingletons();
        // Leave the store empty, without reading the folder that was set
        // before (which may be the player's own).
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        QuillHost::KeyValueStore::instance().reload();
        std::filesystem::remove_all(dataDir_, ec);
        QuillHost::DataFolder::instance().setPath(previousDataDir_);
        DataFixture::TearDown();
    }

    static void resetSaveSingletons() {
        QuillFrameWork::SaveHandle::DestroyInstance();
        QuillFrameWork::DataBaseManager::destroyInstance();
    }

    // As after a restart: the store read again from disk, the module store
    // created again.
    static QuillFrameWork::DataBaseManager& restartModuleStore() {
        QuillFrameWork::DataBaseManager::destroyInstance();
        QuillHost::KeyValueStore::instance().reload();
        return QuillFrameWork::DataBaseManager::Instance();
    }

    std::string dataFile(const std::string& name) const { return (dataDir_ / name).string(); }
    bool hasDataFile(const std::string& name) const { return std::filesystem::exists(dataDir_ / name); }
    void putDataFile(const std::string& name, const std::string& text) const {
        std::ofstream(dataDir_ / name, std::ios::binary | std::ios::trunc) << text;
    }
    std::string getDataFile(const std::string& name) const {
        std::ifstream in(dataDir_ / name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::vector<std::string> dataFilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir_)) {
            std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    std::string previousDataDir_;
};

} // namespace QuillTest
