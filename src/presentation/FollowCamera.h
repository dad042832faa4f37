#pragma once
// A camera that follows a target (MoveCamara), punches its size for a shake
// (CamaraShake) and takes a new base size (CamaraSizeChange).
#include "core/Message.h"
#include "host/Component.h"
#include "host/RoutineRunner.h"
#include "host/Vector.h"
#include "host/WeakRef.h"

#include <vector>

namespace QuillHost {
class Camera;
class SceneObject;
} // namespace QuillHost

class FollowCamera : public QuillHost::Component {
public:
    QuillHost::WeakRef<QuillHost::SceneObject> follow;
    QuillHost::Camera* me = nullptr;
    float orthographicSize = 5.f;
    float orthographicSize_temp = 5.f;
    float distanceAway = 10.f;
    float distanceUp = 0.f;
    float smooth = 40.f;
    QuillHost::Vector3 targetPosition{};
    bool isStartFollowWhenInit = true;

    void MoveCamara(QuillFrameWork::Message& message);
    void CamaraShake(QuillFrameWork::Message& message);
    void CamaraSizeChange(QuillFrameWork::Message& message);
    void Release();

    // The sizes of a shake of `rate` from `base`, one per fixed step, the
    // base size last.
    static std::vector<float> punchSizes(float base, float current, float rate);

    void readFields(QuillHost::FieldReader& fields) override;
    std::unique_ptr<QuillHost::Component> clone() const override;

protected:
    void start() override;
    void onDestroy() override;

private:
    void startFollowing(QuillHost::SceneObject* target);
    bool listening_ = false;
    QuillHost::RoutineId followRoutine_ = 0;
    QuillHost::RoutineId punchRoutine_ = 0;
};
