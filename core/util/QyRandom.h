#pragma once

#include <cstdint>
#include <vector>

// Reproducible random numbers addressed by seed, stream and element index: the same arguments give
// the same number in every run and on every machine, and any element of a sequence is reached
// directly. Sequence (seed, stream) is PCG32's; it keeps no state of its own.
class QyRandom {
public:
    QyRandom() = default;

    // Output 0 of the sequence, mapped into the range between a and b (either order).
    static double random(double a, double b, int seed, int stream);
    // Output `index` of the sequence; a negative index reaches the outputs before output 0.
    static double random(double a, double b, int index, int seed, int stream);
    // Outputs index and index + 1 combined into one finer value, mapped into the range.
    static double uniform(double a, double b, int index, int seed, int stream);
    // Element k of `values` becomes random(a, b, k, seed, stream); the size stays.
    static void fill(std::vector<double>& values, double a, double b, int seed, int stream);
    // 32-bit FNV-1 over the value's four little-endian bytes: a seed of its own for each use.
    static uint32_t hashSeed(const int& value);
};
