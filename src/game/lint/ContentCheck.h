#pragma once
// The whole content check, as `quill-sim lint` prints it and as the game
// runs it before it starts: the tables, the text tables and every JSON file
// under the resources folder. The game refuses to start on any error.
#include "data/TableProblem.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace QuillFrameWork {
class DataUtils;
}

namespace QuillHost {
class Host;
}

namespace QuillLint {

using QuillFrameWork::TableProblem;
using QuillFrameWork::TableProblems;

struct ContentCheckOptions {
    // Why a generated sprite name draws nothing but a stand-in; empty when
    // it is known. Without one, sprite names are not checked. An unknown
    // name is an error: the grey stand-in is there for a file gone missing
    // on a player's machine, not for a name the content got wrong.
    std::function<std::string(std::string_view name)> spriteProblem;
    // The host whose template and asset caches load the files (the game's
    // own, which they then warm); without one the check makes its own.
    QuillHost::Host* host = nullptr;
    // Resource folders not to check ("Prefabs/Demo/": the demo's component
    // kinds are registered by the game program alone).
    std::vector<std::string> skippedFolders;
};

class ContentCheck {
public:
    // Every problem under `resourcesDir`, sorted by file (tables first, in
    // the order they load), line and column. `classes` holds the classes the
    // game creates by name.
    static TableProblems run(const std::string& resourcesDir, const QuillFrameWork::DataUtils& classes,
                             const ContentCheckOptions& options = {});

    // "file:line:column: error: message" (or "note:").
    static std::string formatted(const TableProblem& problem);
    static int errorCount(const TableProblems& problems);
};

} // namespace QuillLint
