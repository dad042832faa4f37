/*
 * Sends log lines to standard error and a file through spdlog, and to registered listeners. A
 * single LoggerState, built on first use, holds the logger, the level and the listeners; Write()
 * is the path that the other logging calls go through. It passes a line to the listeners first and
 * applies the level afterwards, so LogCapture also collects lines that the sinks leave out.
 */
#include "core/Debuger.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace QuillFrameWork {
namespace {

// The log file, opened close-on-exec: a program the game starts (the web
// browser) must not inherit it. Every line goes to the kernel at once.
class LogFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit LogFileSink(const std::string& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644)) {
        // Throwing here lets LoggerState go on without a file sink. The destructor does not run
        // after a failed constructor, so the bad descriptor is never closed.
        if (fd_ < 0) throw spdlog::spdlog_ex("cannot open the log file " + path, errno);
    }
    ~LogFileSink() override { ::close(fd_); }
    // The sink owns its descriptor; a copy would close it a second time.
    LogFileSink(const LogFileSink&) = delete;
    LogFileSink& operator=(const LogFileSink&) = delete;

protected:
    // base_sink calls this with its mutex held, so lines from several threads do not mix within
    // this sink.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        const char* data = line.data();
        size_t left = line.size();
        // write() may take only part of the line, so the loop continues from the first unwritten
        // byte, and a call interrupted by a signal is repeated.
        while (left > 0) {
            ssize_t n = ::write(fd_, data, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return; // a full disk loses the line, not the game
            data += n;
            left -= static_cast<size_t>(n);
        }
    }
    // There is nothing to flush, as sink_it_ keeps no buffer between lines.
    void flush_() override {}

private:
    int fd_;
};

// An unset variable and an empty one look the same to callers.
std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Names match in lower case only; "DEBUG" or a misspelling gives the fallback.
LogLevel parseLevel(const std::string& text, LogLevel fallback) {
    static const std::map<std::string, LogLevel> names = {
        {"debug", LogLevel::Debug}, {"trace", LogLevel::Debug}, {"info", LogLevel::Info},
        {"warning", LogLevel::Warning}, {"warn", LogLevel::Warning}, {"error", LogLevel::Error},
        {"off", LogLevel::Off}};
    auto it = names.find(text);
    return it == names.end() ? fallback : it->second;
}

spdlog::level::level_enum toSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Off: return spdlog::level::off;
    }
    return spdlog::level::info;
}

struct LoggerState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    LogLevel level = LogLevel::Info;
    std::map<int, Debuger::Listener> listeners;
    int nextListener = 1;

    LoggerState() {
        level = parseLevel(envOrEmpty("QUILL_LOG_LEVEL"), LogLevel::Info);
        std::vector<spdlog::sink_ptr> sinks;
        auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        // Standard error shows warnings and errors only, whatever lower level the logger itself is
        // set to.
        err->set_level(spdlog::level::warn);
        err->set_pattern("quill %^%l%$: %v");
        sinks.push_back(err);
        std::error_code ec;
        // The error code overload does not throw on a file system error; if the folder is missing,
        // opening the file fails next and is handled there.
        std::filesystem::create_directories(Debuger::logDirectory(), ec);
        try {
            auto file = std::make_shared<LogFileSink>(Debuger::logFilePath());
            file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
            sinks.push_back(file);
        } catch (const spdlog::spdlog_ex&) {
            // No writable state folder: keep standard error only.
        }
        logger = std::make_shared<spdlog::logger>("quill", sinks.begin(), sinks.end());
        logger->set_level(toSpd(level));
        logger->flush_on(spdlog::level::warn);
    }
};

LoggerState& state() {
    static LoggerState s;
    return s;
}

} // namespace

std::string Debuger::logDirectory() {
    std::string dir = envOrEmpty("QUILL_LOG_DIR");
    // An explicit folder is used as it stands, while the other choices get a subfolder for the
    // game.
    if (!dir.empty()) return dir;
    std::string xdg = envOrEmpty("XDG_STATE_HOME");
    if (!xdg.empty()) return xdg + "/quill";
    std::string home = envOrEmpty("HOME");
    return (home.empty() ? std::string(".") : home) + "/.local/state/quill";
}

std::string Debuger::logFilePath() { return logDirectory() + "/quill.log"; }

void Debuger::Write(LogLevel level, std::string_view text) {
    auto& s = state();
    std::map<int, Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        // Listeners run on a copy, outside the lock, so one may log, add or remove listeners
        // without a deadlock. A listener removed meanwhile can still receive this line.
        listeners = s.listeners;
    }
    LogLine line{level, std::string(text)};
    for (auto& [id, listener] : listeners) listener(line);
    if (level < s.level) return;
    // The text is passed as an argument, not as the format, so braces in it are printed unchanged.
    s.logger->log(toSpd(level), "{}", text);
}

void Debuger::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debuger::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debuger::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debuger::setLevel(LogLevel level) {
    auto& s = state();
    // Both filters must change together: Write() tests s.level and the logger then tests its own.
    s.level = level;
    s.logger->set_level(toSpd(level));
}

LogLevel Debuger::level() { return state().level; }
void Debuger::flush() { state().logger->flush(); }

int Debuger::addListener(Listener listener) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Numbers only go up, so an old id does not remove a later listener.
    int id = s.nextListener++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Debuger::removeListener(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

LogCapture::LogCapture() {
    // The listener holds this object's address, so the object must stay in place until its
    // destructor unregisters it.
    id_ = Debuger::addListener([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Debuger::removeListener(id_); }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace QuillFrameWork
