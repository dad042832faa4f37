#pragma once
// Every JSON file under the resources folder, read the way the game reads
// it: templates, animator controllers, clips and video notes. A file that
// does not load is an error; so is a controller, clip, video, sound or
// sprite it names that resolves to nothing.
#include "game/lint/ContentCheck.h"

#include <string>
#include <string_view>

namespace QuillFrameWork {
class Value;
}

namespace QuillHost {
class Host;
}

namespace QuillLint {

class ResourceLinter {
public:
    ResourceLinter(std::string root, TableProblems& problems, const ContentCheckOptions& options);
    void run();

    // Invalid UTF-8 in `text`: one error per line, at its first bad byte
    // (column = byte of the line, from 1).
    static void checkUtf8(std::string_view text, const std::string& file, TableProblems& problems);

private:
    enum class Kind { Template, Controller, Clip, Video };
    void checkFile(QuillHost::Host& host, const std::string& relative);
    void checkReferences(const QuillFrameWork::Value& node, Kind kind);
    void checkStorePages(const QuillFrameWork::Value& top);
    void checkLoginSettings(const QuillFrameWork::Value& top);
    void needController(const std::string& path);
    void needClip(const std::string& path);
    void needVideo(const std::string& path);
    void needSound(const std::string& name);
    void needSprite(const std::string& name);
    // A problem at the first place the file's text quotes `word`.
    void problemAt(const std::string& word, TableProblem::Severity severity, std::string message);
    void loadError(const std::string& error);

    std::string root_;
    TableProblems& problems_;
    const ContentCheckOptions& options_;
    QuillHost::Host* host_ = nullptr;
    std::string file_; // the file being checked, as shown
    std::string resource_;
    std::string text_;
};

} // namespace QuillLint
