#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace orrery {

// Uniform draws from a PCG32 stream seeded with a user's number. The bounded draw is our own rather than
// a standard distribution's, so that the same seed gives the same order with every standard library.
class SeededDraw {
public:
    explicit SeededDraw(std::int64_t seed);
    ~SeededDraw();
    SeededDraw(const SeededDraw&) = delete;
    SeededDraw& operator=(const SeededDraw&) = delete;

    // A number from 0 to limit, each equally likely.
    std::uint64_t upTo(std::uint64_t limit);

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};

// Shuffles in place: each position from the second on swaps with one drawn from the positions up to it.
template <typename T> void seededShuffle(std::vector<T>& items, std::int64_t seed) {
    SeededDraw draw(seed);
    for (size_t i = 1; i < items.size(); ++i) {
        const auto j = static_cast<size_t>(draw.upTo(i));
        if (j != i)
            std::swap(items[i], items[j]);
    }
}

} // namespace orrery
