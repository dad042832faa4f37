/*
 * Follows the hurt events of the card in the heart slot instead of its own card. Start looks the
 * heart up once and stop releases that same card, so a card that takes the slot later is not
 * followed. Real and preview hits pass on the attack's own source and target.
 */
#include "skills/CardConditionObject21.h"

#include "battle/CardAtkPara.h"
#include "battle/CardObject.h"
#include "battle/TableSlots.h"

void CardConditionObject21::start() {
    TableSlots* table = tableSlots();
    heart_ = table ? table->getCardObject(QuillFrameWork::SlotName::heart) : nullptr;
    if (!heart_) return;
    heart_->onHurtAction.add(this, &CardConditionObject21::HeartOnHurtAction);
    heart_->onHurtActionByPreView.add(this, &CardConditionObject21::HeartOnHurtActionByPreView);
}

// The heart followed is the one remembered at start, which may have left
// the table since.
void CardConditionObject21::stop() {
    if (!heart_) return;
    heart_->onHurtAction.remove(this, &CardConditionObject21::HeartOnHurtAction);
    heart_->onHurtActionByPreView.remove(this, &CardConditionObject21::HeartOnHurtActionByPreView);
    heart_ = nullptr;
}

void CardConditionObject21::HeartOnHurtAction(CardAtkPara* para) {
    // The attack goes along as the extra argument, so the skill can reach the hit that set it off.
    if (para) fire(para->sourceObject, para->targetObject, para);
}

void CardConditionObject21::HeartOnHurtActionByPreView(CardAtkPara* para) {
    if (para) preview(para->sourceObject, para->targetObject, para);
}
