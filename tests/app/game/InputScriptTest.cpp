/*
 * Checks the text scripts that drive input frame by frame: what the parser accepts, the exact
 * error for a bad line, and on which frame each command takes effect. The timing tests call step
 * to feed an Input and then beginFrame to make that frame's presses and releases visible, so the
 * order of the two calls matters. Screenshots, bot requests and quitting are read from the
 * script's side.
 */
#include "app/InputScript.h"
#include "host/Input.h"

#include <gtest/gtest.h>

using QuillApp::InputScript;
using namespace QuillHost;

namespace {
// EXPECT_TRUE does not stop the test, so a failed parse returns an empty script instead of reading
// an empty optional.
InputScript parseOrFail(const std::string& text) {
    std::string error;
    auto s = InputScript::parse(text, "t.txt", error);
    EXPECT_TRUE(s.has_value()) << error;
    return s ? *s : InputScript{};
}
} // namespace

TEST(InputScriptTest, BadLinesAreNamedWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait", "t.txt:1: wait needs a number of frames"},
        {"\n\nmove 10", "t.txt:3: move needs x and y"},
        {"down sideways", "t.txt:1: unknown mouse button \"sideways\""},
        {"key f13", "t.txt:1: unknown key \"f13\""},
        {"pad z", "t.txt:1: unknown pad button \"z\""},
        {"jump 3", "t.txt:1: unknown command \"jump\""},
        {"quit now", "t.txt:1: unexpected \"now\""},
        {"shot", "t.txt:1: shot needs a file name"},
        {"bot mouse 1", "t.txt:1: bot plays by drag, keys, pad or click"},
        {"bot keys", "t.txt:1: bot needs the night to play"},
        {"bot pad 1 -2", "t.txt:1: bot moves cannot be negative"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, "t.txt", error).has_value()) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // Comments, blank lines and spaces around a command are not errors.
    EXPECT_TRUE(InputScript::parse("# only a comment\n\n  wait 2  # and one here\n", "t.txt", error).has_value());
}

TEST(InputScriptTest, ADragGlidesFramesApartAndShotsFallOnTheirFrame) {
    InputScript s = parseOrFail("move 100 100\ndown\nmove 200 100 4\nshot a.png\nup\nwait 2\nquit\n");
    Input input;
    std::vector<std::string> shots;
    const Vector2 canvas{1280.f, 720.f};
    auto frame = [&] {
        // Cleared before each step, so the list holds only the shots of the current frame.
        shots.clear();
        s.step(input, canvas, shots);
        input.beginFrame(1.f / 60.f);
    };
    frame(); // move, down, first glide step
    EXPECT_TRUE(input.getMouseButtonDown(0));
    // Points are read from the top: y 100 is 620 units up the canvas.
    EXPECT_FLOAT_EQ(input.mousePosition().y, 620.f);
    // The glide from 100 to 200 takes 4 frames of 25 units each: the first frame ends at 125, the
    // third at 175 and the fourth at 200.
    EXPECT_FLOAT_EQ(input.mousePosition().x, 125.f);
    frame();
    frame();
    EXPECT_FLOAT_EQ(input.mousePosition().x, 175.f);
    EXPECT_TRUE(shots.empty());
    frame(); // last glide step
    EXPECT_FLOAT_EQ(input.mousePosition().x, 200.f);
    EXPECT_TRUE(input.getMouseButton(0));
    // The shot has a frame to itself after the glide, and the release waits for the next one, so
    // the picture shows the drag still held.
    frame(); // the shot ends the frame: the button is still held in it
    EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
    EXPECT_TRUE(input.getMouseButton(0));
    frame(); // up, wait starts
    EXPECT_TRUE(input.getMouseButtonUp(0));
    EXPECT_FALSE(s.quitRequested());
    // The wait of 2 began on the frame of the release; two frames later the script has reached
    // quit.
    frame();
    frame();
    EXPECT_TRUE(s.quitRequested());
}

TEST(InputScriptTest, AKeyIsPressedForOneFrame) {
    InputScript s = parseOrFail("key return\nwait 1\n");
    Input input;
    std::vector<std::string> shots;
    s.step(input, {1280.f, 720.f}, shots);
    input.beginFrame(0.016f);
    EXPECT_TRUE(input.getKeyDown(KeyCode::Return));
    // The script has no release command for the key; the next step lets go of it by itself.
    s.step(input, {1280.f, 720.f}, shots);
    input.beginFrame(0.016f);
    EXPECT_TRUE(input.getKeyUp(KeyCode::Return));
}

TEST(InputScriptTest, TheBotIsAskedForOnceAndTheScriptGoesOnAfterIt) {
    InputScript s = parseOrFail("bot pad 2 5\nkey return\n");
    Input input;
    std::vector<std::string> shots;
    s.step(input, {1280.f, 720.f}, shots);
    std::optional<QuillApp::ScriptBot::Ask> ask = s.takeBot();
    ASSERT_TRUE(ask.has_value());
    EXPECT_EQ(ask->input, "pad");
    EXPECT_EQ(ask->level, 2);
    EXPECT_EQ(ask->moves, 5);
    // Taking the request clears it, so the same bot run cannot be started twice; the next step
    // goes on to the key line.
    EXPECT_FALSE(s.takeBot().has_value());
    s.step(input, {1280.f, 720.f}, shots);
    input.beginFrame(0.016f);
    EXPECT_TRUE(input.getKeyDown(QuillHost::KeyCode::Return));
}

TEST(InputScriptTest, APadButtonIsPressedForOneFrame) {
    InputScript s = parseOrFail("pad down\npad a\n");
    Input input;
    std::vector<std::string> shots;
    s.step(input, {1280.f, 720.f}, shots);
    input.beginFrame(0.016f);
    EXPECT_TRUE(input.getGamepadButtonDown(QuillHost::GamepadButton::DpadDown));
    // One step releases the first button and presses the second, so consecutive pad lines take one
    // frame each.
    s.step(input, {1280.f, 720.f}, shots);
    input.beginFrame(0.016f);
    EXPECT_TRUE(input.getGamepadButtonUp(QuillHost::GamepadButton::DpadDown));
    EXPECT_TRUE(input.getGamepadButtonDown(QuillHost::GamepadButton::A));
}
