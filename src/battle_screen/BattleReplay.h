#pragma once
// One battle as the player played it: the level, the seed its draws
// started from, and the player's moves in the order the table took them
// (a drag of one card onto another, a button of the card choice). A
// battle's draws depend on nothing else, so playing the same moves from
// the same seed reaches the same table; `end` is the table the recording
// ended on, to compare a replay with.
//
// Stored as JSON:
//   {"replay":1,"level":1,"seed":7,"resumed":false,
//    "moves":[{"drag":["handL","room2"]},{"choose":2}],
//    "end":{"result":"Success","order":12,
//           "cards":{"heart":{"id":4,"point":3,"maxPoint":5,"life":1,"defence":0}}}}
#include "core/GameVocabulary.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TableSlots;

struct ReplayMove {
    enum class Kind { Drag, Choose };
    Kind kind = Kind::Drag;
    QuillFrameWork::SlotName from = QuillFrameWork::SlotName::none;
    QuillFrameWork::SlotName onto = QuillFrameWork::SlotName::none;
    // The card choice's button: 1 takes none, 2..4 take an offer.
    int button = 0;

    static ReplayMove drag(QuillFrameWork::SlotName from, QuillFrameWork::SlotName onto) {
        return {Kind::Drag, from, onto, 0};
    }
    static ReplayMove choose(int button) { return {Kind::Choose, {}, {}, button}; }
    bool operator==(const ReplayMove&) const = default;
};

// A card's numbers at the end.
struct ReplayCard {
    int id = 0;
    int point = 0;
    int maxPoint = 0;
    int life = 0;
    int defence = 0;
    bool operator==(const ReplayCard&) const = default;
};

struct ReplayEnd {
    BattleResult result = BattleResult::None;
    // The desk event the battle stood at.
    int order = 0;
    std::map<QuillFrameWork::SlotName, ReplayCard> cards;
    bool operator==(const ReplayEnd&) const = default;

    // The table as it is now (result: the battle's).
    static ReplayEnd of(const TableSlots& table, BattleResult result);
    // The first difference from other in words ("" when the same).
    std::string differenceFrom(const ReplayEnd& other) const;
};

struct BattleReplay {
    static constexpr int kFormat = 1;

    int level = 0;
    uint32_t seed = 0;
    // Began from a snapshot: its start is not in the moves, so it cannot be replayed.
    bool resumed = false;
    std::vector<ReplayMove> moves;
    // None while the battle runs.
    std::optional<ReplayEnd> end;

    std::string toJson() const;
    // None with the reason in error for a text that is not a replay.
    static std::optional<BattleReplay> fromJson(const std::string& text, std::string& error);
    // Reads a file (error: the reason, with the file named).
    static std::optional<BattleReplay> load(const std::string& path, std::string& error);
};
