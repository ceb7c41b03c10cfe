#include "core/util/SeededShuffle.h"

#include <pcg_random.hpp>

namespace orrery {

struct SeededDraw::Engine {
    pcg32 generator;
};

SeededDraw::SeededDraw(std::int64_t seed)
    : engine_(std::make_unique<Engine>(Engine{pcg32(static_cast<std::uint64_t>(seed))})) {}

SeededDraw::~SeededDraw() = default;

std::uint64_t SeededDraw::upTo(std::uint64_t limit) {
    const std::uint64_t range = limit + 1;
    for (;;) {
        std::uint64_t value = 0;
        std::uint64_t mask = 0;
        do {
            value = (value << 32) | engine_->generator();
            mask = (mask << 32) | 0xFFFFFFFFu;
        } while (mask < limit);
        // Values in the last, partial bucket are drawn again unless that bucket is whole.
        if (value / range < mask / range || mask % range == limit)
            return value % range;
    }
}

} // namespace orrery
