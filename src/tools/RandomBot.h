#pragma once
// Plays at random, for soak tests: a random legal drag, a random button of
// an open pop-up, and it goes on with dialogue and the black mask.
#include "tools/Bot.h"

#include <random>

namespace QuillTools {

class RandomBot : public Bot {
public:
    explicit RandomBot(unsigned seed) : random_(seed) {}
    BotMove next(SimSession& session) override;

private:
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random_)];
    }
    std::mt19937 random_;
};

} // namespace QuillTools
