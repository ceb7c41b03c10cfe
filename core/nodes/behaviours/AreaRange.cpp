#include "core/nodes/behaviours/AreaRange.h"

#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/nodes/data/RemapData.h"
#include "core/values/Num.h"

#include <cmath>

namespace {

struct Ids {
    int area = orrery::attrIdOf("areaRange", "area");
    int maxArea = orrery::attrIdOf("areaRange", "maxArea");
    int dimensions = orrery::attrIdOf("areaRange", "dimensions");
    int constrainOutput = orrery::attrIdOf("areaRange", "constrainOutput");
    int baseMaxArea = orrery::attrIdOf("areaRangeBase", "maxArea");
    int baseDimensions = orrery::attrIdOf("areaRangeBase", "dimensions");
    int baseConstrainOutput = orrery::attrIdOf("areaRangeBase", "constrainOutput");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

namespace orrery {

num2<double> areaRangeSize(double area, double maxArea, num2<double> dimensions, bool constrain) {
    if (area < 0)
        area = 0;
    if (maxArea < 1e-7)
        maxArea = 1e-7;
    double f = std::sqrt(area) / std::sqrt(maxArea);
    if (constrain && f > 1)
        f = 1;
    return {dimensions.x * f, dimensions.y * f};
}

} // namespace orrery

void areaRangeUtil::setup() {
    setNodeOutput("out", &areaRangeUtil::calcOut);
}

void areaRangeUtil::calcOut(Var& out, InputManager& in) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const double area = pulled<double>(in, ids().area);
    const double maxArea = pulled<double>(in, ids().maxArea);
    const auto dimensions = pulled<num2<double>>(in, ids().dimensions);
    const bool constrain = pulled<bool>(in, ids().constrainOutput);
    out.set_value(orrery::areaRangeSize(area, maxArea, dimensions, constrain));
}

void areaRangeUtilBase::setup() {
    setNodeOutput("out", &areaRangeUtilBase::calcOut);
}

void areaRangeUtilBase::calcOut(Var& out, InputManager& in) {
    using orrery::pulled;
    if (out.type() != typeid(RemapData))
        return;
    RemapData remap = out.as<RemapData>();
    const double maxArea = pulled<double>(in, ids().baseMaxArea);
    const auto dimensions = pulled<num2<double>>(in, ids().baseDimensions);
    const bool constrain = pulled<bool>(in, ids().baseConstrainOutput);
    remap.setValue2(orrery::areaRangeSize(remap.getValue(), maxArea, dimensions, constrain));
    out.set_value(std::move(remap));
}
