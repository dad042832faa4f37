#pragma once
// HeartBeAtked: the heart card that was on the table when the condition started
// has been hurt. Without a heart it never fires.
#include "skills/CardBaseConditionObject.h"

class CardAtkPara;

class CardConditionObject21 : public CardBaseConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject21"; }

    void start() override;
    void stop() override;
    void HeartOnHurtAction(CardAtkPara* para);
    void HeartOnHurtActionByPreView(CardAtkPara* para);

private:
    CardObject* heart_ = nullptr;
};
