#include "core/nodes/behaviours/StaggerBehaviour.h"

#include "core/graph/Attribute.h"
#include "core/graph/CompoundGraphSampler.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/Pulled.h"

#include <utility>
#include <vector>

namespace {

struct Ids {
    int minimum = orrery::attrIdOf("stagger", "minimum");
    int maximum = orrery::attrIdOf("stagger", "maximum");
    int strength = orrery::attrIdOf("stagger", "strength");
    int offset = orrery::attrIdOf("stagger", "offset");
    int graph = orrery::attrIdOf("stagger", "graph");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

void staggerBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &staggerBehaviour::spread);
    getActiveAttribute("out")->context().addContextRequests(
        {context::contextId<context::Index>(), context::contextId<context::Count>()});
}

void staggerBehaviour::spread(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    double minimum = pulled<double>(manager, ids().minimum);
    double maximum = pulled<double>(manager, ids().maximum);
    const double strength = pulled<double>(manager, ids().strength);
    const double offset = pulled<double>(manager, ids().offset);
    const orrery::CompoundGraphSampler graph(getActiveAttribute(ids().graph), manager);
    if (minimum > maximum)
        std::swap(minimum, maximum);
    const int index = manager.contextValue<context::Index>(0);
    int count = manager.contextValue<context::Count>(0);
    std::vector<double>* list = orrery::heldValue<std::vector<double>>(out);
    if (!manager._getContext(context::contextId<context::Count>(), 0)) {
        if (!list) {
            out.setFromDouble(maximum);
            return;
        }
        count = int(list->size());
    }
    const double s = strength * 0.01 * getFirstFalloff(out, manager);
    const int m = count > 1 ? int(list ? listLength.clamp(count, *this) : count) : 2;
    const double step = 1.0 / (m - 1);
    const auto value = [&](double x) {
        return (graph.getValueAtPosition(x) * (maximum - minimum) + minimum) * s + offset;
    };
    if (!list) {
        out.setFromDouble(value(index * step));
        return;
    }
    std::vector<double> values(static_cast<size_t>(m));
    for (int k = 0; k < m; ++k)
        values[size_t(k)] = value(k * step);
    out.set_value(std::move(values));
}
