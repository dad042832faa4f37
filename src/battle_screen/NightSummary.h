#pragma once
// What a won night shows on its victory screen: the worries and bosses the
// player got past, the heart left, and the night's closing line. FightUI
// feeds it every card that leaves the table while the battle runs.
#include <string>
#include <vector>

class CardObject;

namespace QuillFrameWork {

class NightSummary {
public:
    void reset();
    // Counts a worry or a boss that left other than by turning into another card.
    void noteLeaving(const CardObject& card);

    int worries() const { return worries_; }
    const std::vector<std::string>& bosses() const { return bosses_; }

    // The night's name ("Night 3 · The Last Bus"), or "" for a level without one.
    static std::string nightName(int level);
    // The box's message: what was overcome, the heart left, the night's line.
    std::string victoryText(int level, int heartPoint, int heartMax) const;
    // A next night exists: a story night below the highest one.
    static bool hasNextNight(int level, int highestLevel);

private:
    int worries_ = 0;
    std::vector<std::string> bosses_;
};

} // namespace QuillFrameWork
