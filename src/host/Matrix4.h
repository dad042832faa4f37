#pragma once
// An affine transform (rotation, scale and translation) of 3D points.
#include "host/Quaternion.h"
#include "host/Vector.h"

namespace QuillHost {

struct Matrix4 {
    // Row-major 3x4; the last row is implied (0, 0, 0, 1).
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Matrix4 identity() { return {}; }
    static Matrix4 trs(Vector3 translation, const Quaternion& rotation, Vector3 scale);

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 transformPoint(Vector3 p) const;
    Vector3 transformVector(Vector3 v) const;
    // Inverse of a general affine matrix; identity when singular.
    Matrix4 inverse() const;
    Vector3 translation() const { return {m[0][3], m[1][3], m[2][3]}; }
};

} // namespace QuillHost
