#pragma once

#include "core/values/Num.h"

#include <cmath>

namespace orrery {

// Direction of a vector in degrees from +x towards +y, in [0, 360); a zero vector gives 0.
// Angles a rounding step below a full turn fold to 0 so that handles along +x compare alike.
inline double directionDegrees(const num2<double>& v) {
    double angle = std::atan2(v.y, v.x) * 180.0 / 3.141592653589793;
    if (angle < 0.0) {
        angle += 360.0;
    }
    if (std::abs(angle - 360.0) < 2.220446049250313e-16) {
        return 0.0;
    }
    return angle;
}

} // namespace orrery
