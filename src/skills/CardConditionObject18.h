#pragma once
// Trigger type 18: its own card has left its action state.
#include "skills/CardBaseConditionObject.h"

class CardConditionObject18 : public CardBaseConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject18"; }

    void start() override;
    void stop() override;
    void CardObjectOnLeaveActionStateAction(CardObject* card);

private:
    CardObject* followed_ = nullptr;
};
