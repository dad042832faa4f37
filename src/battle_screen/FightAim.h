#pragma once
// The drag aim of the battle screen: the cards record into it as into any
// aim, and its arrow (AimProto) is shown and hidden with it.
#include "battle/CardAim.h"

#include <memory>

namespace QuillFrameWork {
class AimProto;
}

class FightAim : public CardAim {
public:
    explicit FightAim(QuillFrameWork::AimProto& arrow);

    void TurnOn(QuillHost::SceneObject* target, CardObject* card) override;
    void TurnOff() override;
    void aimAtTarget(bool onTarget) override;

private:
    QuillFrameWork::AimProto& arrow_;
    std::shared_ptr<FightAim*> self_ = std::make_shared<FightAim*>(this);
};
