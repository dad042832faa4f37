#pragma once
// The level choice: nights 1 to 6 (those not yet unlocked greyed out and
// labelled as locked), the saved battle to continue when there is one, and
// the coming-soon entry. A chosen night is handed to the start screen,
// which moves the room and enters the battle; the window stays open until
// the battle screen closes everything.
#include "ui/FrontWindow.h"

namespace QuillFrameWork {

class ChoiceLevelUI : public FrontWindow {
public:
    static constexpr int ContinueId = 7;
    static constexpr int ComeSoonId = 8;

    EnumUIType GetUIType() const override { return EnumUIType::ChoiceLevelUI; }
    void OnStart() override;
    void EnterNowBtn() override;

    // Starts a night afresh (its saved progress forgotten); a locked night
    // says so in a pop-up instead.
    void GotoStage(int levelID);
    // Goes on with the saved battle of that level.
    void continueStage(int levelID);
    void Comesoon();

    // The level of the saved battle that can be continued, or 0.
    int savedLevel() const;

private:
    void showLevels();
    void showContinue();
};

} // namespace QuillFrameWork
