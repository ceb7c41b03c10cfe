#include "core/nodes/shapes/CountLimits.h"

#include "core/graph/NodeBase.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <unordered_set>

namespace orrery {

int clampCount(const NodeBase& node, const char* attribute, int64_t count, int low, int high) {
    if (count >= low && count <= high)
        return int(count);
    const int clamped = count < low ? low : high;
    static std::mutex mutex;
    static std::unordered_set<const NodeBase*> warned;
    bool first = false;
    {
        const std::lock_guard lock(mutex);
        first = warned.insert(&node).second;
    }
    if (first)
        spdlog::warn("{}: {} {} is out of range, using {}.", node.getId(), attribute, count, clamped);
    return clamped;
}

int64_t saturatedProduct(int64_t a, int64_t b) {
    int64_t result = 0;
    if (!__builtin_mul_overflow(a, b, &result))
        return result;
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

} // namespace orrery
