#pragma once
// `quill-sim lint [--resources DIR]`: checks every content table and prints
// each problem as "file:line:column: error: message" (or "note:"), all of
// them; exit 0 when there is no error, 1 otherwise.
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace QuillTools {

class LintCommand {
public:
    // Adds the command to the runner; when it runs, its exit code goes to `exitCode`.
    static void addTo(CLI::App& app, int& exitCode);

    // Problems go to `out`, one per line; the count goes to `summary`.
    static int run(const std::string& resourcesDir, std::ostream& out, std::ostream& summary);
};

} // namespace QuillTools
