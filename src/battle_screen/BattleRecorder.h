#pragma once
// Records the running battle as a replay: the seed its draws began from,
// each player action as the table starts it, each answer of the card
// choice, and the table once the battle has a result (or when it is left).
//
// The desktop game keeps every battle it finished or left in the data
// folder ("Replay-<time>-level<N>.json", the newest kKept of them); tools
// and tests read the last one from lastFinished() instead.
#include "battle_screen/BattleReplay.h"

#include <cstdint>
#include <optional>

class TableSlots;

class BattleRecorder {
public:
    static constexpr int kKept = 30;
    static constexpr const char* kFilePrefix = "Replay-";

    BattleRecorder(TableSlots& table, int level, uint32_t seed, bool resumed);
    ~BattleRecorder();
    BattleRecorder(const BattleRecorder&) = delete;
    BattleRecorder& operator=(const BattleRecorder&) = delete;

    // The card choice was answered with this button (1: none, 2..4: an offer).
    void chose(int button);
    // The battle has its result, or is left without one: the end is taken
    // once, from the table as it is now.
    void finish(BattleResult result);
    bool finished() const { return replay_.end.has_value(); }
    const BattleReplay& replay() const { return replay_; }

    // Whether finished battles go to the data folder (the desktop game: on).
    static void setWritesFiles(bool on);
    // The last battle that finished in this process, if any.
    static const std::optional<BattleReplay>& lastFinished();
    static void forgetLastFinished();

private:
    void onPlayerAction(QuillFrameWork::SlotName from, QuillFrameWork::SlotName onto);
    void writeFile() const;

    TableSlots& table_;
    BattleReplay replay_;
};
