/*
 * Queues injected input and counts drawn frames instead of talking to real devices. The injecting
 * methods build an event and append it to one queue; pollEvents later takes the whole queue and
 * replays it, in the order it was pushed, into Input or the Host. Drawing only counts the frame
 * and remembers the host, so that objectsDrawn can walk its scene on request.
 */
#include "host/null/NullBackend.h"

#include "host/Host.h"
#include "host/Input.h"
#include "host/SceneObject.h"

namespace QuillHost {

// The pointer starts at the screen centre, (960, 540) by default, but no event is queued for it.
NullBackend::NullBackend(Vector2 screenSize) : screen_(screenSize), pointer_(screenSize * 0.5f) {}


namespace {
// Sets only the kind; the other fields keep their defaults. That is why the release methods never
// touch `down`: it is already false.
NullBackend::Event make(NullBackend::Event::Kind kind) {
    NullBackend::Event e;
    e.kind = kind;
    return e;
}
} // namespace

void NullBackend::pressKey(KeyCode key) {
    Event e = make(Kind::Key);
    e.key = key;
    e.down = true;
    push(std::move(e));
}
void NullBackend::releaseKey(KeyCode key) {
    Event e = make(Kind::Key);
    e.key = key;
    push(std::move(e));
}
void NullBackend::tapKey(KeyCode key) {
    pressKey(key);
    releaseKey(key);
}
void NullBackend::repeatKey(KeyCode key) {
    Event e = make(Kind::Key);
    e.key = key;
    e.down = true;
    e.repeat = true;
    push(std::move(e));
}
void NullBackend::movePointer(Vector2 position) {
    // pointer_ changes at once, while Input hears of the move only at the next poll.
    pointer_ = position;
    Event e = make(Kind::Move);
    e.vector = position;
    push(std::move(e));
}
void NullBackend::pressMouse(int button) {
    Event e = make(Kind::Mouse);
    e.button = button;
    e.down = true;
    push(std::move(e));
}
void NullBackend::releaseMouse(int button) {
    Event e = make(Kind::Mouse);
    e.button = button;
    push(std::move(e));
}
void NullBackend::click(Vector2 position, int button) {
    // The move is queued first so that the press is replayed at the new position.
    movePointer(position);
    pressMouse(button);
    releaseMouse(button);
}
void NullBackend::scrollWheel(Vector2 delta) {
    Event e = make(Kind::Wheel);
    e.vector = delta;
    push(std::move(e));
}
void NullBackend::pressPad(int button) {
    Event e = make(Kind::Pad);
    e.button = button;
    e.down = true;
    push(std::move(e));
}
void NullBackend::releasePad(int button) {
    Event e = make(Kind::Pad);
    e.button = button;
    push(std::move(e));
}
void NullBackend::setPadAxis(GamepadAxis axis, float value) {
    Event e = make(Kind::Axis);
    e.axis = axis;
    e.value = value;
    push(std::move(e));
}
void NullBackend::typeText(std::string utf8) {
    Event e = make(Kind::Text);
    e.text = std::move(utf8);
    push(std::move(e));
}
void NullBackend::setFocus(bool focused) {
    Event e = make(Kind::Focus);
    // Focus has no field of its own; `down` carries it, and pollEvents reads it back from there.
    e.down = focused;
    push(std::move(e));
}
void NullBackend::requestQuit() { push(make(Kind::Quit)); }

void NullBackend::pollEvents(Host& host, Input& input) {
    // Taking the queue out first means an event pushed during the replay waits for the next poll
    // and cannot disturb this loop.
    auto events = std::move(queue_);
    queue_.clear();
    for (const Event& e : events) {
        switch (e.kind) {
        case Kind::Key: input.pushKey(e.key, e.down, e.repeat); break;
        case Kind::Mouse: input.pushMouseButton(e.button, e.down); break;
        case Kind::Move: input.pushPointerPosition(e.vector); break;
        case Kind::Wheel: input.pushWheel(e.vector); break;
        case Kind::Pad:
            // There is no separate connect event, so each button or axis event first marks the pad
            // as connected.
            input.setGamepadConnected(true);
            input.pushGamepadButton(e.button, e.down);
            break;
        case Kind::Axis:
            input.setGamepadConnected(true);
            input.pushGamepadAxis(e.axis, e.value);
            break;
        case Kind::Text: input.pushText(e.text); break;
        case Kind::Focus: host.setFocus(e.down); break;
        case Kind::Quit: host.requestQuit(); break;
        }
    }
}

namespace {
int countActive(const SceneObject& o) {
    // An inactive object hides its whole subtree, so its children are not visited.
    if (!o.activeInHierarchy()) return 0;
    int n = 1;
    for (int i = 0; i < o.childCount(); ++i) n += countActive(*o.child(i));
    return n;
}
} // namespace

void NullBackend::draw(const Host& host) {
    ++framesDrawn_;
    lastDrawn_ = &host;
}

int NullBackend::objectsDrawn() const {
    // lastDrawn_ is a bare pointer kept between frames; it is followed only while it is still the
    // current host.
    if (!lastDrawn_ || Host::current() != lastDrawn_) return 0;
    int n = 0;
    for (SceneObject* root : lastDrawn_->rootsInDrawOrder()) n += countActive(*root);
    return n;
}

float NullBackend::audioLength(const std::string& file) const {
    auto it = audioLengths_.find(file);
    // -1 marks a file whose length was never set, which keeps it apart from a stored 0.
    return it == audioLengths_.end() ? -1.f : it->second;
}

void NullBackend::drag(Host& host, Vector2 from, Vector2 to, int frames, float frame) {
    // At least one frame, which also keeps the division below from being by zero.
    if (frames < 1) frames = 1;
    // Counting from 1 skips `from` and lands exactly on `to`: (100, 100) to (400, 300) over 10
    // frames sends (130, 120) first and (400, 300) last.
    for (int i = 1; i <= frames; ++i) {
        movePointer(Vector2::lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        host.step(frame);
    }
}

void NullBackend::run(Host& host, int frames, float frame) {
    for (int i = 0; i < frames; ++i) host.step(frame);
}

} // namespace QuillHost
