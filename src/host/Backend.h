#pragma once
// What a platform backend does for the host. The headless backend
// (null/NullBackend.h) and the desktop backend (sdl/) implement it.
#include "host/AudioRequest.h"
#include "host/Vector.h"

#include <string>
#include <vector>

namespace QuillHost {

class Host;
class Input;

// A generated sprite wanted ahead of its first use, for a rectangle of
// width x height canvas units.
struct SpriteOrder {
    std::string name;
    float width = 0.f, height = 0.f;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Moves the platform's waiting events into the input state (keys,
    // buttons, pointer, wheel, game pad, text), and focus or quit requests
    // into the host. Called at the start of every step.
    virtual void pollEvents(Host& host, Input& input) = 0;
    // Draws the active scenes. Called after the frame's logic.
    virtual void draw(const Host& host) = 0;
    virtual void present() = 0;
    virtual void audio(const AudioRequest& request) = 0;
    // Size of the drawing area in pixels.
    virtual Vector2 screenSize() const = 0;
    // Whether it draws pictures at all: video players build their clips'
    // pictures only then (the headless runner keeps time and events only).
    virtual bool drawsPictures() const { return false; }
    // Draws these sprites ahead of their first use, at the screen's present
    // scale, and keeps them until the next call replaces the list (a battle's
    // pictures, while its opening screen shows). A backend that draws nothing
    // ignores it.
    virtual void prepareSprites(const std::vector<SpriteOrder>& sprites) { (void)sprites; }
    // Seconds of a sound or music file, when the backend knows; -1 if not.
    virtual float audioLength(const std::string& file) const {
        (void)file;
        return -1.f;
    }
};

} // namespace QuillHost
