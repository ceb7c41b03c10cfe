#pragma once

#include "core/graph/NodeQueries.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace orrery {

// Orders nodes by their display names, compared byte by byte as unsigned values, a name that starts
// another first; nodes with equal names end in no defined order.
template <typename T> void sortByNiceName(std::vector<T*>& nodes) {
    std::vector<std::pair<std::string, T*>> named;
    named.reserve(nodes.size());
    for (T* node : nodes)
        named.emplace_back(getNiceName(node), node);
    // std::string compares its characters as unsigned bytes.
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < named.size(); ++i)
        nodes[i] = named[i].second;
}

} // namespace orrery
