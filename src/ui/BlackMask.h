#pragma once
// A full-screen black cover with a fading line of text. Opening parameters:
// (0) isShowFinished, whether the cover may be taken off at once (default
// true), (1) maskType. Type 1 fades in text 33, waits, fades it out and
// returns to the start screen; any other type is taken off at once.
// The button "btn" (id 1), the confirm and the cancel key skip the wait;
// the cover comes off once, whatever asks for it first.
#include "host/RoutineRunner.h"
#include "ui/BaseUI.h"

namespace QuillHost {
class Button;
class Image;
class Text;
} // namespace QuillHost

namespace QuillFrameWork {

class BlackMask : public BaseUI {
public:
    static constexpr int ReturnToStartType = 1;
    static constexpr float AlphaStep = 0.06f;
    static constexpr float ShowSeconds = 5.f;
    static constexpr float AfterFadeSeconds = 1.f;

    QuillHost::Button* btn = nullptr;
    // The cover may be taken off.
    bool isShowFinished = true;
    int maskType = 0;

    void TakeOffMask();
    QuillHost::Routine ShowMustGoOn(int type);
    QuillHost::Routine ShowMustGoOff(int type);

    // The line of text ("Text") and the cover picture.
    QuillHost::Text* text() const;
    QuillHost::Image* cover() const;
    bool isTakenOff() const { return takenOff_; }

    EnumUIType GetUIType() const override { return EnumUIType::BlackMask; }
    void SetUI(const ValueList& params) override;
    void OnStart() override;
    void EnterNowBtn() override;
    void NoBtnEvent() override;
    // The mask plays no sounds.
    void OnPlayOpenUIAudio() override {}
    void OnPlayCloseUIAudio() override {}
    void OnRelease() override;

private:
    void setTextAlpha(float alpha);
    void setCoverAlpha(float alpha);
    void finish(int type);

    QuillHost::RoutineId showRoutine_ = 0;
    QuillHost::RoutineId hideRoutine_ = 0;
    bool takenOff_ = false;
};

} // namespace QuillFrameWork
