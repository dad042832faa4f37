#pragma once
// Taking a snapshot of a battle table and rebuilding a table from one. The
// battle screen calls these; the module store writes the snapshot in the
// next frame.
#include "data/IBattleSnapshotTable.h"

namespace QuillFrameWork {

class BattleProcessDataHandler;
class DeskData;

struct BattleResume {
    // False: there was nothing to resume; play the level from its first step.
    bool resumed = false;
    // The step to continue at (a resumed snapshot always has one).
    const DeskData* currentDesk = nullptr;
};

class BattleSnapshot {
public:
    // Keeps one map per card on the table with the level and step reached.
    static void take(BattleProcessDataHandler& handler, int levelId, int order, IBattleSnapshotTable& table);
    // The level was won: its slot goes.
    static void clearOnVictory(BattleProcessDataHandler& handler, int levelId);
    // Sets the saved step and adds the saved cards, in their order, when the
    // level's slot holds a snapshot of this level with cards. A snapshot that
    // does not fit today's tables (a step the level lacks, a card without a
    // record or slot, a field of the wrong kind) is dropped with a warning
    // and nothing is resumed.
    static BattleResume resume(BattleProcessDataHandler& handler, int levelId, IBattleSnapshotTable& table);
};

} // namespace QuillFrameWork
