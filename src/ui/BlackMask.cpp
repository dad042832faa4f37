/*
 * Shows a cover whose text fades in and out in two routines, then closes it or goes back to the
 * start screen. SetUI stores the parameters, which OnStart needs when it starts ShowMustGoOn. That
 * routine, the button and the keys all end in TakeOffMask, which starts ShowMustGoOff at most
 * once. The flags isShowFinished and takenOff_ keep the two routines from working against each
 * other.
 */
#include "ui/BlackMask.h"

#include "data/TextLib.h"
#include "host/Button.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace QuillFrameWork {

using QuillHost::SceneObject;

namespace {

constexpr int kTextThanks = 33;
constexpr int kSkipButtonId = 1;

// Past the end it returns a static empty value, so the reference stays valid and the caller's own
// default applies.
const Value& paramAt(const ValueList& params, size_t index) {
    static const Value none;
    return index < params.size() ? params[index] : none;
}

} // namespace

QuillHost::Text* BlackMask::text() const {
    SceneObject* line = owner().find("Text");
    return line ? line->getComponent<QuillHost::Text>() : nullptr;
}

QuillHost::Image* BlackMask::cover() const { return owner().getComponent<QuillHost::Image>(); }

void BlackMask::SetUI(const ValueList& params) {
    isShowFinished = paramAt(params, 0).toBool(true);
    maskType = paramAt(params, 1).toInt(0);
    BaseUI::SetUI(params);
}

void BlackMask::OnStart() {
    SceneObject* button = owner().find("btn");
    btn = button ? button->getComponent<QuillHost::Button>() : nullptr;
    if (btn) {
        // The button and firstBtnID must be set before BaseUI::OnStart, which hooks hover and
        // gives the first focus.
        btnDic[kSkipButtonId] = btn;
        btn->onClick.add(this, [this] { TakeOffMask(); });
    }
    firstBtnID = kSkipButtonId;
    UIReady = true;
    BaseUI::OnStart();
    showRoutine_ = host().routines().start(gameObject(), ShowMustGoOn(maskType));
}

void BlackMask::EnterNowBtn() {
    if (NowBtnID == kSkipButtonId) TakeOffMask();
}

// Closing the cover by the cancel key would skip the way back to the
// start screen; it skips the wait instead.
void BlackMask::NoBtnEvent() { TakeOffMask(); }

QuillHost::Routine BlackMask::ShowMustGoOn(int type) {
    if (type != ReturnToStartType) {
        // Overrides the opening parameter, as TakeOffMask would otherwise refuse.
        isShowFinished = true;
        showRoutine_ = 0;
        TakeOffMask();
        co_return;
    }
    if (QuillHost::Text* line = text()) line->setText(TextLib::CheckSpecalWord(TextLib::Instance().GetString(kTextThanks)));
    float alpha = 0.f;
    setTextAlpha(alpha);
    // At 0.06 a step the text is full after 17 fixed steps; the 17th would give 1.02 and is cut to
    // 1.
    while (alpha < 1.f && !takenOff_) {
        co_await QuillHost::waitFixedStep();
        alpha = std::min(1.f, alpha + AlphaStep);
        // Checked again after the wait, because ShowMustGoOff may have begun to write the same
        // alpha.
        if (!takenOff_) setTextAlpha(alpha);
    }
    if (takenOff_) co_return;
    // From here on the wait can be skipped, even if the window was opened with false.
    isShowFinished = true;
    co_await QuillHost::waitSeconds(ShowSeconds);
    showRoutine_ = 0;
    if (isShowFinished && !takenOff_) TakeOffMask();
}

void BlackMask::TakeOffMask() {
    // A request that comes too early is dropped, not remembered.
    if (!isShowFinished || takenOff_) return;
    takenOff_ = true;
    isShowFinished = false;
    hideRoutine_ = host().routines().start(gameObject(), ShowMustGoOff(maskType));
}

QuillHost::Routine BlackMask::ShowMustGoOff(int type) {
    float alpha = 1.f;
    setTextAlpha(alpha);
    while (alpha > 0.f) {
        co_await QuillHost::waitFixedStep();
        alpha = std::max(0.f, alpha - AlphaStep);
        setTextAlpha(alpha);
        // Without the way back the game shows again under the cover.
        if (type != ReturnToStartType) setCoverAlpha(alpha);
    }
    co_await QuillHost::waitSeconds(AfterFadeSeconds);
    // Cleared before finish(), since closing leads to OnRelease, which would stop the routine it
    // is being called from.
    hideRoutine_ = 0;
    finish(type);
}

void BlackMask::finish(int type) {
    if (type == ReturnToStartType) UIManager::Instance().OpenUICloseOthers(EnumUIType::StartUI);
    else UIManager::Instance().CloseUI(EnumUIType::BlackMask, gameObject());
}

void BlackMask::setTextAlpha(float alpha) {
    if (QuillHost::Text* line = text()) line->setAlpha(alpha);
}

void BlackMask::setCoverAlpha(float alpha) {
    if (QuillHost::Image* picture = cover()) picture->setAlpha(alpha);
}

void BlackMask::OnRelease() {
    // Listeners are removed by owner, so this matches the add in OnStart.
    if (btn) btn->onClick.removeAll(this);
    // A routine that closed the mask has already let go of its id.
    for (QuillHost::RoutineId* id : {&showRoutine_, &hideRoutine_}) {
        if (*id) host().routines().stop(*id);
        *id = 0;
    }
    BaseUI::OnRelease();
}

} // namespace QuillFrameWork
