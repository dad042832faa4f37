#pragma once
// One step of a scenario script, and what the table is expected to look
// like after it (all parts optional).
#include "core/GameVocabulary.h"
#include "host/KeyCode.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace QuillTools {

// The numbers a script may expect of the card in a slot; an empty
// expectation (expectEmpty) means the slot holds no card.
struct CardExpectation {
    bool expectEmpty = false;
    std::optional<int> id, point, maxPoint, life, defence, round;
    std::optional<std::string> type, state;
};

struct StepExpectation {
    std::optional<std::string> battleResult;
    std::optional<int> order;
    std::optional<std::string> state;
    // "none" for no pop-up, else the window kind.
    std::optional<std::string> popup;
    std::optional<bool> talking;
    // The window on top of the focus stack.
    std::optional<std::string> window;
    // Every open window, bottom to top.
    std::optional<std::vector<std::string>> windows;
    std::map<QuillFrameWork::SlotName, CardExpectation> slots;
    bool empty() const { return !battleResult && !order && !state && !popup && !talking && !window && !windows && slots.empty(); }
};

struct ScenarioStep {
    enum class Kind { Settle, Frames, Drag, Choose, Click, Wait, Key, Dump };
    // Mask and Talk are the battle's; Window is button `button` of `window`.
    enum class ClickTarget { Mask, Talk, Window };

    Kind kind = Kind::Dump;
    int frames = 0;
    QuillFrameWork::SlotName from = QuillFrameWork::SlotName::none;
    QuillFrameWork::SlotName onto = QuillFrameWork::SlotName::none;
    int button = 0;
    ClickTarget click = ClickTarget::Mask;
    // Click Window: the window; Wait: the window waited for (FightUI: a battle).
    QuillFrameWork::EnumUIType window = QuillFrameWork::EnumUIType::None;
    // Key: the key pressed and released (a named button presses its first key).
    QuillHost::KeyCode key = QuillHost::KeyCode::None;
    std::string keyName;
    StepExpectation expect;

    // "settle", "frames", "drag", "choose", "click", "wait", "key" or "dump".
    static const char* kindName(Kind kind);
};

} // namespace QuillTools
