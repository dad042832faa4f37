#pragma once
// The account bridge over the real offline service, in a data folder of
// its own that goes with the test.
#include "BridgeTestWorld.h"

#include "host/DataFolder.h"
#include "platform/OfflineAccountService.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace QuillTest {

class OfflineServiceWorld : public ::testing::Test {
protected:
    OfflineServiceWorld() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quill-account-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        folderPath = pattern;
        folder.setPath(folderPath.string());
    }
    ~OfflineServiceWorld() override {
        std::error_code ec;
        std::filesystem::remove_all(folderPath, ec);
    }
    void SetUp() override {
        resetAccountBridge();
        startService();
    }
    void TearDown() override {
        QuillFrameWork::EngineBridge::instance().setNativeSide(nullptr);
        resetAccountBridge();
    }
    // A new service on the same folder: the next start of the game.
    void startService() {
        resetAccountBridge();
        service = std::make_shared<QuillFrameWork::OfflineAccountService>(folder);
        QuillFrameWork::EngineBridge::instance().setNativeSide(service);
    }
    void writeSettings(const std::string& json) const {
        std::ofstream(folderPath / QuillFrameWork::OfflineServiceSettings::FileName) << json;
    }
    void clearSettings() const { std::filesystem::remove(folderPath / QuillFrameWork::OfflineServiceSettings::FileName); }
    // Frames until nothing more arrives.
    void settle() {
        for (int i = 0; i < 20 && QuillFrameWork::EngineBridge::instance().dispatchPending() > 0; ++i) {
        }
    }
    std::filesystem::path guestFile() const { return folderPath / QuillFrameWork::GuestAccount::FileName; }

    std::filesystem::path folderPath;
    QuillHost::DataFolder folder{""};
    std::shared_ptr<QuillFrameWork::OfflineAccountService> service;
    QuillFrameWork::LogCapture log;
};

} // namespace QuillTest
