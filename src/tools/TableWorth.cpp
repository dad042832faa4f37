#include "tools/TableWorth.h"

#include <algorithm>

namespace QuillTools {
namespace {

using QuillFrameWork::CardType;
using QuillFrameWork::SlotName;

// A tool's blow is worth at most what a strong worry's layer has.
constexpr int kUsefulBlow = 4;
// Items still lying in a room need an action (and a free hand) first.
constexpr double kInRoom = 0.5;
constexpr double kHealInRoom = 0.8;
// A shield takes a whole blow (the boss's carries over from phase to phase).
constexpr double kShield = 5.0;
// The boss strikes again and again without losing a layer, and every layer
// it loses is a phase lived through and the rooms shot clear.
constexpr double kBossWeight = 1.5;
constexpr double kBossLayer = 10.0;

bool isHeld(SlotName slot) { return slot == SlotName::handL || slot == SlotName::handR; }
bool isFace(SlotName slot) { return slot == SlotName::eyeL || slot == SlotName::mouth; }

const CardState* cardIn(const TableState& table, SlotName slot) {
    auto it = table.slots.find(slot);
    return it == table.slots.end() ? nullptr : &it->second;
}

} // namespace

double TableWorth::heartWorth(int point, int maxPoint, int coming) {
    if (point <= 0) return kLost;
    double worth = point;
    const double low = std::max(3.0, 0.4 * maxPoint);
    if (point < low) worth -= 4.0 * (low - point);
    const int margin = point - coming;
    if (margin <= 0) worth -= 25.0;
    else if (margin < 3) worth -= 3.0 * (3 - margin);
    return worth;
}

double TableWorth::toolWorth(int point, int uses) {
    return 0.75 * std::max(0, uses) * std::clamp(point, 0, kUsefulBlow);
}

int TableWorth::recordPoint(int id) const {
    auto record = records_ ? records_(id) : std::nullopt;
    return record ? record->point : 0;
}

double TableWorth::skillWorth(const SkillRecordInfo& skill, int life) {
    using QuillFrameWork::CostType;
    using QuillFrameWork::EffectTarget;
    const double uses = skill.cost == CostType::LoseLife ? std::max(0, life) : skill.cost == CostType::LoseSkill ? 1.0 : 2.5;
    const int value = std::max(1, skill.value);
    double perUse = 0.0;
    switch (skill.eftType) {
    case 12: perUse = 0.8 * value; break;                          // heals
    case 13: perUse = value; break;                                // strikes a worry
    case 14: perUse = 1.5 * value; break;                          // worries wait
    case 16: perUse = value; break;                                // weakens whoever hurt the heart
    case 17: perUse = 3.0; break;                                  // teaches the heart a skill
    case 20: perUse = 3.0; break;                                  // strikes a worry out
    case 21: perUse = 8.0; break;                                  // clears the desk
    case 22: perUse = skill.target == EffectTarget::Heart ? 8.0 * value : 0.5; break;
    case 23: perUse = 2.0 * value; break;                          // snips layers off
    case 29: perUse = 1.5 * value; break;                          // harder blows
    case 33: perUse = 2.5; break;                                  // shields the next hit
    case 18:
    case 19:
    case 24:
    case 39:
    case 40: perUse = 1.0; break;
    case 15:
    case 25:
    case 26:
    case 27: perUse = 0.5; break;
    default: break;
    }
    return perUse * uses;
}

double TableWorth::faceWorth(int id, int life) const {
    auto record = records_ ? records_(id) : std::nullopt;
    if (!record) return 0.0;
    double worth = 0.0;
    for (const SkillRecordInfo& skill : record->skills)
        if (!skill.isDefault) worth += skillWorth(skill, life);
    return worth;
}

double TableWorth::cardWorth(SlotName slot, const CardState& card) const {
    const std::string& type = card.type;
    if (type == "Monster" || type == "Boss") {
        const int layer = std::max(card.point, recordPoint(card.id));
        // A shield is a blow spent for nothing.
        const double shield = card.shielded ? kShield : 0.0;
        if (type != "Boss") return -(std::max(0, card.point) + std::max(0, card.life - 1) * layer + shield);
        // Each of its layers is a phase to live through.
        return -(kBossWeight * (std::max(0, card.point) + std::max(0, card.life - 1) * layer + shield) +
                 kBossLayer * std::max(0, card.life));
    }
    if (type == "Chest") return -std::max(0, card.point);
    if (type == "Drug") return kHealInRoom * std::max(0, card.point) * std::max(0, card.life);
    if (type == "Weapon_F") return toolWorth(card.point, card.life) * (isHeld(slot) ? 1.0 : kInRoom);
    if (type == "Eye" || type == "Mouth") {
        if (slot == SlotName::eyeR) return 0.0;
        return faceWorth(card.id, card.life) * (isFace(slot) ? 1.0 : isHeld(slot) ? 0.8 : 0.6);
    }
    if (type == "Extra") return faceWorth(card.id, card.life);
    return 0.0;
}

double TableWorth::of(const TableState& table) const {
    const CardState* heart = cardIn(table, SlotName::heart);
    if (!heart) return kLost;
    double worth = heartWorth(heart->point, heart->maxPoint, TableOutlook::comingLunges(table, records_));
    if (worth <= kLost) return kLost;
    for (const auto& [slot, card] : table.slots)
        if (slot != SlotName::heart) worth += cardWorth(slot, card);
    return worth;
}

double TableWorth::ofOffer(const TableState& table, const CardRecordInfo& offer) const {
    const CardState* heart = cardIn(table, SlotName::heart);
    const int point = heart ? heart->point : 0;
    const int maxPoint = heart ? std::max(heart->maxPoint, 1) : 1;
    switch (offer.type) {
    case CardType::Drug: {
        double heal = kHealInRoom * offer.point * std::max(1, offer.life);
        return point < 0.5 * maxPoint ? heal + 3.0 : heal;
    }
    case CardType::Weapon_F: {
        const double tool = toolWorth(offer.point, offer.life);
        const CardState* left = cardIn(table, SlotName::handL);
        const CardState* right = cardIn(table, SlotName::handR);
        // A free hand takes it up at once; else it has to beat the weaker tool held.
        if (!left || !right) return 0.8 * tool + 1.0;
        const double weakest = std::min(cardWorth(SlotName::handL, *left), cardWorth(SlotName::handR, *right));
        return 0.8 * std::max(0.0, tool - weakest);
    }
    case CardType::Eye:
    case CardType::Mouth: {
        const CardState* now = cardIn(table, offer.type == CardType::Eye ? SlotName::eyeL : SlotName::mouth);
        const double current = now ? faceWorth(now->id, now->life) : 0.0;
        return faceWorth(offer.id, offer.life) - current;
    }
    case CardType::Extra: {
        const CardState* now = cardIn(table, SlotName::extra);
        const double current = now ? cardWorth(SlotName::extra, *now) : 0.0;
        return faceWorth(offer.id, offer.life) - current;
    }
    default: return 1.0;
    }
}

} // namespace QuillTools
