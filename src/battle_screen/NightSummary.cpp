/*
 * Tallies the cards that leave the table and turns the tally into the victory message, using
 * templates from the text table. The tally builds up over calls to noteLeaving, so reset has to
 * run between battles or the old counts carry over. nightName and hasNextNight do not depend on
 * it.
 */
#include "battle_screen/NightSummary.h"

#include "battle/CardObject.h"
#include "core/TextFormat.h"
#include "data/CardData.h"
#include "data/TextLib.h"

#include <algorithm>

namespace QuillFrameWork {

namespace {
constexpr int kOvercomeId = 311;     // "Overcome: {0}"
constexpr int kWorriesId = 312;      // "{0} worries"
constexpr int kHeartLeftId = 313;    // "Heart left: {0}/{1}"
constexpr int kQuietNightId = 316;   // nothing had to be overcome
constexpr int kNightNameBase = 1000; // + level: the night's name
constexpr int kNightLineBase = 1500; // + level: the night's closing line
constexpr int kStoryLevels = 100;    // levels from here on are not story nights

// A text of the table, "" when the table has none (not its placeholder).
std::string textOrEmpty(int id) {
    const auto& texts = TextLib::Instance().GetKeyBook(EnumStrCsvType::UIText);
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : TextLib::CheckSpecalWord(it->second);
}
} // namespace

void NightSummary::reset() {
    worries_ = 0;
    bosses_.clear();
}

void NightSummary::noteLeaving(const CardObject& card) {
    // The record is checked here because the boss branch reads its name.
    if (card.deathType() == CardDeathType::Transform || !card.cardData) return;
    if (card.cardType() == CardType::Monster) {
        ++worries_;
    } else if (card.cardType() == CardType::Boss) {
        // Monsters count each time, but a boss is listed once per name and a nameless one is
        // skipped.
        std::string name = card.cardData->cardName();
        if (!name.empty() && std::find(bosses_.begin(), bosses_.end(), name) == bosses_.end()) bosses_.push_back(name);
    }
}

// Level 3 reads text 1003.
std::string NightSummary::nightName(int level) { return textOrEmpty(kNightNameBase + level); }

// With a highest level of 5, level 4 has a next night while levels 5 and 0 have none.
bool NightSummary::hasNextNight(int level, int highestLevel) { return level >= 1 && level < std::min(highestLevel, kStoryLevels); }

std::string NightSummary::victoryText(int level, int heartPoint, int heartMax) const {
    TextLib& texts = TextLib::Instance();
    std::vector<std::string> overcome;
    if (worries_ > 0) overcome.push_back(replaceAll(texts.GetString(kWorriesId), "{0}", std::to_string(worries_)));
    overcome.insert(overcome.end(), bosses_.begin(), bosses_.end());
    std::string what;
    // The separator goes in front of later parts only: two worries and one boss give the worries
    // text, the dot, then the name.
    for (const std::string& part : overcome) what += (what.empty() ? "" : " · ") + part;
    std::string text = overcome.empty() ? texts.GetString(kQuietNightId)
                                        : replaceAll(texts.GetString(kOvercomeId), "{0}", what);
    // Heart below zero is shown as 0, so -2 of 10 reads 0 of 10.
    std::string heart = replaceAll(texts.GetString(kHeartLeftId), "{0}", std::to_string(std::max(heartPoint, 0)));
    text += "\n" + replaceAll(heart, "{1}", std::to_string(heartMax));
    // Level 3 reads text 1503; without such a text the whole coloured block is left out.
    if (std::string line = textOrEmpty(kNightLineBase + level); !line.empty())
        text += "\n\n<color=#5B4A3A>" + line + "</color>";
    return text;
}

} // namespace QuillFrameWork
