#pragma once

#include "include/core/SkM44.h"
#include "core/values/Num.h"

// A 3D transform by parts. Its users start from the all-zero value (scale included).
struct Manipulator3D {
    Manipulator3D& setPosition(num3<double> value);
    Manipulator3D& setRotation(num3<double> value);
    Manipulator3D& setScale(num3<double> value);
    Manipulator3D& setPivot(num3<double> value);
    Manipulator3D& setSkew(num3<double> value);
    Manipulator3D& setIs3d(bool value);

    // T(position.xy) * T(-pivot.xy) * Rx * Ry * Rz; scale and skew do not enter it.
    SkM44 convert() const;
    static Manipulator3D MakeApproximate(const SkM44& m);

    // Every component within 0.001; is3d is not compared.
    bool operator==(const Manipulator3D& other) const;
    bool operator!=(const Manipulator3D& other) const { return !(*this == other); }

    num3<double> position{0.0, 0.0, 0.0};
    num3<double> rotation{0.0, 0.0, 0.0};
    num3<double> scale{0.0, 0.0, 0.0};
    num3<double> pivot{0.0, 0.0, 0.0};
    num3<double> skew{0.0, 0.0, 0.0};
    bool is3d = false;
};
