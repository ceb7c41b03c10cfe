#pragma once

#include "core/values/Num.h"

#include <cstdint>

namespace orrery {

// A force that a dynamics field applies.
struct DynamicForce {
    num2<double> direction{};
    double strength = 0.0;
    int64_t userData = 0;

    bool operator==(const DynamicForce& other) const {
        return direction == other.direction && strength == other.strength;
    }
};

} // namespace orrery
