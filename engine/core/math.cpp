/*
 * Builds, combines, applies and inverts affine transforms stored as three rows of four, with the
 * translation in the last column. Matrices act on column vectors, so in a product the right-hand
 * one applies first.
 */
#include "engine/core/math.h"

#include <numbers>

namespace engine {

// Rotations apply about z, then x, then y, so a 2D rotation is just the z angle.
Affine3 Affine3::Compose(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    const float toRad = std::numbers::pi_v<float> / 180.0f;
    const float cx = std::cos(eulerDegrees.x * toRad), sx = std::sin(eulerDegrees.x * toRad);
    const float cy = std::cos(eulerDegrees.y * toRad), sy = std::sin(eulerDegrees.y * toRad);
    const float cz = std::cos(eulerDegrees.z * toRad), sz = std::sin(eulerDegrees.z * toRad);
    // R = Ry * Rx * Rz
    const float r[3][3] = {
        {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
        {cx * sz, cx * cz, -sx},
        {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
    };
    const float s[3] = {scale.x, scale.y, scale.z};
    const float t[3] = {position.x, position.y, position.z};
    Affine3 out;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Scaling column j by s[j] applies the scale before the rotation. With z = 90 degrees
            // and scale (2, 1, 1), the point (1, 0, 0) becomes (2, 0, 0) and then (0, 2, 0), up to
            // rounding.
            out.m[i][j] = r[i][j] * s[j];
        }
        out.m[i][3] = t[i];
    }
    return out;
}

Affine3 operator*(const Affine3& a, const Affine3& b) {
    Affine3 out;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Stands in for b's implicit bottom row 0 0 0 1, which adds a's translation to the
            // last column only.
            float sum = j == 3 ? a.m[i][3] : 0.0f;
            for (int k = 0; k < 3; ++k) {
                sum += a.m[i][k] * b.m[k][j];
            }
            out.m[i][j] = sum;
        }
    }
    return out;
}

Vec3 Affine3::Point(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vec3 Affine3::Direction(Vec3 d) const {
    // Leaves out the last column, so moving an object does not change its directions. Scale still
    // applies, so the length may change.
    return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
            m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
}

Affine3 Affine3::Inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Affine3 out;
    // A matrix with no inverse, such as one with a zero scale, yields the identity. The test is
    // exact, so a tiny determinant still goes on to the division.
    if (det == 0.0f) {
        return out;
    }
    const float inv = 1.0f / det;
    // The transposed cofactors divided by the determinant.
    const float r[3][3] = {
        {(e * i - f * h) * inv, (c * h - b * i) * inv, (b * f - c * e) * inv},
        {(f * g - d * i) * inv, (a * i - c * g) * inv, (c * d - a * f) * inv},
        {(d * h - e * g) * inv, (b * g - a * h) * inv, (a * e - b * d) * inv},
    };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            out.m[row][col] = r[row][col];
        }
        // The inverse must undo the translation after unrotating it. With scale 2 and x offset 4,
        // the new offset is -(0.5 * 4) = -2, so 6 maps back to 1.
        out.m[row][3] = -(r[row][0] * m[0][3] + r[row][1] * m[1][3] + r[row][2] * m[2][3]);
    }
    return out;
}

} // namespace engine
