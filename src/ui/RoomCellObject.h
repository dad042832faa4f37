#pragma once
// One entry of the start screen's carousel: a sight of the room, its
// neighbours in the ring, the main button's label and what the button does
// (a window opened at once, or an action once the room has moved).
#include <functional>

namespace QuillFrameWork {

class RoomCellObject {
public:
    int state = 0;
    RoomCellObject* leftObject = nullptr;
    RoomCellObject* rightObject = nullptr;
    int textIndex = 0;
    int mainBtnEventIndex = 0;
    int trPt = 0;
    std::function<void()> mainBtnEvent;
    std::function<void()> mainBtnEndEvent;
};

} // namespace QuillFrameWork
