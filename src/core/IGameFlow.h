#pragma once
// What the screens ask of the game flow: enter a level, leave the battle
// (back to the start screen, or into the same level again), the room behind
// the start screen, the highest level offered, and quitting. The flow
// controller (GameStart) implements it; the screens find it on the scene
// object "GameStart" or as the running one, and never include it.
class RoomCtrler;

namespace QuillFrameWork {

class IGameFlow {
public:
    // The running flow, set while one runs.
    static IGameFlow* Running;

    virtual ~IGameFlow() = default;
    // Ignored while preparing or in a battle.
    virtual void tryEnterBattle(int level, bool skipPrepareBattle) = 0;
    // Leaves the battle: back to the start screen, or (restart) into the
    // same level again.
    virtual void tryTransformGameStates(bool restart) = 0;
    // The room behind the start screen, or none.
    virtual RoomCtrler* room() const = 0;
    virtual int highestLevel() const = 0;
    // Writes what is pending and ends the program.
    virtual void quitGame() = 0;
    // Fits the windows' canvas to the screen again (after a new resolution).
    virtual void refreshCanvas() {}
};

} // namespace QuillFrameWork
