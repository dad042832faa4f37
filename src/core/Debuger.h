#pragma once
// The game's logger. Lines go to a log file in the state folder and, for
// warnings and errors, to standard error. They are never shown to the player.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillFrameWork {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debuger {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Folder the log file goes to: QUILL_LOG_DIR, else $XDG_STATE_HOME/quill,
    // else ~/.local/state/quill.
    static std::string logDirectory();
    static std::string logFilePath();
    static void setLevel(LogLevel level);
    static LogLevel level();
    static void flush();

    using Listener = std::function<void(const LogLine&)>;
    static int addListener(Listener listener);
    static void removeListener(int id);
};

// Records every line logged while it lives; tests use it to check behaviours
// that are defined by what they log.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    int id_;
    std::vector<LogLine> lines_;
};

} // namespace QuillFrameWork
