#pragma once
// The extra argument a condition hands to its skill: the attack that woke it,
// a heal, the card whose life changed, or nothing. Skill classes look at its
// kind before they use it.
#include <variant>

class CardAtkPara;
class CardCurePara;
class CardObject;

using SkillPara = std::variant<std::monostate, CardAtkPara*, CardCurePara*, CardObject*>;

inline CardAtkPara* atkParaOf(const SkillPara& para) {
    auto* atk = std::get_if<CardAtkPara*>(&para);
    return atk ? *atk : nullptr;
}
inline CardCurePara* cureParaOf(const SkillPara& para) {
    auto* cure = std::get_if<CardCurePara*>(&para);
    return cure ? *cure : nullptr;
}
inline CardObject* cardParaOf(const SkillPara& para) {
    auto* card = std::get_if<CardObject*>(&para);
    return card ? *card : nullptr;
}
