#pragma once

#include "core/values/Num.h"

#include <cstdint>
#include <vector>

namespace orrery {

// One constraint of the dynamics solver; the constraint nodes give the settings
// their meaning.
struct KilnConstraint {
    int32_t type = 0;
    num2<double> anchor{0.5, 0.5};
    bool enableSpring = false;
    double frequency = 10.0;
    bool enableLimit = false;
    double upperAngle = 360.0;
    double maxMotorTorque = 20.0;
    bool enableMotor = false;
    num2<double> offset{};
    double maxLength = 100.0;
    double minLength = 0.0;
    double length = 100.0;
    double stiffness = 3.0;
    double damping = 0.5;
    double motorSpeed = 0.0;
    double lowerAngle = 0.0;
    double referenceAngle = 0.0;
    double breakForce = 0.0;
    double breakTorque = 0.0;
    int32_t bodyIndex = 0;
    std::vector<int32_t> bodies;
    int64_t userData = 0;

    // Constraints never compare equal: a consumer must always take a new one.
    bool operator==(const KilnConstraint&) const { return false; }
};

} // namespace orrery
