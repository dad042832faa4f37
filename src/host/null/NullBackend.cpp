#include "host/null/NullBackend.h"

#include "host/Host.h"
#include "host/Input.h"
#include "host/SceneObject.h"

namespace QuillHost {

NullBackend::NullBackend(Vector2 screenSize) : screen_(screenSize), pointer_(screenSize * 0.5f) {}

void NullBackend::pressKey(KeyCode key) { queue_.push_back(Key{key, true, false}); }
void NullBackend::releaseKey(KeyCode key) { queue_.push_back(Key{key, false, false}); }
void NullBackend::tapKey(KeyCode key) {
    pressKey(key);
    releaseKey(key);
}
void NullBackend::repeatKey(KeyCode key) { queue_.push_back(Key{key, true, true}); }
void NullBackend::movePointer(Vector2 position) {
    pointer_ = position;
    queue_.push_back(Move{position});
}
void NullBackend::pressMouse(int button) { queue_.push_back(Mouse{button, true}); }
void NullBackend::releaseMouse(int button) { queue_.push_back(Mouse{button, false}); }
void NullBackend::click(Vector2 position, int button) {
    movePointer(position);
    pressMouse(button);
    releaseMouse(button);
}
void NullBackend::scrollWheel(Vector2 delta) { queue_.push_back(Wheel{delta}); }
void NullBackend::pressPad(int button) { queue_.push_back(Pad{button, true}); }
void NullBackend::releasePad(int button) { queue_.push_back(Pad{button, false}); }
void NullBackend::setPadAxis(GamepadAxis axis, float value) { queue_.push_back(Axis{axis, value}); }
void NullBackend::typeText(std::string utf8) { queue_.push_back(TextIn{std::move(utf8)}); }
void NullBackend::setFocus(bool focused) { queue_.push_back(Focus{focused}); }
void NullBackend::requestQuit() { queue_.push_back(Quit{}); }

void NullBackend::pollEvents(Host& host, Input& input) {
    auto events = std::move(queue_);
    queue_.clear();
    for (Event& e : events) {
        if (auto* k = std::get_if<Key>(&e)) {
            input.pushKey(k->key, k->down, k->repeat);
        } else if (auto* m = std::get_if<Mouse>(&e)) {
            input.pushMouseButton(m->button, m->down);
        } else if (auto* mv = std::get_if<Move>(&e)) {
            input.pushPointerPosition(mv->to);
        } else if (auto* w = std::get_if<Wheel>(&e)) {
            input.pushWheel(w->delta);
        } else if (auto* p = std::get_if<Pad>(&e)) {
            input.setGamepadConnected(true);
            input.pushGamepadButton(p->button, p->down);
        } else if (auto* a = std::get_if<Axis>(&e)) {
            input.setGamepadConnected(true);
            input.pushGamepadAxis(a->axis, a->value);
        } else if (auto* t = std::get_if<TextIn>(&e)) {
            input.pushText(t->text);
        } else if (auto* f = std::get_if<Focus>(&e)) {
            host.setFocus(f->on);
        } else if (std::get_if<Quit>(&e)) {
            host.requestQuit();
        }
    }
}

namespace {
int countActive(const SceneObject& o) {
    if (!o.activeInHierarchy()) return 0;
    int n = 1;
    for (int i = 0; i < o.childCount(); ++i) n += countActive(*o.child(i));
    return n;
}
} // namespace

void NullBackend::draw(const Host& host) {
    ++framesDrawn_;
    int n = 0;
    for (SceneObject* root : host.rootsInDrawOrder()) n += countActive(*root);
    objectsDrawn_ = n;
}

float NullBackend::audioLength(const std::string& file) const {
    auto it = audioLengths_.find(file);
    return it == audioLengths_.end() ? -1.f : it->second;
}

void NullBackend::drag(Host& host, Vector2 from, Vector2 to, int frames, float frame) {
    if (frames < 1) frames = 1;
    for (int i = 1; i <= frames; ++i) {
        movePointer(Vector2::lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        host.step(frame);
    }
}

void NullBackend::run(Host& host, int frames, float frame) {
    for (int i = 0; i < frames; ++i) host.step(frame);
}

} // namespace QuillHost
