/*
 * Reads a scenario script from JSON into plain step and expectation structs, and refuses the
 * script at the first thing that is not as it should be. load reads the file and parse checks the
 * top level, then ScriptReader goes down through step, expectation and card, passing along a
 * "where" text that grows with the depth and ends up in the message. Problems leave as a
 * SimInputError that begins with the script's path. Values are range-checked before they are
 * narrowed, so the code that plays the steps can take them as they are.
 */
#include "tools/ScenarioScript.h"

#include "core/EnumTable.h"
#include "core/JsonLimits.h"
#include "tools/SimInputError.h"
#include "host/InputBinding.h"
#include "host/KeyNames.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace QuillTools {
namespace {

using json = nlohmann::json;
using QuillFrameWork::SlotName;

// A script step longer than this is surely a mistake (about four hours of play).
constexpr long long kMaxFrames = 60LL * 60 * 60 * 4;

// Holds nothing but the script's path for its messages, so its methods can be called in any order.
class ScriptReader {
public:
    explicit ScriptReader(std::string path) : path_(std::move(path)) {}

    // Does not return, which lets callers use a value right after the check that guards it, and
    // lets keyCode end on this call without a return.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw SimInputError(path_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    // An unknown key is an error and not skipped, since a misspelt expectation would otherwise go
    // unchecked and the step would seem to pass.
    void onlyKeys(const json& object, const std::set<std::string>& allowed, const std::string& where) const {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (allowed.count(it.key()) == 0) fail(where, "unknown key \"" + it.key() + "\" (allowed: " + join(allowed) + ")");
        }
    }

    // Both bounds are allowed values. max must be below the largest long long, because max + 1
    // stands for "too big" further down. A number written as 3.0 is refused, as the JSON library
    // holds it as floating point.
    long long integer(const json& value, const std::string& where, const std::string& key, long long min,
                      long long max) const {
        if (!value.is_number_integer()) fail(where, "\"" + key + "\" must be a whole number, not " + value.dump());
        long long n = value.get<long long>();
        // A huge unsigned number would turn negative as a long long: 18446744073709551615 becomes
        // -1, which could pass where min is negative. It is compared unsigned and pushed just over
        // max, so the range check refuses it, and the message still prints the number as written.
        if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(max))
            n = max + 1;
        if (n < min || n > max)
            fail(where, "\"" + key + "\" must be between " + std::to_string(min) + " and " + std::to_string(max) +
                            ", not " + value.dump());
        return n;
    }

    std::string text(const json& value, const std::string& where, const std::string& key) const {
        if (!value.is_string()) fail(where, "\"" + key + "\" must be a text, not " + value.dump());
        return value.get<std::string>();
    }

    bool flag(const json& value, const std::string& where, const std::string& key) const {
        if (!value.is_boolean()) fail(where, "\"" + key + "\" must be true or false, not " + value.dump());
        return value.get<bool>();
    }

    QuillFrameWork::EnumUIType window(const json& value, const std::string& where, const std::string& key) const {
        std::string name = text(value, where, key);
        auto kind = QuillFrameWork::enumFromName<QuillFrameWork::EnumUIType>(name);
        // None is a real name in the enum but no window, so it is refused like an unknown name.
        if (!kind || *kind == QuillFrameWork::EnumUIType::None)
            fail(where, "\"" + key + "\": \"" + name + "\" is neither \"mask\", \"talk\" nor a window (StartUI, ChoiceLevelUI, ChallengePopupUI, ComeSoonUI, PopupUI, FightUI, ...)");
        return *kind;
    }

    // A key by its name, or a named button ("Yes", "No", "Fire3") by its first key.
    QuillHost::KeyCode keyCode(const json& value, const std::string& where) const {
        std::string name = text(value, where, "key");
        // A binding that also has negative keys is passed over, since one key could not stand for
        // it. Buttons are tried before keys, so where a name is both, the button wins.
        for (const QuillHost::InputBinding& binding : QuillHost::defaultInputBindings())
            if (binding.name == name && !binding.positiveKeys.empty() && binding.negativeKeys.empty())
                return binding.positiveKeys.front();
        if (auto key = QuillHost::keyCodeFromName(name)) return *key;
        fail(where, "\"key\": there is no key or button \"" + name +
                        "\" (buttons: Yes, No, Fire3; keys: Escape, Backspace, Return, Space, A..Z, 0..9, UpArrow, F1, ...)");
    }

    SlotName slot(const json& value, const std::string& where, const std::string& key) const {
        std::string name = text(value, where, key);
        auto slot = QuillFrameWork::enumFromName<SlotName>(name);
        if (!slot || *slot == SlotName::none) fail(where, "\"" + key + "\": there is no slot \"" + name + "\" (slots: " + slotNames() + ")");
        return *slot;
    }

    static std::string slotNames() {
        std::string out;
        for (auto& e : QuillFrameWork::enumEntries<SlotName>()) {
            // none is left out of the list because slot refuses it.
            if (e.value == SlotName::none) continue;
            if (!out.empty()) out += ", ";
            out += e.name;
        }
        return out;
    }

    static std::string join(const std::set<std::string>& names) {
        std::string out;
        for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
        return out;
    }

    ScenarioStep step(const json& object, const std::string& where) const {
        if (!object.is_object()) fail(where, "a step must be an object such as {\"settle\": true}, not " + object.dump());
        static const std::set<std::string> actions{"settle", "frames", "drag", "choose", "click", "wait", "key", "dump"};
        std::string action;
        // Goes through the whole object to find the action, so a second one is caught: a step with
        // both "click" and "drag" is refused, not half done. Keys that are no action are left for
        // onlyKeys below.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (actions.count(it.key()) == 0) continue;
            if (!action.empty()) fail(where, "a step does one thing; it has both \"" + action + "\" and \"" + it.key() + "\"");
            action = it.key();
        }
        if (action.empty()) fail(where, "a step needs one of " + join(actions));
        // For the third step, a drag, this gives: step 3 ("drag").
        std::string at = where + " (\"" + action + "\")";

        ScenarioStep s;
        // Begins with what any step may have; the branches below add the keys that belong to their
        // own action, so "onto" on a "settle" step is an unknown key.
        std::set<std::string> allowed{action, "expect", "comment"};
        const json& v = object.at(action);
        if (action == "settle" || action == "dump") {
            // false has the right type but would be a step that does nothing, so it is refused as
            // well.
            if (!flag(v, at, action)) fail(at, "\"" + action + "\" must be true");
            s.kind = action == "settle" ? ScenarioStep::Kind::Settle : ScenarioStep::Kind::Dump;
        } else if (action == "frames") {
            s.kind = ScenarioStep::Kind::Frames;
            // The upper limit is 864000 frames, which fits an int, so the cast loses nothing.
            s.frames = static_cast<int>(integer(v, at, action, 1, kMaxFrames));
        } else if (action == "drag") {
            s.kind = ScenarioStep::Kind::Drag;
            allowed.insert("onto");
            s.from = slot(v, at, "drag");
            if (!object.contains("onto")) fail(at, "a drag needs \"onto\": the slot to drop on");
            s.onto = slot(object.at("onto"), at, "onto");
            if (s.onto == s.from) fail(at, "a card cannot be dropped on its own slot");
        } else if (action == "choose") {
            s.kind = ScenarioStep::Kind::Choose;
            s.button = static_cast<int>(integer(v, at, action, 1, 4));
        } else if (action == "key") {
            s.kind = ScenarioStep::Kind::Key;
            s.key = keyCode(v, at);
            // Kept beside the key code as the script wrote it. keyCode has already made sure that
            // the value is a text.
            s.keyName = v.get<std::string>();
        } else if (action == "wait") {
            s.kind = ScenarioStep::Kind::Wait;
            s.window = window(v, at, action);
        } else {
            s.kind = ScenarioStep::Kind::Click;
            std::string target = text(v, at, action);
            // "mask" and "talk" are click targets of their own and take no button. They are tested
            // before the window lookup, and a "button" beside them is an unknown key.
            if (target == "mask") s.click = ScenarioStep::ClickTarget::Mask;
            else if (target == "talk") s.click = ScenarioStep::ClickTarget::Talk;
            else {
                s.click = ScenarioStep::ClickTarget::Window;
                s.window = window(v, at, action);
                allowed.insert("button");
                if (!object.contains("button")) fail(at, "a click on a window needs \"button\": the button's id (0: its close button)");
                s.button = static_cast<int>(integer(object.at("button"), at, "button", 0, 99));
            }
        }
        // Must stay after the branches, which are still adding to allowed.
        onlyKeys(object, allowed, at);
        if (object.contains("expect")) s.expect = expectation(object.at("expect"), at + ": \"expect\"");
        return s;
    }

    StepExpectation expectation(const json& object, const std::string& where) const {
        if (!object.is_object()) fail(where, "must be an object");
        // Fields left out stay unset in the result, and the comparison skips them.
        onlyKeys(object, {"battleResult", "order", "state", "popup", "talking", "window", "windows", "slots"}, where);
        StepExpectation e;
        // The object is const, and operator[] on a const JSON object needs the key to exist, so
        // contains has to come first here and in the lines below.
        if (object.contains("battleResult")) {
            std::string r = text(object["battleResult"], where, "battleResult");
            if (r != "None" && r != "Fail" && r != "Success") fail(where, "\"battleResult\" is None, Fail or Success, not \"" + r + "\"");
            e.battleResult = r;
        }
        if (object.contains("order")) e.order = static_cast<int>(integer(object["order"], where, "order", 0, 1 << 30));
        if (object.contains("state")) e.state = text(object["state"], where, "state");
        // null and "none" mean the same: no pop-up is expected.
        if (object.contains("popup")) e.popup = object["popup"].is_null() ? "none" : text(object["popup"], where, "popup");
        if (object.contains("talking")) e.talking = flag(object["talking"], where, "talking");
        if (object.contains("window")) e.window = text(object["window"], where, "window");
        if (object.contains("windows")) {
            const json& list = object["windows"];
            if (!list.is_array()) fail(where, "\"windows\" must be a list of window kinds, bottom to top");
            // Set before the loop, so an empty list is still an expectation, namely that no window
            // is open, and differs from leaving "windows" out.
            e.windows.emplace();
            for (const json& kind : list) e.windows->push_back(text(kind, where, "windows"));
        }
        if (object.contains("slots")) {
            const json& slots = object["slots"];
            if (!slots.is_object()) fail(where, "\"slots\" must be an object of slot names");
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                // The key is wrapped as a JSON text so that it goes through the same check and
                // message as a slot in a drag.
                SlotName name = slot(json(it.key()), where + ": \"slots\"", "slot");
                e.slots[name] = card(it.value(), where + ": \"slots\": \"" + it.key() + "\"");
            }
        }
        return e;
    }

    CardExpectation card(const json& object, const std::string& where) const {
        CardExpectation c;
        // null says that the slot must be empty. An empty object is something else: a card must
        // lie there, with any values.
        if (object.is_null()) {
            c.expectEmpty = true;
            return c;
        }
        if (!object.is_object()) fail(where, "must be an object of card numbers, or null for an empty slot");
        onlyKeys(object, {"id", "type", "point", "maxPoint", "life", "defence", "round", "state"}, where);
        auto number = [&](const char* key, std::optional<int>& out) {
            // The full int range is allowed, so negative numbers pass; what does not fit an int is
            // refused and not cut down.
            if (object.contains(key)) out = static_cast<int>(integer(object[key], where, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        };
        number("id", c.id);
        number("point", c.point);
        number("maxPoint", c.maxPoint);
        number("life", c.life);
        number("defence", c.defence);
        number("round", c.round);
        if (object.contains("type")) c.type = text(object["type"], where, "type");
        if (object.contains("state")) c.state = text(object["state"], where, "state");
        return c;
    }

private:
    std::string path_;
};

// "line L, column C" of a byte offset, for parse errors.
std::string placeOf(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

ScenarioScript ScenarioScript::parse(const std::string& jsonText, const std::string& scriptPath) {
    ScriptReader reader(scriptPath);
    json root;
    // Comes before json::parse, so a text that breaks the limits is refused without being parsed.
    if (std::string why = QuillFrameWork::JsonLimits::check(jsonText); !why.empty()) reader.fail("", "not readable: " + why);
    try {
        // parse_error derives from json::exception, so its handler has to stand first; it is the
        // one with a byte offset to turn into a line and column.
        root = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        auto cut = what.find("; ");
        if (cut != std::string::npos) what = what.substr(cut + 2);
        reader.fail("", "not valid JSON at " + placeOf(jsonText, e.byte) + ": " + what);
    } catch (const json::exception& e) {
        std::string what = e.what();
        auto cut = what.find("] ");
        if (cut != std::string::npos) what = what.substr(cut + 2);
        reader.fail("", "not valid JSON: " + what);
    }
    if (!root.is_object()) reader.fail("", "a script is a JSON object with \"seed\", \"level\" and \"steps\"");
    reader.onlyKeys(root, {"resources", "tables", "seed", "level", "fromStart", "unlocked", "steps", "comment"}, "");

    ScenarioScript script;
    auto folder = [&](const char* key) -> std::optional<std::string> {
        if (!root.contains(key)) return std::nullopt;
        std::string dir = reader.text(root[key], "", key);
        if (dir.empty()) reader.fail("", std::string("\"") + key + "\" is empty");
        std::filesystem::path p(dir);
        // A relative folder counts from the script's own folder, not the working directory, so a
        // script works from wherever it is run. In /a/b/run.json, "../res" becomes /a/b/../res and
        // then /a/res.
        if (p.is_relative()) p = std::filesystem::absolute(std::filesystem::path(scriptPath)).parent_path() / p;
        return p.lexically_normal().string();
    };
    script.resources = folder("resources");
    script.tables = folder("tables");
    if (root.contains("fromStart")) script.fromStart = reader.flag(root["fromStart"], "", "fromStart");
    // The level may be missing when the script goes through the start screen; seed and steps are
    // always required. This check also makes the root[...] reads of seed and steps below sound, as
    // operator[] would add a null for a missing key.
    for (const char* key : {"seed", "level", "steps"})
        if (!root.contains(key) && !(script.fromStart && std::string(key) == "level"))
            reader.fail("", std::string("\"") + key + "\" is missing");
    // The range is that of unsigned, so the cast keeps the seed exactly.
    script.seed = static_cast<unsigned>(reader.integer(root["seed"], "", "seed", 0, std::numeric_limits<unsigned>::max()));
    if (root.contains("level"))
        script.level = static_cast<int>(reader.integer(root["level"], "", "level", 0, std::numeric_limits<int>::max()));
    if (root.contains("unlocked")) {
        // Refused rather than ignored, because a start straight at a level makes no use of it.
        if (!script.fromStart) reader.fail("", "\"unlocked\" needs \"fromStart\": true");
        script.unlocked = static_cast<int>(reader.integer(root["unlocked"], "", "unlocked", 1, 999));
    }
    const json& steps = root["steps"];
    if (!steps.is_array()) reader.fail("", "\"steps\" must be a list of steps");
    // Steps are read in list order and named from one; the first bad one throws, so a script is
    // never returned in part.
    for (size_t i = 0; i < steps.size(); ++i) script.steps.push_back(reader.step(steps[i], "step " + std::to_string(i + 1)));
    return script;
}

ScenarioScript ScenarioScript::load(const std::string& scriptPath) {
    std::error_code ec;
    // The error_code form reports a path that cannot be examined as false and does not throw, so
    // the caller gets a SimInputError in that case too.
    if (!std::filesystem::is_regular_file(scriptPath, ec)) throw SimInputError(scriptPath + ": there is no such script file");
    // Binary mode keeps line ends as they are in the file, so the parser's byte offsets match the
    // file's bytes.
    std::ifstream in(scriptPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened has its fail bit set without end of file and is caught here.
    // An empty file gets through and is refused by parse.
    if (!in.good() && !in.eof()) throw SimInputError(scriptPath + ": the script cannot be read");
    return parse(text.str(), scriptPath);
}

} // namespace QuillTools
