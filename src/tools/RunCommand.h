#pragma once
// `quill-sim run SCRIPT.json`: plays a scenario script and prints one JSON
// line per step (ScenarioScript, ScenarioRunner). Exit 0 when every step
// was done as written, 1 when one was not, 2 for a bad script or resource
// folder (with the reason on standard error).
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace QuillTools {

class SimGame;

class RunCommand {
public:
    static void addTo(CLI::App& app, int& exitCode);
    // defaultResources is used when the script names no folder.
    static int run(const std::string& scriptPath, const std::string& defaultResources, SimGame& game,
                   std::ostream& out, std::ostream& err);
};

} // namespace QuillTools
