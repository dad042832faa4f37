// CardObject: the loot choice offered when the card is beaten.
#include "battle/CardObject.h"

#include "battle/QueueActionObject.h"
#include "battle/TableSlots.h"
#include "battle/BattleScreen.h"
#include "data/CardData.h"
#include "data/LootData.h"
#include "data/MainData.h"
#include "core/Debuger.h"
#include "core/RandomSync.h"

#include <algorithm>

using namespace QuillFrameWork;

namespace {
// Offers loot once this card's points have run out. The entries of its loot group are filtered by
// level against the cards on the table, topped up with alternates when few remain, and drawn from
// at random until up to three copied records are ready. These go to openLootChoice, which queues
// an action that opens the popup. The popup receives that action too, because the card's over
// state stays barred until the action ends.
constexpr int kMostDrawn = 3;

// One loot entry still in play, with its own copy of the candidates so that
// drawing never changes the shared records.
struct LootEntry {
    const LootData* loot = nullptr;
    std::vector<const CardData*> candidates;

    // Skips Enyone candidates, so a mixed list counts as its first definite type. An empty list
    // gives Enyone.
    CardType kind() const {
        for (const CardData* card : candidates)
            if (card->cardType != CardType::Enyone) return card->cardType;
        return CardType::Enyone;
    }
    CardType firstKind() const { return candidates.empty() ? CardType::Enyone : candidates.front()->cardType; }
};

// Ids without a record are dropped, so the result can be shorter than loot_list or empty.
std::vector<const CardData*> freshCandidates(const LootData& loot) {
    std::vector<const CardData*> out;
    for (int id : loot.loot_list)
        if (const CardData* card = MainData::Instance().findCardData(id)) out.push_back(card);
    return out;
}

int randomIndex(size_t size) { return size == 0 ? 0 : static_cast<int>(RandomSync::CCRANDOM() % static_cast<int>(size)); }

// The table card whose loot level an entry of this kind is measured against.
CardObject* lootOwnerOfKind(TableSlots& table, CardType kind) {
    for (auto& [slot, card] : table.cardObjects) {
        if (card->cardType() == kind) return card;
        // Extra loot is measured against the heart slot's card, unless an Extra card comes up
        // before the Player in this walk.
        if (kind == CardType::Extra && card->cardType() == CardType::Player)
            return table.getCardObject(SlotName::heart);
    }
    return nullptr;
}
} // namespace

void CardObject::checkOverActionByPoint() {
    if (hasCheckOverActionByPoint || !activeData || activeData->cardPoint() > 0 || !tableSlots || !cardData) return;
    // Set before the group lookup, so a card without loot is not checked again either.
    hasCheckOverActionByPoint = true;
    const std::vector<LootData*>* group = MainData::Instance().findLootGroup(cardData->lootGroupID);
    if (!group || group->empty()) return;

    std::vector<LootEntry> kept;
    for (const LootData* loot : *group) {
        LootEntry entry{loot, freshCandidates(*loot)};
        CardObject* owner = lootOwnerOfKind(*tableSlots, entry.kind());
        // Loot must be exactly one level above its owner: an owner at level 1 keeps only level 2
        // entries.
        if (owner && loot->level == owner->tempLootLevel + 1) kept.push_back(std::move(entry));
    }
    // Alternates join whatever their level; the none_of test stops an entry from being listed
    // twice.
    if (kept.size() <= 1)
        for (const LootData* loot : *group)
            if (loot->mark == LootData::Alternate &&
                std::none_of(kept.begin(), kept.end(), [loot](const LootEntry& e) { return e.loot == loot; }))
                kept.push_back(LootEntry{loot, freshCandidates(*loot)});
    for (auto& entry : kept) entry.candidates = freshCandidates(*entry.loot);
    if (kept.empty()) return;

    std::vector<CardData*> drawn;
    while (static_cast<int>(drawn.size()) < kMostDrawn) {
        // Must precede the draw: indexing an entry without candidates would read past its end.
        std::erase_if(kept, [](const LootEntry& e) { return e.candidates.empty(); });
        // After two cards of one type, entries led by that type give way for the third draw. If
        // none is left, the offer stays at two cards.
        if (drawn.size() == 2 && kept.size() > 1 && drawn[0]->cardType == drawn[1]->cardType) {
            CardType twice = drawn[0]->cardType;
            std::erase_if(kept, [twice](const LootEntry& e) { return e.firstKind() == twice; });
        }
        if (kept.empty()) break;
        LootEntry& entry = kept[randomIndex(kept.size())];
        int at = randomIndex(entry.candidates.size());
        const CardData* picked = entry.candidates[at];
        entry.candidates.erase(entry.candidates.begin() + at);
        CardData* copy = tableSlots->copyCardData(*picked);
        // Mark and level go on the copy, so the shared record stays unchanged.
        copy->tempLootMark = entry.loot->mark;
        copy->tempLootLevel = entry.loot->level;
        drawn.push_back(copy);
    }
    if (drawn.empty()) return;

    CardObject* target = nullptr;
    CardType first = drawn.front()->cardType;
    bool allSame = std::all_of(drawn.begin(), drawn.end(), [first](const CardData* c) { return c->cardType == first; });
    if (allSame && first == CardType::Mouth) target = tableSlots->getCardObject(SlotName::mouth);
    if (allSame && first == CardType::Eye) target = tableSlots->getCardObject(SlotName::eyeL);
    openLootChoice(std::move(drawn), target);
}

void CardObject::openLootChoice(std::vector<CardData*> drawn, CardObject* target) {
    std::string choiceKey = "ChoiceWindow" + key;
    setCanEnterOverStateObject(choiceKey, false);
    QueueActionObject* work = tableSlots->arena().make<QueueActionObject>();
    // The list is captured by value because the action can start after this call has returned.
    work->onStartAction.add(this, [this, work, drawn, target] {
        if (fightUI && fightUI->openCardChoice) {
            fightUI->openCardChoice(this, drawn, work, target);
            return;
        }
        // Without a popup nobody could ever end the choice: end it now.
        Debuger::LogWarning("no card-choice popup; the loot of " + key + " is skipped");
        work->stop();
    });
    work->onEndAction.add(this, [this, choiceKey] { setCanEnterOverStateObject(choiceKey, true); });
    tableSlots->addQueueActionObject(work);
}
