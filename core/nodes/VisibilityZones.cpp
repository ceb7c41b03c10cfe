#include "core/nodes/VisibilityZones.h"

#include "core/graph/NodeBase.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/VisibilityCurve.h"

#include <algorithm>

namespace orrery {

VisibilityCurve* getVisAnimationNode(NodeBase* node) {
    return node ? dynamic_cast<VisibilityCurve*>(getAttrConnectionNode(node, "on")) : nullptr;
}

void getZonesFromVisNode(VisibilityCurve* curve, std::vector<VisibilityZone>& zones) {
    zones.clear();
    const auto pairs = curve->pairedKeyframes();
    zones.reserve(pairs.size());
    for (const auto& [start, end] : pairs)
        zones.emplace_back(start->getAttr("frame").as<int>(), end->getAttr("frame").as<int>());
}

void sortZones(std::vector<VisibilityZone>& zones) {
    if (zones.empty())
        return;
    std::vector<VisibilityZone> sorted = zones;
    std::sort(sorted.begin(), sorted.end(),
              [](const VisibilityZone& a, const VisibilityZone& b) { return a.first < b.first; });
    std::vector<VisibilityZone> merged;
    VisibilityZone current = sorted.front();
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].first < current.second) {
            current.second = std::max(current.second, sorted[i].second);
        } else {
            merged.push_back(current);
            current = sorted[i];
        }
    }
    merged.push_back(current);
    zones = std::move(merged);
}

} // namespace orrery
