/*
 * Watches the heart's point through two sources: the real numbers' change event and the value
 * event inside the preview numbers. Either one passes the heart as source and target, and the new
 * value is ignored.
 */
#include "skills/CardConditionObject22.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"
#include "battle/TableSlots.h"

void CardConditionObject22::start() {
    TableSlots* table = tableSlots();
    heart_ = table ? table->getCardObject(QuillFrameWork::SlotName::heart) : nullptr;
    if (!heart_) return;
    if (heart_->activeData) heart_->activeData->onPointChangeAction().add(this, &CardConditionObject22::HeartOnPointChangeAction);
    // Remembered apart from the heart, so stop can tell whether the card still holds the same
    // preview numbers.
    heartPreview_ = heart_->previewActiveData.get();
    if (heartPreview_)
        heartPreview_->pointObj.onValueChangeAction.add(this, &CardConditionObject22::HeartPreviewOnValueChangeAction);
}

void CardConditionObject22::stop() {
    if (!heart_) return;
    if (heart_->activeData)
        heart_->activeData->onPointChangeAction().remove(this, &CardConditionObject22::HeartOnPointChangeAction);
    // The pointer is compared before it is used: if the card has renewed its preview numbers, the
    // remembered address is stale and must not be followed.
    if (heartPreview_ && heartPreview_ == heart_->previewActiveData.get())
        heartPreview_->pointObj.onValueChangeAction.remove(this, &CardConditionObject22::HeartPreviewOnValueChangeAction);
    heart_ = nullptr;
    heartPreview_ = nullptr;
}

void CardConditionObject22::HeartOnPointChangeAction(int) { fire(heart_, heart_); }

void CardConditionObject22::HeartPreviewOnValueChangeAction(int) { preview(heart_, heart_); }
