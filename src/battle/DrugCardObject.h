#pragma once
// A drug: it heals the heart by its point when an empty hand or the heart
// is dropped on it (or when a hand holding it is dropped on the heart), and
// uses up a layer per heal. The mouth can eat it. A hit of at least its
// point breaks all its layers.
#include "battle/CardObject.h"

class DrugCardObject : public CardObject {
public:
    void triggerCureAction(CardObject* target, Callback callBack) override;
    void triggerCureActionByPreview(CardObject* target, Callback callBack) override;
    void hurt(CardAtkPara* para) override;
    void hurtByPreview(CardAtkPara* para) override;
    void refreshDefaultUI(CardProto& face) override;
};
