#pragma once
// A stranger in a room. The heart or an empty hand dropped on it starts its
// talk; when the talk is over it offers its reward and leaves. Talking to it
// counts as one player action, and it leaves after one talk.
#include "battle/CardObject.h"

class NPCCardObject : public CardObject {
public:
    bool isInTalking = false;

    void runCardAction() override;
    void updateCardAction(float dt) override;
    void tryCardActionOver(bool addActionCount) override;

private:
    bool ended_ = false;
};
