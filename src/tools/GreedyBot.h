#pragma once
// Plays like a careful player. Every legal drag is tried in the game's own
// preview; the picture it predicts is completed with what the preview does
// not show (items taken, cards eaten, the lunges of the worries whose
// clocks run out with the action) and valued as a whole (TableWorth): a
// drag that loses the heart comes last; a heal is worth more when the heart
// is low and nothing when it is full; a tool's blow is spent on a worry
// that it takes the most off; visitors are talked to and boxes opened for
// their loot. Loot goes to what the body gains most from.
#include "tools/Bot.h"
#include "tools/TableWorth.h"

#include <map>
#include <optional>
#include <vector>

namespace QuillTools {

class GreedyBot : public Bot {
public:
    // Below every score of a drag that keeps the heart.
    static constexpr double kLosesHeart = -1e9;

    BotMove next(SimSession& session) override;

    static double scoreDrag(const TableState& table, const DragOption& drag, const std::optional<DragPreview>& preview,
                            const RecordLookup& records = nullptr);
    // The card choice's button: 2..4 for seat 1..3, 1 for none.
    static int chooseOffer(const TableState& table, const std::vector<std::optional<CardRecordInfo>>& offers,
                           const RecordLookup& records = nullptr);

private:
    RecordLookup lookupIn(SimSession& session);

    std::map<int, std::optional<CardRecordInfo>> records_;
};

} // namespace QuillTools
