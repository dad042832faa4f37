#include "host/AppServices.h"
#include "core/Debuger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using QuillHost::AppServices;
using QuillHost::SystemLanguage;

namespace {

class AppServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppServices::instance().reset();
        AppServices::instance().setLauncher([this](const std::vector<std::string>& argv) {
            launched_.push_back(argv);
            return launcherWorks_;
        });
    }
    void TearDown() override { AppServices::instance().reset(); }
    std::vector<std::vector<std::string>> launched_;
    bool launcherWorks_ = true;
};

TEST_F(AppServicesTest, OnlyPlainWebAddressesAreOpened) {
    struct Case {
        std::string url;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"https://example.com/store?id=3&lang=zh#top", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/Agreement", true},
        {"https://user@example.com:8443/a", true},
        {"https://[::1]:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://x; rm -rf ~", false},
        {"https://example.com/\nrm -rf ~", false},
        {"https://example.com/\r", false},
        {std::string("https://example.com/\0x", 21), false},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"https://@/", false},
        {"https://:80/", false},
        {"http:/example.com", false},
        {"ftp://example.com", false},
        {"xdg-open https://example.com", false},
        {"-https://example.com", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/`id`", false},
        {"https://例子.com", false}, // designers percent-encode
        {"https://example.com/" + std::string(AppServices::maxUrlLength, 'a'), false},
    };
    for (const Case& c : cases) {
        launched_.clear();
        EXPECT_EQ(AppServices::instance().openURL(c.url), c.accepted) << c.url;
        if (c.accepted) {
            // One argument, never a command line for a shell to split.
            ASSERT_EQ(launched_.size(), 1u) << c.url;
            EXPECT_EQ(launched_[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched_.empty()) << c.url;
        }
    }
}

TEST_F(AppServicesTest, LauncherFailureIsReported) {
    launcherWorks_ = false;
    EXPECT_FALSE(AppServices::instance().openURL("https://example.com"));
}

TEST_F(AppServicesTest, LogLinesNeverShowTheUserInfoOfAnAddress) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://user:secret@example.com/a?b=1", "https://example.com/a?b=1"},
        {"http://token@example.com", "http://example.com"},
        {"https://example.com/mail@me", "https://example.com/mail@me"},
        {"https://a:b@c:d@example.com:8080/", "https://example.com:8080/"},
        {"not an address", "not an address"},
    };
    for (const auto& [url, shown] : cases) EXPECT_EQ(AppServices::loggableUrl(url), shown) << url;
    QuillFrameWork::LogCapture log;
    launcherWorks_ = false;
    EXPECT_FALSE(AppServices::instance().openURL("https://user:secret@example.com/"));
    EXPECT_TRUE(log.contains("https://example.com/"));
    EXPECT_FALSE(log.contains("secret"));
}

TEST(AppServicesSpawn, StartsProgramsWithoutAShell) {
    // Real processes, but harmless ones: "true" starts, a missing program does not.
    EXPECT_TRUE(AppServices::spawnDetached({"true", "https://x; exit 1"}));
    EXPECT_FALSE(AppServices::spawnDetached({"quill-no-such-program-here"}));
    EXPECT_FALSE(AppServices::spawnDetached({}));
}

TEST(AppServicesLanguage, LocaleFromTheEnvironment) {
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang;
        std::string locale;
        SystemLanguage kind;
    };
    const std::vector<Case> cases = {
        {nullptr, nullptr, nullptr, "zh_CN.UTF-8", "zh_CN", SystemLanguage::ChineseSimplified},
        {nullptr, nullptr, nullptr, "zh_TW.UTF-8", "zh_TW", SystemLanguage::ChineseTraditional},
        {nullptr, nullptr, "zh_HK.UTF-8", "en_US.UTF-8", "zh_HK", SystemLanguage::ChineseTraditional},
        {nullptr, "en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", "en_GB", SystemLanguage::English},
        {"zh_CN:en_US", "en_US.UTF-8", nullptr, nullptr, "zh_CN", SystemLanguage::ChineseSimplified},
        {"", nullptr, nullptr, "de_DE@euro", "de_DE", SystemLanguage::Other},
        {nullptr, nullptr, nullptr, "zh-Hant-TW", "zh_Hant_TW", SystemLanguage::ChineseTraditional},
        {nullptr, "C.UTF-8", nullptr, "zh_CN.UTF-8", "", SystemLanguage::Unknown},
        {nullptr, nullptr, nullptr, "POSIX", "", SystemLanguage::Unknown},
        {nullptr, nullptr, nullptr, nullptr, "", SystemLanguage::Unknown},
    };
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* v = std::getenv(name);
        saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
    for (const Case& c : cases) {
        const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 4; ++i) {
            if (values[i]) ::setenv(names[i], values[i], 1);
            else ::unsetenv(names[i]);
        }
        AppServices::instance().reset();
        EXPECT_EQ(AppServices::instance().systemLocale(), c.locale) << c.locale;
        EXPECT_EQ(AppServices::instance().systemLanguage(), c.kind) << c.locale;
        bool chinese = c.kind == SystemLanguage::ChineseSimplified || c.kind == SystemLanguage::ChineseTraditional;
        EXPECT_EQ(AppServices::instance().isChinese(), chinese) << c.locale;
        EXPECT_EQ(AppServices::instance().isTraditionalChinese(), c.kind == SystemLanguage::ChineseTraditional);
    }
    for (int i = 0; i < 4; ++i) {
        if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
        else ::unsetenv(names[i]);
    }
    AppServices::instance().reset();
}

TEST_F(AppServicesTest, FocusListenersHearOnlyChanges) {
    auto& app = AppServices::instance();
    std::vector<bool> heard;
    app.onFocusChanged.add(this, [&heard](bool focused) { heard.push_back(focused); });
    app.setFocus(true); // already focused
    app.setFocus(false);
    app.setFocus(false);
    app.setFocus(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    app.onFocusChanged.removeAll(this);
}

TEST_F(AppServicesTest, RequestsAreRecordedForTheBackend) {
    auto& app = AppServices::instance();
    app.requestResolution(0, 720, true); // nonsense is ignored
    EXPECT_FALSE(app.hasResolutionRequest());
    app.requestResolution(1280, 720, true);
    ASSERT_TRUE(app.hasResolutionRequest());
    EXPECT_EQ(app.requestedResolution(), (QuillHost::Resolution{1280, 720, 0}));
    EXPECT_TRUE(app.requestedFullScreen());

    app.setTargetFrameRate(0);
    EXPECT_EQ(app.targetFrameRate(), -1);
    app.setTargetFrameRate(60);
    EXPECT_EQ(app.targetFrameRate(), 60);

    EXPECT_FALSE(app.quitRequested());
    app.requestQuit();
    EXPECT_TRUE(app.quitRequested());
}

} // namespace
