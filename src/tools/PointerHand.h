#pragma once
// The player's hand on the game: finds where on the screen the pointer
// really reaches an object (the hit test, not just its rectangle, so a
// covered card is found out), and moves, presses and releases the pointer
// of the session's devices one frame at a time.
#include "host/Vector.h"

#include <functional>
#include <optional>

namespace QuillHost {
class Host;
class SceneObject;
} // namespace QuillHost

namespace QuillTools {

class SimDevices;

class PointerHand {
public:
    using Vector2 = QuillHost::Vector2;

    // step runs one frame of the game (and counts it).
    PointerHand(QuillHost::Host& host, SimDevices& devices, std::function<void()> step);

    // Where the pointer reaches the object (the pointer's own rule:
    // PointerDispatcher::reachPoint).
    std::optional<Vector2> reach(const QuillHost::SceneObject& object) const;
    // A point where nothing under the pointer would answer a press or a
    // drop (a drag released there ends without an action).
    std::optional<Vector2> emptySpot() const;

    // Pointer onto from, press, then past the drag threshold.
    void pickUp(Vector2 from);
    // The pointer onto a point in one move, then frames to let the events land.
    void moveTo(Vector2 to, int frames = 1);
    void release();
    // Move, press and release at a point.
    void click(Vector2 at);

    bool holding() const { return holding_; }

private:

    QuillHost::Host& host_;
    SimDevices& devices_;
    std::function<void()> step_;
    bool holding_ = false;
    mutable std::optional<Vector2> lastEmpty_;
};

} // namespace QuillTools
