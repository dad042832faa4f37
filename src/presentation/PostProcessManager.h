#pragma once
// The heart-driven screen effects, on the object of the screen-effect volume.
// A PostProcessEvent sets the heart value to reach (HP), the colour filter
// (GhostTalk) or the colour temperature (Color_Temper); every fixed step the
// shown heart value steps towards it (jumping to 7 when it falls from above
// 7 to 6 or less), the lens distortion, channel mixer and vignette follow
// it, an idle sway moves them while it rests, the heartbeat loops at 3 or
// less, the bloom breathes with the chromatic aberration, and the distortion
// centre follows the pointer.
#include "core/Message.h"
#include "host/Component.h"
#include "host/Vector.h"

#include <optional>

namespace QuillHost {
class Camera;
class PostProcessVolume;
struct PostProcessProfile;
} // namespace QuillHost

class PostProcessManager : public QuillHost::Component {
public:
    int hpValue = 4;
    int hpValue_new = 5;
    bool isPlayingDangerSound = false;
    int step = 5;
    bool swayUp = false;
    int ddd = 0;
    int isRunningColorFilter = 0;
    int temper = -10;
    float bloomMax = 0.3f;
    float bloomMin = 0.1f;
    bool isBloomUp = true;
    QuillHost::Camera* MainCamera = nullptr;

    void PostProcessEvent(QuillFrameWork::Message& message);
    // One fixed step of the effects; the pointer in canvas units (lower-left
    // origin) when it is over the canvas.
    void fixedStep(QuillHost::PostProcessProfile& profile, std::optional<QuillHost::Vector2> pointer,
                   QuillHost::Vector2 screen);
    void Release();

    void readFields(QuillHost::FieldReader& fields) override;
    std::unique_ptr<QuillHost::Component> clone() const override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void heartbeat();
    bool listening_ = false;
};
