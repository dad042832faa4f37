#pragma once
// The challenge: the endless proof (level 102), started afresh (its saved
// progress forgotten). The continue button is kept registered but hidden.
// Before the story's nights are there, the coming-soon window opens instead.
#include "ui/FrontWindow.h"

namespace QuillFrameWork {

class ChallengePopupUI : public FrontWindow {
public:
    static constexpr int ChallengeLevel = 102;

    EnumUIType GetUIType() const override { return EnumUIType::ChallengePopupUI; }
    void OnStart() override;
    void EnterNowBtn() override;

    void GotoChallengeStage(bool isContinue);
};

} // namespace QuillFrameWork
