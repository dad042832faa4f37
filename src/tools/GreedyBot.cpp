#include "tools/GreedyBot.h"

#include "frame/EnumTable.h"

#include <algorithm>

namespace QuillTools {
namespace {

using QuillFrameWork::CardEventType;
using QuillFrameWork::CardType;
using QuillFrameWork::SlotName;

const CardState* cardIn(const TableState& table, SlotName slot) {
    auto it = table.slots.find(slot);
    return it == table.slots.end() ? nullptr : &it->second;
}

bool isBodySlot(SlotName slot) {
    switch (slot) {
    case SlotName::heart:
    case SlotName::handL_empty:
    case SlotName::handR_empty:
    case SlotName::handL:
    case SlotName::handR:
    case SlotName::eyeL:
    case SlotName::eyeR:
    case SlotName::mouth: return true;
    default: return false;
    }
}

bool isFoe(const CardState& card) { return card.type == "Monster" || card.type == "Boss"; }

// How full the heart is, 0..1.
double heartFill(const TableState& table) {
    const CardState* heart = cardIn(table, SlotName::heart);
    if (!heart) return 0.0;
    int max = heart->maxPoint > 0 ? heart->maxPoint : heart->point;
    return max > 0 ? std::clamp(static_cast<double>(heart->point) / max, 0.0, 1.0) : 0.0;
}

// What an item in a hand is worth: weapons by their point.
int heldPoint(const TableState& table, SlotName hand) {
    const CardState* held = cardIn(table, hand);
    return held ? held->point : -1;
}

SlotName heldSlotOf(SlotName emptyHand) {
    return emptyHand == SlotName::handL_empty ? SlotName::handL
           : emptyHand == SlotName::handR_empty ? SlotName::handR
                                                : SlotName::none;
}

double eventBonus(const TableState& table, const DragOption& drag) {
    const CardState* target = cardIn(table, drag.onto);
    switch (drag.event) {
    case CardEventType::Catch: {
        if (!target) return 2.0;
        if (target->type == "Weapon_F") return 8.0 + target->point;
        return 3.0;
    }
    case CardEventType::ChangeWeapon: {
        if (!target) return 0.0;
        int held = heldPoint(table, heldSlotOf(drag.from));
        return 2.0 * (target->point - std::max(held, 0));
    }
    case CardEventType::EquipEyes:
    case CardEventType::EquipMouth: return 5.0;
    case CardEventType::NPC: return 4.0;
    case CardEventType::Destory:
    case CardEventType::SkillEvent: return 2.0;
    default: return 0.0;
    }
}

// A heart left this low is one hit from the end: worth a heal first.
double dangerOf(int point, int maxPoint) {
    const double line = std::max(2.0, 0.3 * maxPoint);
    return point < line ? 20.0 * (1.0 - point / line) : 0.0;
}

} // namespace

double GreedyBot::scoreDrag(const TableState& table, const DragOption& drag, const std::optional<DragPreview>& preview) {
    double score = eventBonus(table, drag);
    if (!preview) return score;
    const double fill = heartFill(table);
    for (const auto& [slot, before] : table.slots) {
        auto it = preview->cards.find(slot);
        if (it == preview->cards.end()) continue;
        const PreviewCard& after = it->second;
        if (slot == SlotName::heart) {
            if (after.over || after.point <= 0) return kLosesHeart + score;
            int delta = after.point - before.point;
            score += delta < 0 ? delta * (fill < 0.4 ? 4.0 : 2.0) : delta * (1.0 + 3.0 * (1.0 - fill));
            score -= dangerOf(after.point, before.maxPoint);
            continue;
        }
        int loss = std::max(0, before.point - after.point);
        if (isBodySlot(slot)) {
            score -= loss + (after.over ? 4.0 : 0.0);
            continue;
        }
        if (isFoe(before)) score += 3.0 * loss + (after.over ? 15.0 : 0.0);
        if (after.over) score += 6.0;
    }
    return score;
}

int GreedyBot::chooseOffer(const TableState& table, const std::vector<std::optional<CardRecordInfo>>& offers) {
    const double fill = heartFill(table);
    const bool freeHand = !cardIn(table, SlotName::handL) || !cardIn(table, SlotName::handR);
    const int weakestHeld = std::min(heldPoint(table, SlotName::handL), heldPoint(table, SlotName::handR));
    int best = 1;
    double bestScore = 0.0;
    for (size_t seat = 0; seat < offers.size(); ++seat) {
        if (!offers[seat]) continue;
        const CardRecordInfo& card = *offers[seat];
        double score = 4.0 + card.point;
        if (card.type == CardType::Drug) score = 5.0 + card.point * (1.0 - fill) * 3.0 + (fill < 0.5 ? 20.0 : 0.0);
        else if (card.type == CardType::Weapon_F) score = (freeHand ? 15.0 : 5.0) + 2.0 * (card.point - std::max(0, freeHand ? 0 : weakestHeld));
        else if (card.type == CardType::Eye || card.type == CardType::Mouth) score = 6.0 + card.point;
        else if (card.type == CardType::Extra) score = 6.0;
        if (best == 1 || score > bestScore) {
            best = static_cast<int>(seat) + 2;
            bestScore = score;
        }
    }
    return best;
}

BotMove GreedyBot::next(SimSession& session) {
    Awaited awaited = session.awaited();
    BotMove move;
    if (answerTextWaits(session, awaited, move)) return move;
    if (awaited == Awaited::CardChoice || awaited == Awaited::Question) {
        std::vector<int> buttons = session.popupButtons();
        if (buttons.empty()) return {};
        int button = buttons.front();
        if (awaited == Awaited::CardChoice) {
            TableState table = session.tableState();
            std::vector<std::optional<CardRecordInfo>> offers;
            if (table.popup)
                for (int id : table.popup->cards) offers.push_back(session.cardRecord(id));
            int wanted = chooseOffer(table, offers);
            if (std::find(buttons.begin(), buttons.end(), wanted) != buttons.end()) button = wanted;
        }
        return BotMove::chooseMove(button);
    }
    std::vector<DragOption> drags = session.legalDrags();
    if (drags.empty()) return {};
    TableState table = session.tableState();
    const DragOption* best = nullptr;
    double bestScore = 0.0;
    for (const DragOption& drag : drags) {
        double score = scoreDrag(table, drag, session.preview(drag));
        if (!best || score > bestScore) {
            best = &drag;
            bestScore = score;
        }
    }
    return BotMove::dragMove(*best);
}

} // namespace QuillTools
