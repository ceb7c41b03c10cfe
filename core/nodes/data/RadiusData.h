#pragma once

#include "core/values/Num.h"

// The centre and the outer and inner radii that a radial shape hands to its
// layer tool.
struct RadiusData {
    num2<double> centre{};
    num2<double> radius{};
    num2<double> innerRadius{};

    bool operator==(const RadiusData&) const = default;
};
