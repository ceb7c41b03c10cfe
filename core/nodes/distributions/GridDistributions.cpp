#include "core/nodes/distributions/GridDistributions.h"

#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/distributions/DistributionOutput.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace distributions {

namespace {

constexpr const char* kUnknownMode = "Mode can be either Fixed Distance  or Fixed Gap";

struct GridIds {
    explicit GridIds(const NodeDefinition* definition)
        : offset(getAttrId(definition, "offset")), count(getAttrId(definition, "count")),
          direction(getAttrId(definition, "direction")), size(getAttrId(definition, "size")),
          distributionMode(getAttrId(definition, "distributionMode")) {}

    int offset, count, direction, size, distributionMode;
};

struct LineIds {
    explicit LineIds(const NodeDefinition* definition)
        : count(getAttrId(definition, "count")), size(getAttrId(definition, "size")),
          distributionMode(getAttrId(definition, "distributionMode")),
          direction(getAttrId(definition, "direction")) {}

    int count, size, distributionMode, direction;
};

// Where the first of count points sits and how far apart they are: mode 1 puts them size apart, mode 0
// spreads them over size. False for any other mode.
bool spacing(short mode, int count, double size, double& start, double& step) {
    if (mode == 1) {
        start = -(count - 1.0) * size * 0.5;
        step = size;
        return true;
    }
    if (mode != 0)
        return false;
    start = count >= 2 ? -size * 0.5 : 0.0;
    step = count >= 2 ? size / (count - 1) : 0.0;
    return true;
}

} // namespace

void grid::setup() {
    setNodeOutput("out", &grid::calcOut);
}

void grid::calcOut(Var& out, InputManager& manager) {
    PointData* points = pointsOf(out);
    if (!points)
        return;
    static const GridIds ids(definition());
    auto offset = manager.value<num2<double>>(manager.internal(ids.offset));
    auto count = manager.value<num2<int>>(manager.internal(ids.count));
    short direction = 0;
    manager.pull(manager.internal(ids.direction), direction);
    if (count.x < 0 || count.y < 0)
        return;
    auto size = manager.value<num2<double>>(manager.internal(ids.size));
    if (direction != 0) {
        std::swap(size.x, size.y);
        std::swap(count.x, count.y);
        std::swap(offset.x, offset.y);
    }
    const short mode = manager.value<short>(manager.internal(ids.distributionMode));
    num2<double> start, step;
    if (!spacing(mode, count.x, size.x, start.x, step.x) ||
        !spacing(mode, count.y, size.y, start.y, step.y)) {
        spdlog::debug(kUnknownMode);
        return;
    }
    if (mode == 1)
        offset = {-offset.x, -offset.y};
    if (!preparePoints(*points, uint64_t(count.x) * uint64_t(count.y)))
        return;
    for (int i = 0; i < count.y; ++i) {
        for (int j = 0; j < count.x; ++j) {
            const double x = j * step.x + start.x + (i % 2 == 0 ? offset.x : 0.0);
            const double y = i * step.y + start.y + (j % 2 == 0 ? offset.y : 0.0);
            points->positions.push_back(direction == 0 ? num2<double>{x, y} : num2<double>{y, x});
        }
    }
}

void linear::setup() {
    setNodeOutput("out", &linear::calcOut);
}

void linear::calcOut(Var& out, InputManager& manager) {
    PointData* points = pointsOf(out);
    if (!points)
        return;
    static const LineIds ids(definition());
    const int count = manager.value<int>(manager.internal(ids.count));
    if (count <= 0)
        return;
    const double size = manager.value<double>(manager.internal(ids.size));
    const short mode = manager.value<short>(manager.internal(ids.distributionMode));
    const short direction = manager.value<short>(manager.internal(ids.direction));
    double start = 0.0;
    double step = 0.0;
    if (!spacing(mode, count, size, start, step)) {
        spdlog::debug(kUnknownMode);
        return;
    }
    if (!preparePoints(*points, uint64_t(count)))
        return;
    for (int k = 0; k < count; ++k) {
        const double v = start + k * step;
        points->positions.push_back(direction == 0 ? num2<double>{v, 0.0} : num2<double>{0.0, v});
    }
}

void point::setup() {
    setNodeOutput("out", &point::calcOut);
}

void point::calcOut(Var& out, InputManager& manager) {
    PointData* points = pointsOf(out);
    if (!points)
        return;
    static const int countId = getAttrId(definition(), "count");
    const int count = manager.value<int>(manager.internal(countId));
    if (count <= 0 || !preparePoints(*points, uint64_t(count)))
        return;
    points->positions.assign(size_t(count), {0.0, 0.0});
}

} // namespace distributions
