#pragma once
// What the balance report keeps of one game: its result and length, the
// lowest the heart fell, how long each boss phase lasted in drags, which
// visitors were dealt and talked to, which cards and skills came to the
// table, and where a lost game was lost. GameTallyObserver fills it while
// the game is played; it travels between processes as one JSON line.
#include "tools/GameObserver.h"

#include <nlohmann/json_fwd.hpp>

#include <set>
#include <string>
#include <vector>

namespace QuillTools {

struct PhaseTally {
    // The boss card of the phase (each phase shows its own card).
    int bossCard = 0;
    // Player drags made while the phase was on (not during its change).
    int drags = 0;
    // The boss lost the phase's layer.
    bool finished = false;
    bool operator==(const PhaseTally&) const = default;
};

struct GameTally {
    int level = 0;
    std::string bot;
    unsigned seed = 0;
    // "Success", "Fail", "Stuck" or "Crash"; reason says why for the last two.
    std::string result;
    std::string reason;
    long long actions = 0;
    long long drags = 0;
    // The heart's lowest point (0 in a lost game).
    int lowestHeart = 0;
    std::vector<PhaseTally> phases;
    std::set<int> visitorsSeen;
    std::set<int> visitorsMet;
    std::set<int> cardsSeen;
    std::set<int> skillsSeen;
    // Where a lost game ended: "boss <card>" or "step <order>"; empty otherwise.
    std::string lostAt;

    nlohmann::ordered_json toJson() const;
    // std::invalid_argument when the JSON is not a tally.
    static GameTally fromJson(const nlohmann::ordered_json& j);
    bool operator==(const GameTally&) const = default;
};

class GameTallyObserver : public GameObserver {
public:
    explicit GameTallyObserver(GameTally& tally);

    void settled(const TableState& state) override;
    void moving(const BotMove& move, const TableState& state) override;
    void finished(const GameRecord& record, const TableState& last) override;

private:
    // The phase the boss on the table is in, or none while it changes phase or is absent.
    PhaseTally* livePhase(const TableState& state);

    GameTally& tally_;
    bool sawHeart_ = false;
};

} // namespace QuillTools
