#pragma once
// An eye of the face (eyeL, eyeR), or one lying in a room to be picked up.
// Eyes act only through their skills. Both eyes leave together: when the
// left one leaves the table the right one starts dying too (and both are
// refilled with the default eye).
#include "battle/CardObject.h"

class EyeCardObject : public CardObject {
public:
    void stop() override;
    void refreshDefaultUI(CardProto& face) override;
    void refreshLifeUI(CardProto& face) override;

private:
    bool leftTable_ = false;
};
