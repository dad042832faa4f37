#pragma once
// What the screens ask of the game flow: enter a level, or leave the battle
// (back to the start screen, or into the same level again). The flow
// controller (GameStart) implements it; the screens find it on the scene
// object "GameStart" or as the running one, and never include it.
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
};

} // namespace QuillFrameWork
