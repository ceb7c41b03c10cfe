#pragma once

#include <cstddef>
#include <vector>

namespace orrery {

// The order in which a layout visits n items: 0 .. n - 1, shuffled by seed when asked, then reversed
// when asked. One seed and count give one order on every evaluation.
std::vector<size_t> layoutItemOrder(size_t n, bool shuffle, bool reverse, int seed);

} // namespace orrery
