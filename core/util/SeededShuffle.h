#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace orrery {

// The PCG32 generator (XSH RR, 64-bit state) started from an int seed. The shuffle of distributions,
// the item order of layouts and the array shuffle share it, so one seed gives one order everywhere and
// in every stored scene.
class Pcg32 {
public:
    explicit Pcg32(int seed) : state_((uint64_t(int64_t(seed)) + kIncrement) * kMultiplier + kIncrement) {}

    uint32_t operator()() {
        const uint64_t old = state_;
        state_ = old * kMultiplier + kIncrement;
        const auto x = uint32_t(((old >> 18u) ^ old) >> 27u);
        const auto r = uint32_t(old >> 59u);
        return (x >> r) | (x << ((32u - r) & 31u));
    }

private:
    static constexpr uint64_t kMultiplier = 0x5851F42D4C957F2DULL;
    static constexpr uint64_t kIncrement = 0x14057B7EF767814FULL;
    uint64_t state_;
};

// A uniform draw from 0 .. m - 1 by rejection, taking as many 32-bit outputs as m needs.
inline uint64_t drawBelow(Pcg32& engine, uint64_t m) {
    for (;;) {
        uint64_t ret = 0;
        uint64_t mask = 0;
        while (mask < m - 1) {
            ret = (ret << 32u) + engine();
            mask = (mask << 32u) + 0xFFFFFFFFULL;
        }
        if (ret / m < mask / m || mask % m == m - 1)
            return ret % m;
    }
}

// Forward Fisher-Yates over the range with the engine.
template <typename Iterator> void seededShuffle(Iterator first, Iterator last, Pcg32& engine) {
    const auto n = uint64_t(std::distance(first, last));
    for (uint64_t i = 1; i < n; ++i) {
        const uint64_t j = drawBelow(engine, i + 1);
        if (j != i)
            std::iter_swap(first + i, first + j);
    }
}

} // namespace orrery
