#pragma once
// HeartChange: the point of the heart card that was on the table when the
// condition started has changed (real, or in a preview). Without a heart it
// never fires.
#include "skills/CardBaseConditionObject.h"

class CardActiveData;

class CardConditionObject22 : public CardBaseConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject22"; }

    void start() override;
    void stop() override;
    void HeartOnPointChangeAction(int value);
    void HeartPreviewOnValueChangeAction(int value);

private:
    CardObject* heart_ = nullptr;
    // The preview numbers subscribed to; the card renews them when its
    // record is reloaded, and the old ones go with their subscribers.
    CardActiveData* heartPreview_ = nullptr;
};
