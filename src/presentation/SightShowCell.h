#pragma once
// One step of a room move: a video clip (looped or not) or an animator
// trigger. Made from a clip, or from a name: "*name" fires the trigger
// "name", any other name is the room's clip of that name (none when the room
// has no such clip: an empty step, which the move skips). "mov103_shadow"
// stands for one of its three takes, chosen at random.
#include "host/VideoClip.h"

#include <memory>
#include <string>

class RoomCtrler;

class SightShowCell {
public:
    static constexpr const char* RandomTakeName = "mov103_shadow";

    bool isMovOrAnima = true; // true: a clip, false: an animator trigger
    std::shared_ptr<const QuillHost::VideoClip> vc;
    std::string animaTrigger;
    bool isLoop = false;
    RoomCtrler* roomCtrler = nullptr;

    SightShowCell() = default;
    SightShowCell(RoomCtrler& room, std::shared_ptr<const QuillHost::VideoClip> clip, bool loop);
    SightShowCell(RoomCtrler& room, const std::string& name, bool loop);

    // A clip step whose clip is missing.
    bool isEmpty() const { return isMovOrAnima && !vc; }
    // The clip's name or the trigger, for log lines.
    std::string label() const;
    // A step name counts only from two characters up.
    static bool isStepName(const std::string& name) { return name.size() >= 2; }
};
