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

int densityPoints(const NodeBase& node, int divisions) {
    return 100 * clampCount(node, "divisions", divisions, 0, kMaxContourPoints / 100 - 1) + 100;
}

int saturatedInt(int64_t value) {
    return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace orrery
