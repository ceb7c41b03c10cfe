#include "core/nodes/distributions/PointIndexing.h"

#include "core/graph/InputManager.h"

#include <algorithm>

namespace distributions {

PointIndexing::PointIndexing(const InputManager& manager, bool useIndex) {
    if (useIndex)
        offset_ =
            manager.contextValue<context::Index>(0) * std::max(1, manager.contextValue<context::Count>(1));
}

} // namespace distributions
