/*
 * Sends camera and screen-effect requests as messages, so the callers need not know who carries
 * them out, and does the plane geometry for turning objects. The geometry works in degrees outside
 * and in radians inside, with counter-clockwise angles positive.
 */
#include "presentation/TransTools.h"

#include "data/CardEventData.h"
#include "core/Debuger.h"
#include "core/Message.h"
#include "core/MessageType.h"
#include "host/SceneObject.h"

#include <cmath>

namespace QuillFrameWork {

namespace {
constexpr float kDegrees = 57.2957795f;
float dot(QuillHost::Vector3 a, QuillHost::Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
} // namespace

void TransTools::ChangePostProcess(PostProcessType type, int value) {
    Message message(MessageType::PostProcessEvent, Value::object(this));
    message.Add("PostProcessType", int(type));
    message.Add("Value", value);
    message.Send();
}

void TransTools::SendMoveCamaraMsg(QuillHost::SceneObject* target) {
    Message message("MoveCamara", Value::object(this));
    message.Add("trs", Value::object(target));
    message.Send();
}

void TransTools::CameraShake(float rate) {
    Message message("CamaraShake", Value::object(this));
    message.Add("rate", rate);
    message.Send();
}

QuillHost::Color TransTools::HexToColor(const std::string& text) {
    // Both "ff0000" and "#ff0000" reach the parser as "#ff0000"; an empty text becomes a lone "#".
    std::string html = !text.empty() && text[0] == '#' ? text : "#" + text;
    return CardEventData::parseHtmlColor(html).value_or(QuillHost::Color(0.f, 0.f, 0.f, 0.f));
}

float TransTools::signedAngle(QuillHost::Vector2 from, QuillHost::Vector2 to) {
    float a = std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * kDegrees;
    // Opposite vectors can come out as -180 through a negative zero, as from (0, 1) to (0, -1);
    // this folds them to +180.
    return a <= -180.f ? a + 360.f : a;
}

QuillHost::Vector2 TransTools::rotate(QuillHost::Vector2 d, float degrees) {
    float r = degrees / kDegrees, c = std::cos(r), s = std::sin(r);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

void TransTools::turnTowards(QuillHost::SceneObject& object, QuillHost::Vector3 direction, float maxDegrees) const {
    float left = dot(direction, leftVertical), right = dot(direction, rightVertical);
    float sign;
    // Left wins when both products are zero, as for straight up, where the angle added is 0
    // anyway. With the default opposite verticals, one side is at or above zero for every ordinary
    // direction.
    if (left >= 0.f) sign = 1.f;
    else if (right >= 0.f) sign = -1.f;
    else {
        Debuger::LogError("dot有问题");
        return;
    }
    QuillHost::Vector3 angles = object.localEulerAngles();
    // For direction (1, 0, 0) and maxDegrees 30, the angle from up is 90, the limit makes it 30,
    // and the right side's sign lowers z by 30.
    angles.z += sign * std::min(std::fabs(maxDegrees), std::fabs(signedAngle({0.f, 1.f}, {direction.x, direction.y})));
    object.setLocalEulerAngles(angles);
}

} // namespace QuillFrameWork
