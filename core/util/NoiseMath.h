#pragma once

#include <cstdint>

// Lattice arithmetic shared by the noise kernels. Lattice coordinates and hashes
// are 32-bit and wrap around, as stored scenes expect.
namespace orrery::noise {

inline int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Truncation toward zero; values beyond the 32-bit range (and NaN) give INT32_MIN,
// what the processor's own conversion gives, without undefined behaviour.
inline int32_t truncToInt(double v) {
    if (v > -2147483649.0 && v < 2147483648.0)
        return static_cast<int32_t>(v);
    return INT32_MIN;
}

// An exact negative integer maps one lower (-1.0 gives -2); neighbouring cells agree
// on their shared face, so the noise stays continuous there.
inline int32_t floorToInt(double v) {
    const int32_t i = truncToInt(v);
    return v < 0 ? wrapAdd(i, -1) : i;
}

// The lattice lines either side of a coordinate and its distance from the lower one.
struct LatticeAxis {
    int32_t low;
    int32_t high;
    double offset;
};

inline LatticeAxis latticeAxis(double v) {
    const int32_t low = floorToInt(v);
    return {low, wrapAdd(low, 1), v - low};
}

// Halves move away from zero.
inline int32_t roundToInt(double v) {
    return v >= 0 ? truncToInt(v + 0.5) : truncToInt(v - 0.5);
}

inline double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

inline double cubicLerp(double a, double b, double c, double d, double t) {
    const double p = (d - c) - (a - b);
    return t * t * t * p + t * t * ((a - b) - p) + t * (c - a) + b;
}

inline double hashToUnit(uint32_t n) {
    n = n * n * n * 60493u;
    return static_cast<int32_t>(n) * 4.656612873077393e-10;
}

inline double coordHash2(int32_t seed, int32_t x, int32_t y) {
    return hashToUnit(static_cast<uint32_t>(seed) ^ (static_cast<uint32_t>(x) * 1619u) ^
                      (static_cast<uint32_t>(y) * 31337u));
}

inline double coordHash3(int32_t seed, int32_t x, int32_t y, int32_t z) {
    return hashToUnit(static_cast<uint32_t>(seed) ^ (static_cast<uint32_t>(x) * 1619u) ^
                      (static_cast<uint32_t>(y) * 31337u) ^ (static_cast<uint32_t>(z) * 6971u));
}

} // namespace orrery::noise
