#include "core/nodes/behaviours/CountLimit.h"

#include "core/graph/NodeBase.h"

#include <spdlog/spdlog.h>

namespace orrery {

int64_t CountLimit::clamp(int64_t count, const NodeBase& owner) {
    if (count <= limit_)
        return count;
    if (!warned_) {
        warned_ = true;
        spdlog::warn("{}: {} limited to {} (asked for {}).", owner.getId(), what_, limit_, count);
    }
    return limit_;
}

} // namespace orrery
