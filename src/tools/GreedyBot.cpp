#include "tools/GreedyBot.h"
#include "tools/TraceText.h"

#include "core/EnumTable.h"
#include "tools/NextMoves.h"

#include <algorithm>
#include <ostream>

namespace QuillTools {
namespace {

using QuillFrameWork::CardEventType;
using QuillFrameWork::SlotName;

constexpr double kLookNow = 0.5;

// Room cards the drag clears: the game moves on only once they are gone.
int roomCardsCleared(const TableState& before, const TableState& after) {
    int cleared = 0;
    for (const auto& [slot, card] : before.slots)
        if (slot != SlotName::boss && TableOutlook::isFrontSlot(slot) && !after.slots.count(slot)) ++cleared;
    return cleared;
}

// What the picture does not show: the loot of a visitor's talk and of an
// opened box, and a little for every room card cleared.
double moveBonus(const TableState& table, const TableState& after, const DragOption& drag) {
    auto target = table.slots.find(drag.onto);
    double bonus = 0.3 * roomCardsCleared(table, after);
    if (drag.event == CardEventType::NPC) bonus += 4.0;
    if (target != table.slots.end() && target->second.type == "Chest" && !after.slots.count(drag.onto)) bonus += 4.0;
    // A boss that changes phase drops its loot.
    if (TableOutlook::bossLosesLayer(table, after)) bonus += 4.0;
    return bonus;
}

// The drags whose preview shows predicted numbers; the game shows nothing
// for taking, swapping, eating, wearing and talking, and a preview costs
// frames of pointer moves.
bool showsNumbers(CardEventType event) {
    return event == CardEventType::Atk || event == CardEventType::BeAtked || event == CardEventType::Heal ||
           event == CardEventType::SkillEvent;
}

std::string slotName(SlotName slot) { return std::string(QuillFrameWork::enumName(slot)); }

// One line per weighed drag: its score and the table it foresees.
void traceDrag(std::ostream& out, const TableState& table, const DragOption& drag, const std::optional<DragPreview>& preview,
               const RecordLookup& records, double score) {
    TableState after = TableOutlook::after(table, drag, preview, records);
    out << "  weighed " << slotName(drag.from) << " onto " << slotName(drag.onto) << " ("
        << TraceText::eventLabel(drag.event) << "): score " << score << (preview ? "" : " (no preview)")
        << ", foresees " << TraceText::table(after) << "\n";
}

} // namespace

double GreedyBot::scoreDrag(const TableState& table, const DragOption& drag, const std::optional<DragPreview>& preview,
                            const RecordLookup& records) {
    TableState after = TableOutlook::after(table, drag, preview, records);
    auto heart = after.slots.find(SlotName::heart);
    const double bonus = moveBonus(table, after, drag);
    if (heart == after.slots.end() || heart->second.point <= 0) return kLosesHeart + bonus;
    // Half what the table is worth after the drag, half the best the next
    // plain move can make of it.
    const TableWorth worth(records);
    const double now = worth.of(after);
    // The scratch table outlives the call: each move of the look-ahead is
    // copied into the room of the one before.
    static thread_local TableState scratch;
    bool any = false;
    double best = TableWorth::kLost;
    NextMoves::forEachAfter(after, records, scratch, [&](const TableState& table2) {
        any = true;
        best = std::max(best, worth.of(table2));
    });
    if (!any) return now + bonus;
    return kLookNow * now + (1.0 - kLookNow) * best + bonus;
}

int GreedyBot::chooseOffer(const TableState& table, const std::vector<std::optional<CardRecordInfo>>& offers,
                           const RecordLookup& records) {
    TableWorth worth(records);
    int best = 1;
    double bestScore = 0.0;
    for (size_t seat = 0; seat < offers.size(); ++seat) {
        if (!offers[seat]) continue;
        double score = worth.ofOffer(table, *offers[seat]);
        if (score > bestScore) {
            best = static_cast<int>(seat) + 2;
            bestScore = score;
        }
    }
    return best;
}

RecordLookup GreedyBot::lookupIn(SimSession& session) {
    return [this, &session](int id) -> std::optional<CardRecordInfo> {
        auto it = records_.find(id);
        if (it == records_.end()) it = records_.emplace(id, session.cardRecord(id)).first;
        return it->second;
    };
}

BotMove GreedyBot::next(SimSession& session) {
    Awaited awaited = session.awaited();
    BotMove move;
    if (answerTextWaits(session, awaited, move)) return move;
    const RecordLookup records = lookupIn(session);
    if (awaited == Awaited::CardChoice || awaited == Awaited::Question) {
        std::vector<int> buttons = session.popupButtons();
        if (buttons.empty()) return {};
        int button = buttons.front();
        if (awaited == Awaited::CardChoice) {
            TableState table = session.tableState();
            std::vector<std::optional<CardRecordInfo>> offers;
            if (table.popup)
                for (int id : table.popup->cards) offers.push_back(records(id));
            int wanted = chooseOffer(table, offers, records);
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
        std::optional<DragPreview> preview = showsNumbers(drag.event) ? session.preview(drag) : std::nullopt;
        double score = scoreDrag(table, drag, preview, records);
        if (trace_) traceDrag(*trace_, table, drag, preview, records, score);
        if (!best || score > bestScore) {
            best = &drag;
            bestScore = score;
        }
    }
    return BotMove::dragMove(*best);
}

} // namespace QuillTools
