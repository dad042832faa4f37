/*
 * Builds, combines, applies and inverts affine transforms stored as three rows of four, with the
 * translation in column 3. Points are treated as column vectors, so in a product the right-hand
 * matrix acts first.
 */
#include "host/Matrix4.h"

#include <cmath>

namespace QuillHost {

// Scales first, then rotates, then translates; q must have unit length for rot to be a pure
// rotation. With a quarter turn about z and scale (2, 1, 1), the point (1, 0, 0) goes to (0, 2, 0)
// before t is added.
Matrix4 Matrix4::trs(Vector3 t, const Quaternion& q, Vector3 s) {
    Matrix4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float rot[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                       {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                       {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
    float sc[3] = {s.x, s.y, s.z};
    float tr[3] = {t.x, t.y, t.z};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) r.m[i][j] = rot[i][j] * sc[j];
        r.m[i][3] = tr[i];
    }
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
            // The implied last row is (0, 0, 0, 1), so this matrix's own translation enters column
            // 3 alone.
            if (j == 3) v += m[i][3];
            r.m[i][j] = v;
        }
    }
    return r;
}

Vector3 Matrix4::transformPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation, as suits directions and offsets.
Vector3 Matrix4::transformVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Divides the adjugate of the 3x3 part by its determinant, then derives the translation from the
// result.
Matrix4 Matrix4::inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // The determinant shrinks with the cube of a uniform scale: 0.00005 gives about 1.25e-13 and
    // so returns identity.
    if (std::fabs(det) < 1e-12f) return {};
    float inv = 1.f / det;
    Matrix4 r;
    r.m[0][0] = (e * i - f * h) * inv;
    r.m[0][1] = (c * h - b * i) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = (f * g - d * i) * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = (c * d - a * f) * inv;
    r.m[2][0] = (d * h - e * g) * inv;
    r.m[2][1] = (b * g - a * h) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    // Needs the inverted 3x3 part, so it comes last. For scale 2 and x translation 6 it gives 0.5
    // and -3, which takes 8 back to 1.
    Vector3 t = translation();
    for (int k = 0; k < 3; ++k)
        r.m[k][3] = -(r.m[k][0] * t.x + r.m[k][1] * t.y + r.m[k][2] * t.z);
    return r;
}

} // namespace QuillHost
