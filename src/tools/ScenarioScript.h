#pragma once
// A scenario script for `quill-sim run`:
//
//   {"resources": "res",             optional; relative to the script's folder
//    "tables": "tables/basic",       optional; its Data/Parm and Data/Text files
//                                    stand in for those of the resources
//    "seed": 7, "level": 1,           or "fromStart": true (the start screen;
//                                    "unlocked": n nights, default 1)
//    "steps": [{"settle": true}, {"frames": 30}, {"drag": "handL_empty", "onto": "room2"},
//              {"choose": 2}, {"click": "mask"}, {"dump": true},
//              {"click": "StartUI", "button": 1}, {"wait": "ChoiceLevelUI"}, {"wait": "FightUI"},
//              {"key": "Escape"}]}
//
// A click on a window presses its button of that id through the pointer
// (0: its close button);
// "wait" runs frames until the window takes input (FightUI: a battle runs);
// "key" presses and releases a key ("Escape", "Backspace", "A", ...) or a
// named button ("Yes", "No": its first key), and settles in a battle.
//
// Any step may carry "expect": {"battleResult", "order", "state", "popup"
// (a window kind or "none"), "talking", "window" (the top window), "windows"
// (every open window, bottom to top), "slots": {"heart": {"point": 8},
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
    // Begin on the real start screen (no level entered); the player has
    // unlocked nights up to `unlocked`.
    bool fromStart = false;
    int unlocked = 1;
    std::vector<ScenarioStep> steps;

    // Throws SimInputError naming the file and the step at fault.
    static ScenarioScript parse(const std::string& jsonText, const std::string& scriptPath);
    static ScenarioScript load(const std::string& scriptPath);
};

} // namespace QuillTools
