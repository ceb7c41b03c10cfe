#include "core/geometry/Manipulator2D.h"

#include <cmath>

int32_t signum(double value) {
    if (value > 0.0) {
        return 1;
    }
    if (value < 0.0) {
        return -1;
    }
    return 0;
}

Manipulator2D& Manipulator2D::setPosition(num2<double> value) {
    position = value;
    return *this;
}

Manipulator2D& Manipulator2D::setRotation(double value) {
    rotation = value;
    return *this;
}

Manipulator2D& Manipulator2D::setScale(num2<double> value) {
    scale = value;
    return *this;
}

Manipulator2D& Manipulator2D::setPivot(num2<double> value) {
    pivot = value;
    return *this;
}

Manipulator2D& Manipulator2D::setSkew(num2<double> value) {
    skew = value;
    return *this;
}

SkMatrix Manipulator2D::convert() const {
    // Neutral steps are skipped so an untouched manipulator gives an exact identity.
    const auto differs = [](const num2<double>& v, double neutral) {
        return !(v.x == neutral) || !(v.y == neutral);
    };
    const auto f = [](double v) { return static_cast<float>(v); };
    SkMatrix m;
    if (differs(pivot, 0.0)) {
        m.postTranslate(f(-pivot.x), f(-pivot.y));
    }
    if (differs(skew, 0.0)) {
        m.postSkew(f(skew.x), f(skew.y));
    }
    if (differs(scale, 1.0)) {
        m.postScale(f(scale.x), f(scale.y));
    }
    if (!(rotation == 0.0)) {
        m.postRotate(f(rotation));
    }
    if (differs(position, 0.0)) {
        m.postTranslate(f(position.x), f(position.y));
    }
    return m;
}

Manipulator2D Manipulator2D::MakeApproximate(const SkMatrix& m) {
    const double a = m.getScaleX();
    const double b = m.getSkewY();
    const double c = m.getSkewX();
    const double d = m.getScaleY();
    Manipulator2D out;
    out.position =
        num2<double>{static_cast<double>(m.getTranslateX()), static_cast<double>(m.getTranslateY())};
    const double sx = std::sqrt(a * a + b * b);
    const double sy = std::sqrt(c * c + d * d);
    const double det = a * d - c * b;
    constexpr double degreesPerRadian = 57.29577951308232;
    if (sx != 0.0) {
        out.rotation = std::atan2(b, a) * degreesPerRadian;
        out.scale = num2<double>{sx, det / sx};
        out.skew.x = (a * c + b * d) / (sx * sx);
    } else if (sy != 0.0) {
        out.rotation = std::atan2(-c, d) * degreesPerRadian;
        out.scale = num2<double>{det / sy, sy};
        out.skew.x = (a * c + b * d) / (sy * sy);
    }
    return out;
}

bool Manipulator2D::operator==(const Manipulator2D& other) const {
    return rotation == other.rotation && position == other.position && skew == other.skew &&
           scale == other.scale && pivot == other.pivot;
}
