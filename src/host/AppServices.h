#pragma once
// What the game asks of the application around it: language, version, frame
// rate, screen, focus, quitting and opening web pages. Plain data that the
// backend fills in; the game reads it and asks for changes.
#include "core/Event.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillHost {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const Resolution&) const = default;
};

enum class SystemLanguage { Unknown, ChineseSimplified, ChineseTraditional, English, Other };

class AppServices {
public:
    static AppServices& instance();

    // --- language -------------------------------------------------------
    // The user's locale, e.g. "zh_CN", "zh_TW", "en_US"; "" when unset or
    // "C"/"POSIX". Read from LANGUAGE (first entry), LC_ALL, LC_MESSAGES, LANG.
    static std::string localeFromEnvironment();
    // Strips the encoding and modifier: "zh_CN.UTF-8@x" -> "zh_CN".
    static std::string normaliseLocale(std::string_view locale);
    static SystemLanguage languageOfLocale(std::string_view locale);

    const std::string& systemLocale() const { return locale_; }
    void setSystemLocale(std::string locale) { locale_ = normaliseLocale(locale); }
    SystemLanguage systemLanguage() const { return languageOfLocale(locale_); }
    bool isChinese() const;
    bool isTraditionalChinese() const { return systemLanguage() == SystemLanguage::ChineseTraditional; }

    // --- application ----------------------------------------------------
    static std::string version();

    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int framesPerSecond);

    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    // --- screen (filled by the backend) ---------------------------------
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);
    const std::vector<Resolution>& resolutions() const { return resolutions_; }
    void setResolutions(std::vector<Resolution> list) { resolutions_ = std::move(list); }
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on) { fullScreen_ = on; }
    // Set by the game; the backend applies it and clears it.
    void requestResolution(int width, int height, bool fullScreen);
    bool hasResolutionRequest() const { return resolutionRequested_; }
    Resolution requestedResolution() const { return requested_; }
    bool requestedFullScreen() const { return requestedFullScreen_; }
    void clearResolutionRequest() { resolutionRequested_ = false; }

    // --- focus and quitting ---------------------------------------------
    bool hasFocus() const { return focused_; }
    // The backend reports focus changes; listeners hear only real changes.
    void setFocus(bool focused);
    QuillFrameWork::Event<bool> onFocusChanged;

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void clearQuitRequest() { quitRequested_ = false; }

    // --- outside web pages ----------------------------------------------
    // Only absolute http:// and https:// addresses with a host, printable
    // ASCII without spaces, quotes or angle brackets, up to maxUrlLength.
    static bool isOpenableUrl(std::string_view url);
    static constexpr size_t maxUrlLength = 2048;
    // The address as a log line may show it: without the user-info part
    // ("https://user:secret@host/" -> "https://host/"), cut to maxUrlLength.
    static std::string loggableUrl(std::string_view url);

    // Starts a program with these arguments, argv[0] included; never a shell.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    void setLauncher(Launcher launcher);
    // Hands a checked address to "xdg-open" as a single argument; false for a
    // refused address or a launcher that failed.
    bool openURL(std::string_view url);

    // The real launcher: fork, detach, execvp. True when the program started.
    static bool spawnDetached(const std::vector<std::string>& argv);

    // Back to what a fresh start reads from the environment (tests).
    void reset();

private:
    AppServices();
    std::string locale_;
    int targetFrameRate_ = 60;
    bool multiTouch_ = false;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    std::vector<Resolution> resolutions_;
    bool fullScreen_ = false;
    bool resolutionRequested_ = false;
    Resolution requested_;
    bool requestedFullScreen_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    Launcher launcher_;
};

} // namespace QuillHost
