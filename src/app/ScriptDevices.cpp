/*
 * Feeds the queued key, pointer and mouse events to the game's input in the order they were
 * queued, then empties the queue.
 */
#include "app/ScriptDevices.h"

#include "host/Input.h"

namespace QuillApp {

void ScriptDevices::apply(QuillHost::Input& input) {
    for (const Event& e : queue_) {
        switch (e.kind) {
        case Event::Kind::Key: input.pushKey(e.key, e.down); break;
        case Event::Kind::Move: input.pushPointerPosition(e.position); break;
        case Event::Kind::Mouse: input.pushMouseButton(e.button, e.down); break;
        }
    }
    queue_.clear();
}

} // namespace QuillApp
