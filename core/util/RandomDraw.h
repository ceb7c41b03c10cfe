#pragma once

#include <cstdint>
#include <random>

namespace orrery {

// Uniform draw from 0 to n inclusive by rejection. The exact rule fixes the
// sequences that seeded noise tables and seeded shuffles produce.
inline uint32_t drawInclusive(std::mt19937& twister, uint32_t n) {
    const uint32_t m = n + 1;
    constexpr uint32_t kMax = 0xffffffffu;
    for (;;) {
        const uint32_t r = twister();
        if (r / m < kMax / m || kMax % m == m - 1)
            return r % m;
    }
}

} // namespace orrery
