#include "skills/SkillClassRegistration.h"

#include "data/DataUtils.h"

#include <string>

namespace QuillFrameWork {
namespace {

// Effect types with a skill class: 10 to 42 and the ending trigger 60.
constexpr int kFirstSkill = 10;
constexpr int kLastSkill = 42;
constexpr int kEndGameSkill = 60;

// Trigger types with a condition class; 20 and 23 have none.
constexpr int kConditionTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                   13, 14, 15, 16, 17, 18, 19, 21, 22, 24, 99};

} // namespace

// The classes themselves come with the skill framework; until then the names
// are known (so tables can be checked against them) and create nothing.
void registerSkillClassNames(DataUtils& utils) {
    for (int type = kFirstSkill; type <= kLastSkill; ++type)
        utils.registerPlaceholder("CardSkillObject" + std::to_string(type));
    utils.registerPlaceholder("CardSkillObject" + std::to_string(kEndGameSkill));
    for (int type : kConditionTypes) utils.registerPlaceholder("CardConditionObject" + std::to_string(type));
}

} // namespace QuillFrameWork
