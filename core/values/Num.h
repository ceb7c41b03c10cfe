#pragma once

#include <cmath>

// Two-, three- and four-component vectors of int or double (points, sizes, ranges, positions).
// Plain values; a value-initialised tuple is all zeros.
template <typename T> struct num2 {
    T x{};
    T y{};
};

template <typename T> struct num3 {
    T x{};
    T y{};
    T z{};
};

template <typename T> struct num4 {
    T x{};
    T y{};
    T z{};
    T w{};
};

namespace orrery::detail {
// Floating components are equal within 0.001 (strictly; NaN is never equal), integers exactly.
inline bool componentEqual(double a, double b) {
    return std::abs(a - b) < 0.001;
}
inline bool componentEqual(int a, int b) {
    return a == b;
}
} // namespace orrery::detail

template <typename T> bool operator==(const num2<T>& a, const num2<T>& b) {
    using orrery::detail::componentEqual;
    return componentEqual(a.x, b.x) && componentEqual(a.y, b.y);
}

template <typename T> bool operator==(const num3<T>& a, const num3<T>& b) {
    using orrery::detail::componentEqual;
    return componentEqual(a.x, b.x) && componentEqual(a.y, b.y) && componentEqual(a.z, b.z);
}

template <typename T> bool operator==(const num4<T>& a, const num4<T>& b) {
    using orrery::detail::componentEqual;
    return componentEqual(a.x, b.x) && componentEqual(a.y, b.y) && componentEqual(a.z, b.z) &&
           componentEqual(a.w, b.w);
}

// Component-wise arithmetic of double vectors.
inline num2<double> operator+(const num2<double>& a, const num2<double>& b) {
    return {a.x + b.x, a.y + b.y};
}

inline num2<double> operator-(const num2<double>& a, const num2<double>& b) {
    return {a.x - b.x, a.y - b.y};
}

inline num2<double> operator-(const num2<double>& a) {
    return {-a.x, -a.y};
}

inline num2<double> operator*(const num2<double>& a, double factor) {
    return {a.x * factor, a.y * factor};
}

inline num2<double> operator*(const num2<double>& a, const num2<double>& b) {
    return {a.x * b.x, a.y * b.y};
}
