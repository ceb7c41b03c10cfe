#include "core/nodes/layouts/LayoutItemOrder.h"

#include "core/util/SeededShuffle.h"

#include <algorithm>
#include <numeric>

namespace orrery {

std::vector<size_t> layoutItemOrder(size_t n, bool shuffle, bool reverse, int seed) {
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    if (shuffle)
        seededShuffle(order, seed);
    if (reverse)
        std::reverse(order.begin(), order.end());
    return order;
}

} // namespace orrery
