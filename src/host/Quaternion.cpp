/*
 * Builds, combines and applies rotations held as unit quaternions. In a product the right factor
 * acts first, which gives euler its z, x, y order; eulerAngles undoes that same order.
 */
#include "host/Quaternion.h"

#include <cmath>
#include <numbers>

namespace QuillHost {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;

float wrapDegrees(float a) {
    // fmod keeps the sign, so -90 stays -90 and the next line makes it 270.
    float r = std::fmod(a, 360.f);
    if (r < 0.f) r += 360.f;
    // Round tiny float noise so 359.99998 reads as 0.
    if (r > 359.9995f) r = 0.f;
    return r;
}
} // namespace

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    float len = axis.length();
    // A zero axis has no direction to normalise; the identity avoids dividing by zero.
    if (len <= 0.f) return {};
    Vector3 n = axis / len;
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::euler(Vector3 d) {
    // Most turns are about z alone (cards on the table): the other two
    // factors are then exactly the identity, no need to work them out.
    auto plusZero = [](float a) { return a == 0.f && !std::signbit(a); };
    // The product with the identity is kept since it turns a -0 component into 0, as the full
    // product would. A -0 angle takes the long way for the same reason.
    if (plusZero(d.x) && plusZero(d.y)) return Quaternion{0.f, 0.f, 0.f, 1.f} * angleAxis(d.z, {0, 0, 1});
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of euler(): R = Ry * Rx * Rz.
    float sinX = 2.f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // Near x = 90 or -90 degrees, y and z turn about the same line, so only their combination is
    // known: z becomes 0 and y takes it all. For example, (90, 30, 10) comes back as (90, 20, 0).
    // This also keeps a sine rounded past 1 away from asin.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.f, sinX);
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z)) * kRadToDeg;
        ez = 0.f;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z)) * kRadToDeg;
    }
    return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::rotate(Vector3 v) const {
    Vector3 u{x, y, z};
    auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vector3 t = cross(u, v) * 2.f;
    // Equals q * v * inverse(q) without two full products, but only for a unit quaternion.
    return v + t * w + cross(u, t);
}

} // namespace QuillHost
