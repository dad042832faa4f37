#pragma once
// Plays like a careful player. Every legal drag is tried in the game's own
// preview and scored by what the preview predicts: a drag that loses the
// heart comes last; then damage and kills on monsters, room cards cleared,
// the heart's gain or loss (losses weigh more when the heart is low, heals
// more), items worn down, and a bonus for taking weapons into a free hand
// or a better one. Loot goes to what the body lacks most: a drug when the
// heart is low, else the strongest weapon.
#include "tools/Bot.h"

#include <optional>
#include <vector>

namespace QuillTools {

class GreedyBot : public Bot {
public:
    // Below every score of a drag that keeps the heart.
    static constexpr double kLosesHeart = -1e9;

    BotMove next(SimSession& session) override;

    static double scoreDrag(const TableState& table, const DragOption& drag, const std::optional<DragPreview>& preview);
    // The card choice's button: 2..4 for seat 1..3, 1 for none.
    static int chooseOffer(const TableState& table, const std::vector<std::optional<CardRecordInfo>>& offers);
};

} // namespace QuillTools
