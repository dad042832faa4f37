#pragma once
// Small tools around the camera and the screen effects: the messages that
// change the heart-driven effects and move or shake the follow camera, the
// colour of a colour text, and a few turning helpers.
#include "core/GameVocabulary.h"
#include "core/Singleton.h"
#include "host/Color.h"
#include "host/Vector.h"

#include <string>

namespace QuillHost {
class SceneObject;
}

namespace QuillFrameWork {

class TransTools : public Singleton<TransTools> {
public:
    // Sends PostProcessEvent with the type and the value.
    void ChangePostProcess(PostProcessType type, int value);
    void SendMoveCamaraMsg(QuillHost::SceneObject* target);
    void CameraShake(float rate);
    // "#" is put in front when missing; a text that does not parse gives (0, 0, 0, 0).
    static QuillHost::Color HexToColor(const std::string& text);

    // Turns the object about z towards the direction by at most maxDegrees.
    void turnTowards(QuillHost::SceneObject& object, QuillHost::Vector3 direction, float maxDegrees) const;
    // The signed angle in degrees from `from` to `to`, in (-180, 180].
    static float signedAngle(QuillHost::Vector2 from, QuillHost::Vector2 to);
    static QuillHost::Vector2 rotate(QuillHost::Vector2 direction, float degrees);

    QuillHost::Vector3 leftVertical{-1.f, 0.f, 0.f};
    QuillHost::Vector3 rightVertical{1.f, 0.f, 0.f};

private:
    friend class Singleton<TransTools>;
    TransTools() = default;
};

} // namespace QuillFrameWork
