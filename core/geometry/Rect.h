#pragma once

#include "core/values/Num.h"

#include <vector>

namespace orrery {

// An axis-aligned rectangle stored as its smaller corner and a size that is never
// negative after construction.
struct Rect {
    Rect() = default;
    // Negative size components are folded over so the rectangle spans the same area.
    Rect(num2<double> position, num2<double> size);

    // Edges count as inside; a rectangle of zero width or height contains nothing.
    bool contains(const num2<double>& p) const;
    bool contains(const Rect& other) const;
    // The all-zero rectangle stands for "no rectangle yet": growing it takes the point.
    Rect& expandToInclude(const num2<double>& p);

    num2<double> position{0.0, 0.0};
    num2<double> size{0.0, 0.0};
};

Rect boundingRect(const std::vector<num2<double>>& points);

} // namespace orrery
