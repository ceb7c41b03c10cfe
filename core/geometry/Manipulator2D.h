#pragma once

#include "include/core/SkMatrix.h"
#include "core/values/Num.h"

#include <cstdint>

// +1 for a positive value, -1 for a negative one, 0 otherwise (zero and not-a-number).
int32_t signum(double value);

// A 2D transform by parts: T(position) * R(rotation) * S(scale) * K(skew) * T(-pivot).
struct Manipulator2D {
    Manipulator2D& setPosition(num2<double> value);
    Manipulator2D& setRotation(double value);
    Manipulator2D& setScale(num2<double> value);
    Manipulator2D& setPivot(num2<double> value);
    Manipulator2D& setSkew(num2<double> value);

    SkMatrix convert() const;
    // Any affine matrix by parts; a mirror image comes back as a rotation with negative y scale.
    static Manipulator2D MakeApproximate(const SkMatrix& m);

    // Rotation must match exactly; the vectors compare within 0.001 per component.
    bool operator==(const Manipulator2D& other) const;
    bool operator!=(const Manipulator2D& other) const { return !(*this == other); }

    num2<double> position{0.0, 0.0};
    double rotation = 0.0;
    num2<double> scale{1.0, 1.0};
    num2<double> pivot{0.0, 0.0};
    num2<double> skew{0.0, 0.0};
};
