#include "core/util/QyRandom.h"

#include <pcg_random.hpp>

namespace {

// Seed and stream widen as signed numbers, so negative values keep their sequences.
pcg32 sequence(int seed, int stream) {
    return pcg32(static_cast<uint64_t>(int64_t{seed}), static_cast<uint64_t>(int64_t{stream}));
}

pcg32 sequenceAt(int index, int seed, int stream) {
    pcg32 generator = sequence(seed, stream);
    generator.advance(static_cast<uint64_t>(int64_t{index}));
    return generator;
}

// lo is the smaller bound, unless one is NaN: then the bounds stay in the order given.
double mapped(double a, double b, double unit) {
    const bool swap = b < a;
    const double lo = swap ? b : a;
    const double hi = swap ? a : b;
    return (hi - lo) * unit + lo;
}

double unit(uint32_t output) {
    return output / 4294967295.0;
}

} // namespace

double QyRandom::random(double a, double b, int seed, int stream) {
    pcg32 generator = sequence(seed, stream);
    return mapped(a, b, unit(generator()));
}

double QyRandom::random(double a, double b, int index, int seed, int stream) {
    pcg32 generator = sequenceAt(index, seed, stream);
    return mapped(a, b, unit(generator()));
}

double QyRandom::uniform(double a, double b, int index, int seed, int stream) {
    pcg32 generator = sequenceAt(index, seed, stream);
    const double low = generator();
    const double high = generator();
    return mapped(a, b, (high * 4294967296.0 + low) * 0x1p-64);
}

void QyRandom::fill(std::vector<double>& values, double a, double b, int seed, int stream) {
    pcg32 generator = sequence(seed, stream);
    for (double& value : values)
        value = mapped(a, b, unit(generator()));
}

uint32_t QyRandom::hashSeed(const int& value) {
    const auto bits = static_cast<uint32_t>(value);
    uint32_t hash = 2166136261u;
    for (int shift = 0; shift < 32; shift += 8) {
        hash *= 16777619u;
        hash ^= (bits >> shift) & 0xFFu;
    }
    return hash;
}
