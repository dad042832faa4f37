#pragma once
// Rotations. Euler angles are in degrees and apply about z, then x, then y,
// so a flat interface element turned about its view axis is just (0, 0, angle).
#include "host/Vector.h"

namespace QuillHost {

struct Quaternion {
    float x = 0.f, y = 0.f, z = 0.f, w = 1.f;

    static Quaternion identity() { return {}; }
    static Quaternion angleAxis(float degrees, Vector3 axis);
    static Quaternion euler(Vector3 degrees);
    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;

    Quaternion operator*(const Quaternion& o) const;
    Vector3 rotate(Vector3 v) const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }
};

} // namespace QuillHost
