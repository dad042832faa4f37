#pragma once
// Game pads through SDL_GameController. Opening the controller subsystem
// can stall for seconds on some systems, so it starts only when asked
// (after the first frame is on the screen); pads plugged in or out later
// are picked up from SDL's device events.
#include <map>

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace QuillHost {

class Input;

class SdlGamepads {
public:
    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts the subsystem once; later calls do nothing.
    void start();
    bool started() const { return started_; }
    // True when the event was a game-pad event.
    bool handle(const SDL_Event& event, Input& input);
    int connectedCount() const { return int(pads_.size()); }

    // SDL's button and axis numbers to ours; -1 for ones we do not use.
    static int buttonOf(int sdlButton);
    static int axisOf(int sdlAxis);

private:
    void open(int deviceIndex, Input& input);
    void close(int instanceId, Input& input);

    bool started_ = false;
    std::map<int, SDL_GameController*> pads_; // by instance id
};

} // namespace QuillHost
