/*
 * Turns script text into a list of commands, then plays that list into the input one frame at a
 * time. Parsing checks names and counts up front and gives up at the first bad line, so step() can
 * look up keys and buttons again without handling errors. Between frames the state lives in the
 * index of the next command, the glide and wait counters, and the lists of keys and pad buttons
 * still held. Bot plays, checks and quitting are only noted here; the caller collects them after a
 * step.
 */
#include "app/InputScript.h"

#include "host/Input.h"
#include "host/KeyCode.h"
#include "tools/SimSession.h"

#include <fstream>
#include <sstream>

namespace QuillApp {

using namespace QuillHost;

namespace {

// An empty word means the left button, which is how a bare "down" or "up" works. On false, out is
// left as it was.
bool buttonOf(const std::string& word, int& out) {
    if (word.empty() || word == "left") out = 0;
    else if (word == "right") out = 1;
    else if (word == "middle") out = 2;
    else return false;
    return true;
}

// Letters and digits are reached by offset, so "c" becomes KeyCode::A + 2; this relies on the enum
// keeping each run consecutive and in order. KeyCode::None doubles as the answer for an unknown
// name, which parse() rejects.
KeyCode keyOf(const std::string& name) {
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return KeyCode(int(KeyCode::A) + (name[0] - 'a'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return KeyCode(int(KeyCode::Alpha0) + (name[0] - '0'));
    if (name == "return") return KeyCode::Return;
    if (name == "escape") return KeyCode::Escape;
    if (name == "space") return KeyCode::Space;
    if (name == "up") return KeyCode::UpArrow;
    if (name == "down") return KeyCode::DownArrow;
    if (name == "left") return KeyCode::LeftArrow;
    if (name == "right") return KeyCode::RightArrow;
    return KeyCode::None;
}

// -1 for a name that is no button.
int padButtonOf(const std::string& name) {
    namespace B = GamepadButton;
    if (name == "a") return B::A;
    if (name == "b") return B::B;
    if (name == "x") return B::X;
    if (name == "y") return B::Y;
    if (name == "start") return B::Start;
    if (name == "up") return B::DpadUp;
    if (name == "down") return B::DpadDown;
    if (name == "left") return B::DpadLeft;
    if (name == "right") return B::DpadRight;
    return -1;
}

} // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& fileName, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so error messages give the line as
        // an editor shows it.
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb)) continue;
        Command c;
        c.line = number;
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        std::string rest;
        if (verb == "wait") {
            c.kind = Command::Kind::Wait;
            if (!(words >> c.frames) || c.frames < 0) return fail("wait needs a number of frames");
        } else if (verb == "move") {
            c.kind = Command::Kind::Move;
            if (!(words >> c.point.x >> c.point.y)) return fail("move needs x and y");
            // A missing count leaves 0, which step() plays as a jump that uses up no frame.
            if (!(words >> c.frames)) c.frames = 0;
            if (c.frames < 0) return fail("move frames cannot be negative");
        } else if (verb == "down" || verb == "up") {
            c.kind = verb == "down" ? Command::Kind::Down : Command::Kind::Up;
            std::string b;
            // The result of the read is not tested: with no word, b stays empty and buttonOf()
            // picks the left button.
            words >> b;
            if (!buttonOf(b, c.button)) return fail("unknown mouse button \"" + b + "\"");
        } else if (verb == "key") {
            c.kind = Command::Kind::Key;
            if (!(words >> c.text) || keyOf(c.text) == KeyCode::None) return fail("unknown key \"" + c.text + "\"");
        } else if (verb == "pad") {
            c.kind = Command::Kind::Pad;
            if (!(words >> c.text) || padButtonOf(c.text) < 0) return fail("unknown pad button \"" + c.text + "\"");
        } else if (verb == "shot") {
            c.kind = Command::Kind::Shot;
            if (!(words >> c.text)) return fail("shot needs a file name");
        } else if (verb == "check") {
            c.kind = Command::Kind::Check;
            if (!(words >> c.text) || c.text != "numbers") return fail("check knows only \"numbers\"");
        } else if (verb == "bot") {
            c.kind = Command::Kind::Bot;
            if (!(words >> c.bot.input) || !QuillTools::inputKindNamed(c.bot.input))
                return fail("bot plays by drag, keys, pad or click");
            if (!(words >> c.bot.level) || c.bot.level <= 0) return fail("bot needs the night to play");
            if (!(words >> c.bot.moves)) c.bot.moves = 0;
            if (c.bot.moves < 0) return fail("bot moves cannot be negative");
        } else if (verb == "quit") {
            c.kind = Command::Kind::Quit;
        } else {
            return fail("unknown command \"" + verb + "\"");
        }
        if (words >> rest) return fail("unexpected \"" + rest + "\"");
        script.commands_.push_back(std::move(c));
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    // Binary mode can leave a carriage return at the end of a line; the word splitting in parse()
    // treats it as white space.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    return parse(buf.str(), path, error);
}

// The order matters: first release what the last frame pressed, then continue a running glide or
// wait, and only then take new commands. A glide or wait owns its frame, so no command starts
// until the frame after it ends.
void InputScript::step(Input& input, Vector2 canvas, std::vector<std::string>& shots) {
    // Script points count y down from the top and the input counts it up from the bottom: on a
    // canvas 720 high, y 100 becomes 620.
    auto toCanvas = [&](Vector2 p) { return Vector2{p.x, canvas.y - p.y}; };
    // Releasing before new commands lets the same key be pressed twice in a row: "key a" two times
    // gives down in one frame, then up and down again in the next.
    for (int k : keysToRelease_) input.pushKey(KeyCode(k), false);
    keysToRelease_.clear();
    for (int b : padToRelease_) {
        // The route is chosen anew at release time, so if the pad has failed since the press, the
        // release goes straight into the input.
        if (pad_ && !pad_->failed()) pad_->set(b, false);
        else input.pushGamepadButton(b, false);
    }
    padToRelease_.clear();
    if (glideLeft_ > 0) {
        --glideLeft_;
        // The first share of the way was covered when the command was read. For a move of 4 frames
        // that was 0.25, and the counter then runs 2, 1, 0 here, giving 0.5, 0.75 and exactly 1.
        float t = 1.f - float(glideLeft_) / float(glideTotal_);
        pointer_ = Vector2::lerp(glideFrom_, glideTo_, t);
        input.pushPointerPosition(toCanvas(pointer_));
        return;
    }
    if (waitLeft_ > 0) {
        --waitLeft_;
        return;
    }
    // Everything up to the next command that takes time happens this frame.
    while (next_ < commands_.size()) {
        // The index moves on before the command runs, so a return below resumes at the following
        // command in the next frame.
        const Command& c = commands_[next_++];
        switch (c.kind) {
        case Command::Kind::Wait:
            if (c.frames > 0) {
                // The current frame counts as the first one waited: "wait 3" stores 2, and the
                // next command runs in the fourth frame. "wait 0" takes no time at all.
                waitLeft_ = c.frames - 1;
                return;
            }
            break;
        case Command::Kind::Move:
            // Leaves the switch, not the function, so a "down" after a short move lands in the
            // same frame at the new point.
            if (c.frames <= 1) {
                pointer_ = c.point;
                input.pushPointerPosition(toCanvas(pointer_));
                break;
            }
            glideFrom_ = pointer_;
            glideTo_ = c.point;
            glideTotal_ = c.frames;
            glideLeft_ = c.frames - 1;
            pointer_ = Vector2::lerp(glideFrom_, glideTo_, 1.f / float(c.frames));
            input.pushPointerPosition(toCanvas(pointer_));
            return;
        case Command::Kind::Down:
        case Command::Kind::Up:
            // The position goes in ahead of the button so that the press happens where the
            // script's pointer is, even if no move came before it.
            input.pushPointerPosition(toCanvas(pointer_));
            input.pushMouseButton(c.button, c.kind == Command::Kind::Down);
            break;
        case Command::Kind::Key: {
            KeyCode k = keyOf(c.text);
            input.pushKey(k, true);
            keysToRelease_.push_back(int(k));
            // Ending the frame here keeps the key down for a whole frame before the next step
            // releases it.
            return;
        }
        case Command::Kind::Pad: {
            int b = padButtonOf(c.text);
            if (pad_ && !pad_->failed()) {
                if (!pad_->ready(input)) {
                    // Undoes the advance made when the command was fetched; without it the press
                    // would be lost.
                    --next_; // the pad has not arrived yet: again next frame
                    return;
                }
                pad_->set(b, true);
            } else {
                input.pushGamepadButton(b, true);
            }
            padToRelease_.push_back(b);
            return;
        }
        // Ends the frame so the caller can take the request through takeBot() before later
        // commands run.
        case Command::Kind::Bot: bot_ = c.bot; return;
        case Command::Kind::Shot:
            // The picture shows what came before; what follows starts next frame.
            shots.push_back(c.text);
            return;
        case Command::Kind::Check:
            checks_.push_back(c.text);
            return;
        case Command::Kind::Quit: quit_ = true; return;
        }
    }
}

} // namespace QuillApp
