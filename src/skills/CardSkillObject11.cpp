/*
 * Replaces the target card with a new one built from the record named by the skill's value. Within
 * an attack or a cure the change waits for that action's animation callback; otherwise it happens
 * at once.
 */
#include "skills/CardSkillObject11.h"

#include "battle/CardAtkPara.h"
#include "battle/CardCurePara.h"
#include "battle/CardObject.h"
#include "battle/TableSlots.h"
#include "data/CardData.h"
#include "data/MainData.h"

namespace {
// Records with this action count take the action count of the card they replace.
constexpr int kKeepActionCount = 999;
} // namespace

CardSkillObject11::Callback CardSkillObject11::chain(Callback first, Callback then) {
    return [first = std::move(first), then = std::move(then)] {
        // The earlier callback may be empty, but the second is called untested and must not be.
        if (first) first();
        then();
    };
}

void CardSkillObject11::transformCard(CardObject& card, int recordId) {
    TableSlots* table = card.tableSlots;
    const QuillFrameWork::CardData* record = QuillFrameWork::MainData::Instance().findCardData(recordId);
    // Tested when the transform runs, not when it is queued, so a card that is over by then is
    // left alone.
    if (!record || !table || card.isOver) return;
    QuillFrameWork::CardData* copy = table->copyCardData(*record);
    // Written to the copy, which leaves the shared record as it was: a record with 999 replacing a
    // card with 3 gives a copy with 3.
    if (copy->actionCount == kKeepActionCount && card.cardData) copy->actionCount = card.cardData->actionCount;
    // Slot and level are read now because the callback adds the new card without touching the old
    // one.
    QuillFrameWork::SlotName slot = card.slotName();
    int level = card.currentLevel;
    card.tryEnterPrepareOver(CardDeathType::Transform, [table, slot, copy, level] {
        table->addCardObject(slot, copy, true, CardBirthType::Transform, level);
    });
}

void CardSkillObject11::applyTo(CardObject& card, const SkillPara& para) {
    Callback transform = [target = &card, recordId = value()] { transformCard(*target, recordId); };
    if (CardAtkPara* attack = atkParaOf(para)) {
        attack->aniCallBack = chain(std::move(attack->aniCallBack), std::move(transform));
        return;
    }
    if (CardCurePara* cure = cureParaOf(para)) {
        cure->aniCallBack = chain(std::move(cure->aniCallBack), std::move(transform));
        return;
    }
    transform();
}
