#pragma once

#include "core/values/Num.h"

#include <cmath>

// Plain 2-D vector arithmetic on double points, as the path algorithms use it.
namespace orrery {

inline num2<double> plus(const num2<double>& a, const num2<double>& b) {
    return {a.x + b.x, a.y + b.y};
}

inline num2<double> minus(const num2<double>& a, const num2<double>& b) {
    return {a.x - b.x, a.y - b.y};
}

inline num2<double> scaled(const num2<double>& v, double s) {
    return {v.x * s, v.y * s};
}

inline double dot(const num2<double>& a, const num2<double>& b) {
    return a.x * b.x + a.y * b.y;
}

inline double cross(const num2<double>& a, const num2<double>& b) {
    return a.x * b.y - a.y * b.x;
}

inline double squaredLength(const num2<double>& v) {
    return v.x * v.x + v.y * v.y;
}

inline double length(const num2<double>& v) {
    return std::sqrt(squaredLength(v));
}

// Vectors too short to carry a direction are handed back unscaled rather than blown up.
inline num2<double> normalised(const num2<double>& v) {
    const double squared = squaredLength(v);
    if (squared < 1e-16) {
        return v;
    }
    const double len = std::sqrt(squared);
    return {v.x / len, v.y / len};
}

} // namespace orrery
