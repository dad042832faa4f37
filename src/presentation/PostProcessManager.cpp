/*
 * Drives the scene's post-processing profile from a loop on the fixed step. Messages only store
 * wanted values; fixedStep moves the picture towards them, so a change shows gradually. The HP
 * part has two modes: a sway while hpValue equals hpValue_new, and a stepwise move while they
 * differ. Colour filter, temperature, bloom and pointer are handled in each step, whichever mode
 * is active. The listener is added in awake and removed by Release.
 */
#include "presentation/PostProcessManager.h"

#include "core/Debuger.h"
#include "core/GameVocabulary.h"
#include "core/MessageCenter.h"
#include "core/MessageType.h"
#include "host/Camera.h"
#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/Input.h"
#include "host/PostProcessVolume.h"
#include "host/Routine.h"
#include "host/RoutineRunner.h"
#include "host/SceneObject.h"
#include "presentation/AudioManager.h"

#include <algorithm>
#include <cmath>

using namespace QuillFrameWork;
using QuillHost::PostProcessProfile;
using QuillHost::Vector2;

void PostProcessManager::readFields(QuillHost::FieldReader& fields) {
    Component::readFields(fields);
    hpValue = fields.integer("hpValue", hpValue);
    hpValue_new = fields.integer("hpValue_new", hpValue_new);
    temper = fields.integer("temper", temper);
    bloomMax = fields.number("bloomMax", bloomMax);
    bloomMin = fields.number("bloomMin", bloomMin);
}

std::unique_ptr<QuillHost::Component> PostProcessManager::clone() const {
    // Listener and animation state are not copied; a clone adds its own listener in awake.
    auto c = std::make_unique<PostProcessManager>();
    c->hpValue = hpValue;
    c->hpValue_new = hpValue_new;
    c->temper = temper;
    c->bloomMax = bloomMax;
    c->bloomMin = bloomMin;
    return c;
}

void PostProcessManager::awake() {
    MessageCenter::Instance().AddListener(MessageType::PostProcessEvent, {this, &PostProcessManager::PostProcessEvent});
    listening_ = true;
}

void PostProcessManager::start() {
    MainCamera = QuillHost::Camera::main(host());
    QuillHost::WeakRef<PostProcessManager> self = weakAs(this);
    host().routines().start(gameObject(), [self]() -> QuillHost::Routine {
        for (;;) {
            co_await QuillHost::waitFixedStep();
            PostProcessManager* me = self.get();
            if (!me) co_return;
            auto* volume = me->owner().getComponent<QuillHost::PostProcessVolume>();
            // Skips the step but keeps the loop alive, so the effects resume when the volume or
            // the component comes back.
            if (!volume || !me->isActiveAndEnabled()) continue;
            Vector2 screen = me->host().screenSize();
            Vector2 p = me->host().input().mousePosition();
            std::optional<Vector2> pointer;
            // Outside the screen the pointer stays empty, and fixedStep then leaves the
            // distortion's centre where it was.
            if (p.x >= 0.f && p.y >= 0.f && p.x <= screen.x && p.y <= screen.y) pointer = p;
            me->fixedStep(volume->profile, pointer, screen);
        }
    });
}

void PostProcessManager::onDestroy() { Release(); }

void PostProcessManager::Release() {
    if (!listening_) return;
    // Cleared before removal, so a later call, such as the one from onDestroy, returns at once.
    listening_ = false;
    if (MessageCenter::HasInstance())
        MessageCenter::Instance().RemoveListener(MessageType::PostProcessEvent, {this, &PostProcessManager::PostProcessEvent});
}

void PostProcessManager::PostProcessEvent(Message& message) {
    // A message without a type becomes -1 and ends in the warning below.
    int type = message["PostProcessType"].toInt(-1);
    int value = message["Value"].toInt();
    switch (type) {
    // Only the goal changes; hpValue follows in fixedStep, which notices that the two differ.
    case int(PostProcessType::HP): hpValue_new = value; return;
    case int(PostProcessType::GhostTalk): isRunningColorFilter = value; return;
    case int(PostProcessType::Color_Temper): temper = value; return;
    default: Debuger::LogWarning("该后处理类型不存在：PostProcessType：" + std::to_string(type));
    }
}

void PostProcessManager::heartbeat() {
    // The flag lets each crossing between 3 and 4 send one sound request instead of one per step.
    // This runs only at rest, so a move passing through these values does not switch the sound
    // until it has ended.
    if (hpValue <= 3 && !isPlayingDangerSound) {
        AudioManager::Instance().PlaySound(gameObject(), EnumSoundType::B_heart_beating, true);
        isPlayingDangerSound = true;
    } else if (hpValue >= 4 && isPlayingDangerSound) {
        AudioManager::Instance().PlaySound(gameObject(), EnumSoundType::None, false);
        isPlayingDangerSound = false;
    }
}

void PostProcessManager::fixedStep(PostProcessProfile& p, std::optional<Vector2> pointer, Vector2 screen) {
    if (hpValue == hpValue_new) {
        // Resting: a slow sway of the distortion and the vignette.
        ++step;
        if (hpValue < 6) {
            float a = 25.f - 3.f * float(hpValue);
            // The two formulas meet at the turns: for hpValue 1, a is 22, and the intensity falls
            // to about 12 in 200 steps and climbs back in the next 200. From 6 upwards there is no
            // sway.
            p.lensDistortion.intensity = swayUp ? a + float(step) / 20.f - 10.f : a - float(step) / 20.f;
        }
        // The centre goes from 0.6 to 0.4 in the first hundred steps and back in the second.
        p.vignette.center.x = step <= 100 ? 0.6f - 0.002f * float(step) : 0.4f + 0.002f * float(step - 100);
        if (step > 200) {
            step = 0;
            swayUp = !swayUp;
        }
        // fixedStep also works without an object, but the heartbeat needs one to play on.
        if (gameObject()) heartbeat();
    } else {
        // Moving towards the new value, one unit every ten steps.
        if (ddd > 9) {
            // Shortens a long fall: from 10 towards 5, the first change goes to 7 and then at once
            // to 6, skipping values that hardly differ on screen.
            if (hpValue > 7 && hpValue_new <= 6) hpValue = 7;
            hpValue += hpValue_new > hpValue ? 1 : -1;
            ddd = 0;
        }
        ++ddd;
        // s is 1 only when ddd reaches 10, so the picture shows the next value one step before
        // hpValue itself takes it.
        int s = ddd / 10;
        float v = float(hpValue + (hpValue_new > hpValue ? s : -s));
        // The floors are reached at different values: red and vignette stop changing at v 5 (20
        // and 0.5), the distortion at v 7 (4). At v 1 they are 60, 0.58 and 22.
        p.lensDistortion.intensity = std::max(4.f, 25.f - 3.f * v);
        // The reddening goes into the red output (from the blue input): fed
        // the other way round, red into the blue output, it turned the warm
        // table magenta instead of red.
        p.colorGrading.mixerRed.z = std::max(70.f - 10.f * v, 20.f);
        p.vignette.intensity = std::max(0.6f - 0.02f * v, 0.5f);
        // Prepares the rest that follows: it begins on the falling half near its top, so the
        // distortion goes on from about where the move left it.
        step = 5;
        swayUp = false;
        p.vignette.center = {0.5f, 0.5f};
    }
    // Only the value 1 turns the filter on; another number turns it off.
    p.colorGrading.colorFilterOn = isRunningColorFilter == 1;
    // At most one degree per step, and min and max stop it exactly on the goal: from 19.5 towards
    // 20 it lands on 20 instead of swinging around it.
    if (p.colorGrading.temperature < float(temper)) p.colorGrading.temperature = std::min(float(temper), p.colorGrading.temperature + 1.f);
    else if (p.colorGrading.temperature > float(temper)) p.colorGrading.temperature = std::max(float(temper), p.colorGrading.temperature - 1.f);
    // The bloom breathes; the colours part a little with it.
    if (isBloomUp && p.bloom.intensity > bloomMax) isBloomUp = false;
    else if (!isBloomUp && p.bloom.intensity < bloomMin) isBloomUp = true;
    // The direction is settled before the change, so the bloom passes a limit by no more than
    // about one step. The soft knee runs against it, and the colour split runs with it.
    float sign = isBloomUp ? 1.f : -1.f;
    p.bloom.intensity += 0.002f * sign;
    p.bloom.softKnee = std::clamp(p.bloom.softKnee - 0.002f * sign, 0.f, 1.f);
    p.chromaticAberration.intensity = std::max(0.f, p.chromaticAberration.intensity + 0.0015f * sign);
    // The distortion's centre follows the pointer over the canvas.
    if (pointer) {
        float halfW = float(int(screen.x / 2.f)), halfH = float(int(screen.y / 2.f));
        // Guards the divisions below on a screen less than two pixels wide or high.
        if (halfW > 0.f && halfH > 0.f) {
            // Measured from the middle and scaled to at most 0.3 either way: on a width of 1920, a
            // pointer at 1440 gives 0.5 and so 0.15.
            p.lensDistortion.centerX = std::clamp((pointer->x - halfW) / halfW, -1.f, 1.f) * 0.3f;
            p.lensDistortion.centerY = std::clamp((pointer->y - halfH) / halfH, -1.f, 1.f) * 0.3f;
        }
    }
}
