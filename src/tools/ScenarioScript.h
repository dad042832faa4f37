#pragma once
// A scenario script for `quill-sim run`:
//
//   {"resources": "res",             optional; relative to the script's folder
//    "tables": "tables/basic",       optional; its Data/Parm and Data/Text files
//                                    stand in for those of the resources
//    "seed": 7, "level": 1,
//    "steps": [{"settle": true}, {"frames": 30}, {"drag": "handL_empty", "onto": "room2"},
//              {"choose": 2}, {"click": "mask"}, {"dump": true}]}
//
// Any step may carry "expect": {"battleResult", "order", "state", "popup"
// (a window kind or "none"), "talking", "slots": {"heart": {"point": 8},
// "room1": null}}; a mismatch fails the step. "comment" is allowed at the
// top and in steps. Everything else is an error, so a typo is not silently
// ignored.
#include "tools/ScenarioStep.h"

#include <optional>
#include <string>
#include <vector>

namespace QuillTools {

class ScenarioScript {
public:
    // The resource folder as written, made absolute against the script's
    // folder; none when the script names none.
    std::optional<std::string> resources;
    // The same for the folder of stand-in tables.
    std::optional<std::string> tables;
    unsigned seed = 0;
    int level = 0;
    std::vector<ScenarioStep> steps;

    // Throws SimInputError naming the file and the step at fault.
    static ScenarioScript parse(const std::string& jsonText, const std::string& scriptPath);
    static ScenarioScript load(const std::string& scriptPath);
};

} // namespace QuillTools
