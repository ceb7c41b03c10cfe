#include "core/geometry/Manipulator3D.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double radiansPerDegree = 0.017453292519943295;
constexpr double degreesPerRadian = 57.29577951308232;

SkM44 rotationAbout(const SkV3& axis, double degrees) {
    const float radians = static_cast<float>(degrees * radiansPerDegree);
    SkM44 m;
    m.setRotateUnitSinCos(axis, std::sin(radians), std::cos(radians));
    return m;
}

bool near(const num3<double>& a, const num3<double>& b) {
    return std::abs(a.x - b.x) < 0.001 && std::abs(a.y - b.y) < 0.001 && std::abs(a.z - b.z) < 0.001;
}

} // namespace

Manipulator3D& Manipulator3D::setPosition(num3<double> value) {
    position = value;
    return *this;
}

Manipulator3D& Manipulator3D::setRotation(num3<double> value) {
    rotation = value;
    return *this;
}

Manipulator3D& Manipulator3D::setScale(num3<double> value) {
    scale = value;
    return *this;
}

Manipulator3D& Manipulator3D::setPivot(num3<double> value) {
    pivot = value;
    return *this;
}

Manipulator3D& Manipulator3D::setSkew(num3<double> value) {
    skew = value;
    return *this;
}

Manipulator3D& Manipulator3D::setIs3d(bool value) {
    is3d = value;
    return *this;
}

SkM44 Manipulator3D::convert() const {
    SkM44 m;
    if (pivot.x != 0.0 || pivot.y != 0.0) {
        m.postTranslate(static_cast<float>(-pivot.x), static_cast<float>(-pivot.y), 0.0f);
    }
    if (rotation.x != 0.0 || rotation.y != 0.0 || rotation.z != 0.0) {
        const SkM44 rx = rotationAbout({1.0f, 0.0f, 0.0f}, rotation.x);
        const SkM44 ry = rotationAbout({0.0f, 1.0f, 0.0f}, rotation.y);
        const SkM44 rz = rotationAbout({0.0f, 0.0f, 1.0f}, rotation.z);
        m.setConcat(SkM44(m, rx), SkM44(ry, rz));
    }
    if (position.x != 0.0 || position.y != 0.0) {
        m.postTranslate(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f);
    }
    return m;
}

Manipulator3D Manipulator3D::MakeApproximate(const SkM44& m) {
    Manipulator3D out;
    out.position = num3<double>{m.rc(0, 3), m.rc(1, 3), m.rc(2, 3)};
    const auto columnLength = [&m](int c) {
        const float x = m.rc(0, c);
        const float y = m.rc(1, c);
        const float z = m.rc(2, c);
        return static_cast<double>(std::sqrt(x * x + y * y + z * z));
    };
    double sx = columnLength(0);
    double sy = columnLength(1);
    double sz = columnLength(2);
    // r[row][column] is the rotation part with the scale divided out of each column.
    double r[3][3];
    const double lengths[3] = {sx, sy, sz};
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row) {
            r[row][c] = lengths[c] != 0.0 ? m.rc(row, c) / lengths[c] : (row == c ? 1.0 : 0.0);
        }
    }
    const double det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                       r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                       r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
    if (det < 0.0) {
        // A reflection: move it into the strictly largest scale so the rest is a rotation.
        const int flip = (sx > sy && sx > sz) ? 0 : (sy > sz ? 1 : 2);
        (flip == 0 ? sx : flip == 1 ? sy : sz) *= -1.0;
        for (int row = 0; row < 3; ++row) {
            r[row][flip] = -r[row][flip];
        }
    }
    out.scale = num3<double>{sx, sy, sz};
    // Angles of R = Rx * Ry * Rz, the order that convert() composes them in.
    const double sinY = std::clamp(r[0][2], -1.0, 1.0);
    const double ay = std::asin(sinY);
    double ax = 0.0;
    double az = 0.0;
    if (std::abs(sinY) < 0.9999999) {
        ax = std::atan2(-r[1][2], r[2][2]);
        az = std::atan2(-r[0][1], r[0][0]);
    } else {
        ax = std::atan2(r[2][1], r[1][1]);
    }
    out.rotation = num3<double>{ax * degreesPerRadian, ay * degreesPerRadian, az * degreesPerRadian};
    out.is3d = true;
    return out;
}

bool Manipulator3D::operator==(const Manipulator3D& other) const {
    return near(position, other.position) && near(rotation, other.rotation) && near(skew, other.skew) &&
           near(scale, other.scale) && near(pivot, other.pivot);
}
