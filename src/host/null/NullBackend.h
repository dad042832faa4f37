#pragma once
// The headless backend: no window, no sound device, a clock that moves only
// when the caller steps. Tests and quill-sim use it; they step frames of any
// length as fast as the CPU allows and get the same frames every run.
//
// Input is injected through it: what is pushed between two steps reaches
// the game at the start of the next step, as real device events would.
//
//   NullBackend backend;
//   Host host(&backend);
//   backend.movePointer({100, 100});
//   backend.pressMouse();
//   backend.drag(host, {100, 100}, {400, 300}, 10);  // over ten frames
//   backend.releaseMouse();
//   host.step(1 / 60.f);
#include "host/Backend.h"
#include "host/KeyCode.h"

#include <map>
#include <string>
#include <vector>

namespace QuillHost {

class NullBackend : public Backend {
public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit NullBackend(Vector2 screenSize = {1920.f, 1080.f});

    // --- Backend ---------------------------------------------------------------
    void pollEvents(Host& host, Input& input) override;
    void draw(const Host& host) override;
    void present() override { ++framesPresented_; }
    void audio(const AudioRequest& request) override { audio_.push_back(request); }
    Vector2 screenSize() const override { return screen_; }
    float audioLength(const std::string& file) const override;
    bool drawsPictures() const override { return drawPictures_; }
    // Tests that look at what would be drawn turn the pictures on.
    void setDrawsPictures(bool on) { drawPictures_ = on; }

    // --- input injection ---------------------------------------------------------
    void pressKey(KeyCode key);
    void releaseKey(KeyCode key);
    // Down and up before the next step: the game sees one press.
    void tapKey(KeyCode key);
    // An operating-system auto-repeat of a held key (must not count as a press).
    void repeatKey(KeyCode key);
    void movePointer(Vector2 position);
    void pressMouse(int button = 0);
    void releaseMouse(int button = 0);
    // Move, press and release before the next step.
    void click(Vector2 position, int button = 0);
    void scrollWheel(Vector2 delta);
    void pressPad(int button);
    void releasePad(int button);
    void setPadAxis(GamepadAxis axis, float value);
    void typeText(std::string utf8);
    void setFocus(bool focused);
    void requestQuit();

    // Moves the pointer from `from` to `to` in equal parts, one part per
    // frame, stepping the host; the buttons stay as they are.
    void drag(Host& host, Vector2 from, Vector2 to, int frames, float frame = kFrame);
    // Steps the host for a number of frames.
    static void run(Host& host, int frames, float frame = kFrame);

    // --- what was asked of the devices ---------------------------------------------
    const std::vector<AudioRequest>& audioRequests() const { return audio_; }
    void clearAudio() { audio_.clear(); }
    // Lets one-shot sounds count as playing for their length.
    void setAudioLength(const std::string& file, float seconds) { audioLengths_[file] = seconds; }
    void setScreenSize(Vector2 size) { screen_ = size; }
    long long framesDrawn() const { return framesDrawn_; }
    long long framesPresented() const { return framesPresented_; }
    // Scene objects that would be drawn, counted when asked (drawing
    // itself does nothing headless): the active objects of the last host drawn.
    int objectsDrawn() const;
    Vector2 pointer() const { return pointer_; }

private:
public:
    // One waiting device event; which fields count depends on the kind.
    struct Event {
        enum class Kind { Key, Mouse, Move, Wheel, Pad, Axis, Text, Focus, Quit };
        Kind kind = Kind::Key;
        KeyCode key = KeyCode::None;
        int button = 0;
        bool down = false;
        bool repeat = false;
        Vector2 vector;
        GamepadAxis axis = GamepadAxis::LeftX;
        float value = 0.f;
        std::string text;
    };

private:
    using Kind = Event::Kind;
    void push(Event e) { queue_.push_back(std::move(e)); }


    std::vector<Event> queue_;
    std::vector<AudioRequest> audio_;
    std::map<std::string, float> audioLengths_;
    Vector2 screen_;
    Vector2 pointer_;
    long long framesDrawn_ = 0;
    long long framesPresented_ = 0;
    const Host* lastDrawn_ = nullptr;
    bool drawPictures_ = false;
};

} // namespace QuillHost
