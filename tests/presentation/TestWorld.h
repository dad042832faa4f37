#pragma once
// A headless host over a resource root made for these tests: the data
// fixture tables (the settings live in the main data), the game's own
// templates, and an Audio folder the tests fill with stand-in files.
// Every presentation singleton starts fresh in each test.
#include "support/TempResourceRoot.h"
#include "data/MainData.h"
#include "data/ParmLib.h"
#include "core/RandomSync.h"
#include "host/Host.h"
#include "host/Resources.h"
#include "host/SceneObject.h"
#include "host/Templates.h"
#include "host/null/NullBackend.h"
#include "presentation/AudioManager.h"
#include "presentation/CacheManager.h"
#include "presentation/EfxTools.h"
#include "presentation/PresentationComponents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace QuillTest {

// Made once per test program and removed at exit.
class TestResourceRoot {
public:
    static TestResourceRoot& instance() {
        static TestResourceRoot root;
        return root;
    }
    const std::filesystem::path& path() const { return root_; }

    // A stand-in audio file (the manager only checks that it exists).
    void addAudio(const std::string& pathWithoutExtension) {
        std::filesystem::path file = root_ / (pathWithoutExtension + ".wav");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << "RIFF";
    }

private:
    TestResourceRoot() : temp_("presentation", std::filesystem::path(QUILL_TEST_FIXTURES) / "data" / "good" / "Data"),
                         root_(temp_.path()) {
        std::filesystem::create_directories(root_ / "Audio");
    }
    TempResourceRoot temp_;
    std::filesystem::path root_;
};

inline std::string readFixture(const std::string& relative) {
    std::ifstream in(std::filesystem::path(QUILL_TEST_FIXTURES) / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = QuillHost::Resources::instance().root();
        QuillHost::Resources::instance().setRoot(TestResourceRoot::instance().path().string());
        resetSingletons();
        RandomSync::seed(12345);
        host_ = std::make_unique<QuillHost::Host>(&backend);
        QuillFrameWork::registerPresentationComponents();
        settings().musicValue = 10;
        settings().soundValue = 10;
    }

    void TearDown() override {
        host_.reset();
        resetSingletons();
        QuillHost::Resources::instance().setRoot(previousRoot_);
    }

    virtual void resetSingletons() {
        QuillFrameWork::AudioManager::DestroyInstance();
        QuillFrameWork::CacheManager::DestroyInstance();
        QuillFrameWork::EfxTools::DestroyInstance();
        QuillFrameWork::MainData::DestroyInstance();
        QuillFrameWork::ParmLib::Instance().ReleaseCSVs();
    }

    QuillHost::Host& host() { return *host_; }
    static QuillFrameWork::ConfigData& settings() { return QuillFrameWork::MainData::Instance().configData; }

    void step(int frames = 1) { QuillHost::NullBackend::run(*host_, frames); }
    // Steps whole frames until at least `seconds` of real time went by.
    void runFor(float seconds) { step(static_cast<int>(seconds * 60.f + 0.999f)); }

    // Registers a fixture file as the template at a resource path.
    void templateFromFixture(const std::string& path, const std::string& fixture) {
        ASSERT_NE(host().templates().loadFromText(path, readFixture(fixture)), nullptr)
            << host().templates().lastError();
    }

    QuillHost::NullBackend backend;

private:
    std::unique_ptr<QuillHost::Host> host_;
    std::string previousRoot_;
};

} // namespace QuillTest
