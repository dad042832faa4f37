/*
 * Keeps the program's process-wide state (locale, frame rate, screen size, focus, a pending
 * resolution request) and opens web addresses in an outside program. reset reads the locale from
 * the environment through normaliseLocale, and languageOfLocale sorts a locale into the few
 * languages told apart. requestResolution only records a wish, while setFocus notifies listeners
 * when the focus changes. openURL checks the address and hands it to the launcher, which is
 * spawnDetached unless setLauncher replaced it.
 */
#include "host/AppServices.h"

#include "core/Debuger.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef QUILL_VERSION
#define QUILL_VERSION "0.0.0"
#endif

namespace QuillHost {
using QuillFrameWork::Debuger;

namespace {

constexpr int kMaxFrameRate = 1000;

std::string envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Only text is lowered, so prefix has to be given in lower case. Folding covers ASCII letters
// alone, whatever the process locale.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool isRefusedUrlChar(unsigned char c) {
    if (c <= 0x20 || c >= 0x7f) return true; // controls, space, DEL, non-ASCII
    return std::strchr("\"<>\\^`{|}", c) != nullptr;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// In the grandchild, between fork and exec: only async-signal-safe calls.
[[noreturn]] void execOrReport(char* const* argv, int reportFd) {
    ::setsid();
    // Gives the program an empty stdin instead of the game's. If stdin was closed, open can return
    // descriptor 0 itself, which must then stay open.
    int devNull = ::open("/dev/null", O_RDWR);
    if (devNull >= 0) {
        ::dup2(devNull, STDIN_FILENO);
        if (devNull != STDIN_FILENO) ::close(devNull);
    }
    ::execvp(argv[0], argv);
    int code = errno;
    ssize_t ignored = ::write(reportFd, &code, sizeof code);
    (void)ignored;
    ::_exit(127);
}

} // namespace

AppServices& AppServices::instance() {
    static AppServices services;
    return services;
}

AppServices::AppServices() { reset(); }

// The constructor runs this too, so these are also the starting values. Listeners are dropped and
// the environment is read again.
void AppServices::reset() {
    locale_ = normaliseLocale(localeFromEnvironment());
    targetFrameRate_ = 60;
    multiTouch_ = false;
    screenWidth_ = 1920;
    screenHeight_ = 1080;
    resolutions_.clear();
    fullScreen_ = false;
    resolutionRequested_ = false;
    requested_ = {};
    requestedFullScreen_ = false;
    focused_ = true;
    quitRequested_ = false;
    launcher_ = &AppServices::spawnDetached;
    onFocusChanged.clear();
}

std::string AppServices::localeFromEnvironment() {
    auto meaningful = [](const std::string& value) { return !value.empty() && value != "C" && value != "POSIX"; };
    std::string language = envOrEmpty("LANGUAGE");
    // LANGUAGE can be a list in order of preference; only the first entry counts, so "de:en" gives
    // "de".
    language = language.substr(0, language.find(':'));
    if (meaningful(language)) return language;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = envOrEmpty(name);
        // The first variable that is not empty decides, even when it names no language: LC_ALL=C
        // with LANG=fr_FR gives "", not French. The prefix test treats "C.UTF-8" like "C".
        if (!value.empty()) return meaningful(value) && !startsWithNoCase(value, "c.") ? value : std::string();
    }
    return {};
}

// Cuts off encoding and modifier and unifies the separator: "pt-BR.UTF-8" becomes "pt_BR" and
// "C.UTF-8" becomes "". Case is kept, so languageOfLocale lowers the result itself.
std::string AppServices::normaliseLocale(std::string_view locale) {
    std::string_view core = locale.substr(0, locale.find_first_of(".@"));
    if (core == "C" || core == "POSIX") return {};
    std::string out(core);
    for (char& c : out) {
        if (c == '-') c = '_';
    }
    return out;
}

SystemLanguage AppServices::languageOfLocale(std::string_view locale) {
    std::string name = lower(normaliseLocale(locale));
    if (name.empty()) return SystemLanguage::Unknown;
    if (name == "zh" || name.rfind("zh_", 0) == 0) {
        // Script or region decides: "zh_Hant_TW" and "zh_HK" are traditional, while plain "zh" and
        // "zh_CN" fall through to simplified.
        for (std::string_view traditional : {"zh_tw", "zh_hk", "zh_mo", "zh_hant"}) {
            if (name.rfind(traditional, 0) == 0) return SystemLanguage::ChineseTraditional;
        }
        return SystemLanguage::ChineseSimplified;
    }
    if (name == "en" || name.rfind("en_", 0) == 0) return SystemLanguage::English;
    return SystemLanguage::Other;
}

bool AppServices::isChinese() const {
    SystemLanguage language = systemLanguage();
    return language == SystemLanguage::ChineseSimplified || language == SystemLanguage::ChineseTraditional;
}

std::string AppServices::version() { return QUILL_VERSION; }

void AppServices::setTargetFrameRate(int framesPerSecond) {
    // -1 (or 0) means "as fast as the display allows", like most hosts.
    targetFrameRate_ = framesPerSecond <= 0 ? -1 : std::min(framesPerSecond, kMaxFrameRate);
}

void AppServices::setScreenSize(int width, int height) {
    screenWidth_ = std::max(0, width);
    screenHeight_ = std::max(0, height);
}

void AppServices::requestResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        Debuger::LogWarning("AppServices: ignored resolution request " + std::to_string(width) + "x" +
                            std::to_string(height));
        return;
    }
    // A later request replaces one still waiting; screenWidth_ and screenHeight_ stay as they are
    // until setScreenSize.
    requested_ = {width, height, 0};
    requestedFullScreen_ = fullScreen;
    resolutionRequested_ = true;
}

void AppServices::setFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    onFocusChanged.invoke(focused);
}

bool AppServices::isOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > maxUrlLength) return false;
    size_t schemeLength = 0;
    if (startsWithNoCase(url, "https://")) schemeLength = 8;
    else if (startsWithNoCase(url, "http://")) schemeLength = 7;
    else return false;
    for (unsigned char c : url) {
        if (isRefusedUrlChar(c)) return false;
    }
    std::string_view rest = url.substr(schemeLength);
    // The authority ends at the first slash, question mark or hash, so an @ further along is not
    // taken for the end of user info.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.empty()) return false;
    // A bracketed IPv6 host needs something between the brackets: "[::1]" passes, "[]" does not.
    if (host.front() == '[') return host.find(']') != std::string_view::npos && host.find(']') > 1;
    // The port is cut off before the test, so an authority of ":80" has no host and is refused.
    return host.substr(0, host.find(':')).size() > 0;
}

// Leaves out user info so that a name and password do not reach the log: "user:pw@host/x" becomes
// "host/x".
std::string AppServices::loggableUrl(std::string_view url) {
    url = url.substr(0, maxUrlLength);
    size_t schemeEnd = url.find("://");
    size_t authorityStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    std::string_view authority = url.substr(authorityStart, authorityEnd == std::string_view::npos
                                                                ? std::string_view::npos
                                                                : authorityEnd - authorityStart);
    size_t at = authority.rfind('@');
    if (at == std::string_view::npos) return std::string(url);
    return std::string(url.substr(0, authorityStart)) + std::string(url.substr(authorityStart + at + 1));
}

void AppServices::setLauncher(Launcher launcher) {
    // An empty launcher restores the default, so openURL can call launcher_ without checking it.
    launcher_ = launcher ? std::move(launcher) : Launcher(&AppServices::spawnDetached);
}

// True means the launcher reported success; for spawnDetached that is xdg-open having started, not
// a page having come up.
bool AppServices::openURL(std::string_view url) {
    if (!isOpenableUrl(url)) {
        Debuger::LogWarning("AppServices: refused to open an address that is not a plain http(s) URL");
        return false;
    }
    if (!launcher_({"xdg-open", std::string(url)})) {
        Debuger::LogWarning("AppServices: could not start xdg-open for \"" + loggableUrl(url) + "\"");
        return false;
    }
    return true;
}

bool AppServices::spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) return false;
    // Built before fork, because allocating memory is not async-signal-safe in the child. The
    // pointers borrow argv's strings, which execvp does not modify.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful
    // exec closes it unread (close-on-exec), so EOF means "started".
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        // The middle child exits at once, so the program is adopted by init
        // and never left as our zombie.
        ::close(report[0]);
        pid_t grandchild = ::fork();
        if (grandchild == 0) execOrReport(args.data(), report[1]);
        // A failed second fork reports through the same pipe, so the caller sees it as a failed
        // start.
        if (grandchild < 0) {
            int code = errno;
            ssize_t ignored = ::write(report[1], &code, sizeof code);
            (void)ignored;
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int code = 0;
    ssize_t got;
    // Blocks until data arrives or the last write end closes, which is why the parent closed its
    // own copy first; otherwise end of file would not come.
    do {
        got = ::read(report[0], &code, sizeof code);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    // Zero bytes is end of file; a reported errno or a read error counts as failure.
    return got == 0;
}

} // namespace QuillHost
