/*
 * Creates bots by name and answers the waits that need no choice.
 */
#include "tools/Bot.h"

#include "tools/GreedyBot.h"
#include "tools/RandomBot.h"

namespace QuillTools {

std::unique_ptr<Bot> Bot::make(const std::string& name, unsigned seed) {
    if (name == "greedy") return std::make_unique<GreedyBot>();
    // Only the random bot uses the seed.
    if (name == "random") return std::make_unique<RandomBot>(seed);
    return nullptr;
}

// For any other wait, move stays untouched and false tells the caller to decide for itself.
bool Bot::answerTextWaits(SimSession&, Awaited awaited, BotMove& move) {
    if (awaited == Awaited::Talk) move = BotMove::clickMove(ScenarioStep::ClickTarget::Talk);
    else if (awaited == Awaited::Mask) move = BotMove::clickMove(ScenarioStep::ClickTarget::Mask);
    else return false;
    return true;
}

} // namespace QuillTools
