#pragma once
// Easing curves: progress 0..1 in, eased progress out. The Back curves
// overshoot (OutBack passes 1 and settles back), by `overshoot` (1.70158 is
// the classic 10 % overshoot).
namespace QuillHost {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic,
    OutBounce,
};

constexpr float kDefaultOvershoot = 1.70158f;

float evaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

} // namespace QuillHost
