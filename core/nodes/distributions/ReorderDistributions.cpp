#include "core/nodes/distributions/ReorderDistributions.h"

#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/TransformNode.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/distributions/DistributionOutput.h"
#include "core/util/SeededShuffle.h"
#include "core/values/NodeId.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace distributions {

PointData* pullInputPoints(const ElementNode& node, Var& out, InputManager& manager, int inputId) {
    PointData* points = pointsOf(out);
    if (!node.isEnabled() || !points || !preparePoints(*points, 0))
        return nullptr;
    pullDistribution(manager, manager.internal(inputId), *points);
    return points;
}

} // namespace distributions

namespace {

struct SortIds {
    explicit SortIds(const NodeDefinition* definition)
        : input(getAttrId(definition, "input")), mode(getAttrId(definition, "mode")),
          reverse(getAttrId(definition, "reverse")), target(getAttrId(definition, "target")),
          offset(getAttrId(definition, "offset")) {}

    int input, mode, reverse, target, offset;
};

struct ShuffleIds {
    explicit ShuffleIds(const NodeDefinition* definition)
        : input(getAttrId(definition, "input")), shuffle(getAttrId(definition, "shuffle")),
          seed(getAttrId(definition, "seed")), reverse(getAttrId(definition, "reverse")) {}

    int input, shuffle, seed, reverse;
};

num2<double> targetPoint(InputManager& manager, Attribute* target) {
    const NodeBase* node = manager.value<NodeId>(target).node;
    if (!node)
        return {0.0, 0.0};
    const SkMatrix transform = TransformNode::getGlobalTransform(node, manager);
    return {double(transform.getTranslateX()), double(transform.getTranslateY())};
}

template <typename T> void appendIfPresent(const std::vector<T>& from, size_t index, std::vector<T>& to) {
    if (index < from.size())
        to.push_back(from[index]);
}

} // namespace

void SortDistribution::setup() {
    setNodeOutput("out", &SortDistribution::calcOut);
}

void SortDistribution::calcOut(Var& out, InputManager& manager) {
    static const SortIds ids(definition());
    PointData* points = distributions::pullInputPoints(*this, out, manager, ids.input);
    if (!points)
        return;
    const short mode = manager.value<short>(manager.internal(ids.mode));
    const bool reverse = manager.value<bool>(manager.internal(ids.reverse));
    const size_t n = points->positions.size();
    if (n == 0)
        return;
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<double> keys(n);
    if (mode > 1) {
        const num2<double> target = targetPoint(manager, manager.internal(ids.target));
        num2<double> reference = target;
        if (mode == 2) {
            num2<double> sum{0.0, 0.0};
            for (const num2<double>& p : points->positions)
                sum = {sum.x + p.x, sum.y + p.y};
            reference = {sum.x / double(n), sum.y / double(n)};
        }
        for (size_t i = 0; i < n; ++i) {
            const double dx = points->positions[i].x - reference.x;
            const double dy = points->positions[i].y - reference.y;
            keys[i] = dx * dx + dy * dy;
        }
    } else {
        const num2<double> direction = mode == 0 ? num2<double>{1.0, 0.0} : num2<double>{0.0, -1.0};
        for (size_t i = 0; i < n; ++i)
            keys[i] = points->positions[i].x * direction.x + points->positions[i].y * direction.y;
    }
    std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    if (reverse)
        std::reverse(order.begin(), order.end());
    const int offset = manager.value<int>(manager.internal(ids.offset));
    const auto count = int64_t(n);
    for (size_t& v : order)
        v = size_t(((int64_t(v) + offset) % count + count) % count);

    const PointData source = *points;
    points->positions.clear();
    points->rotationLines.clear();
    points->timeOffsets.clear();
    points->sizes.clear();
    for (size_t v : order) {
        points->positions.push_back(source.positions[v]);
        appendIfPresent(source.rotationLines, v, points->rotationLines);
        appendIfPresent(source.sizes, v, points->sizes);
        // Time offsets travel with their points, so particles placed in a new order keep their timing.
        appendIfPresent(source.timeOffsets, v, points->timeOffsets);
    }
}

void shuffleDistribution::setup() {
    setNodeOutput("out", &shuffleDistribution::calcOut);
}

void shuffleDistribution::calcOut(Var& out, InputManager& manager) {
    static const ShuffleIds ids(definition());
    PointData* points = distributions::pullInputPoints(*this, out, manager, ids.input);
    if (!points)
        return;
    const bool reverse = manager.value<bool>(manager.internal(ids.reverse));
    const bool shuffle = manager.value<bool>(manager.internal(ids.shuffle));
    const int seed = manager.value<int>(manager.internal(ids.seed));
    if (shuffle) {
        orrery::seededShuffle(points->positions, seed);
        orrery::seededShuffle(points->rotationLines, seed);
        orrery::seededShuffle(points->sizes, seed);
    }
    if (reverse) {
        std::reverse(points->positions.begin(), points->positions.end());
        std::reverse(points->rotationLines.begin(), points->rotationLines.end());
        std::reverse(points->sizes.begin(), points->sizes.end());
    }
}
