#pragma once
// What the start screen and its windows ask of the game flow: enter a
// level, the room behind the screen, the highest level the game offers,
// and quitting. The flow controller implements it on the object
// "GameStart"; the windows find it there.
class RoomCtrler;

namespace QuillFrameWork {

class IGameFlow {
public:
    virtual ~IGameFlow() = default;
    // Ignored while a battle is prepared or running.
    virtual void tryEnterBattle(int level, bool skipPrepareBattle) = 0;
    virtual RoomCtrler* room() const = 0;
    virtual int highestLevel() const = 0;
    // Writes what is pending and ends the program.
    virtual void quitGame() = 0;

    // The flow on the scene object "GameStart", or none.
    static IGameFlow* find();
};

} // namespace QuillFrameWork
