#include "core/nodes/behaviours/FrameBehaviour.h"

#include "core/graph/CompoundGraphSampler.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/behaviours/Pulled.h"

#include <algorithm>
#include <cmath>

namespace {

struct Ids {
    int value = orrery::attrIdOf("frame", "value");
    int offset = orrery::attrIdOf("frame", "offset");
    int startFrame = orrery::attrIdOf("frame", "startFrame");
    int time = orrery::attrIdOf("frame", "time");
    int strength = orrery::attrIdOf("frame", "strength");
    int fps = orrery::attrIdOf("frame", "fps");
    int cycleLength = orrery::attrIdOf("frame", "cycleLength");
    int mode = orrery::attrIdOf("frame", "mode");
    int graph = orrery::attrIdOf("frame", "graph");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

void frameBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &frameBehaviour::calcOut);
}

void frameBehaviour::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const double value = pulled<double>(manager, ids().value);
    const double offset = pulled<double>(manager, ids().offset);
    const int startFrame = pulled<int>(manager, ids().startFrame);
    const int time = pulled<int>(manager, ids().time);
    const double strength = pulled<double>(manager, ids().strength) * 0.01;
    const double fps = pulled<double>(manager, ids().fps);
    const double cycleLength = std::max(pulled<double>(manager, ids().cycleLength), 0.001);
    const int mode = pulled<int>(manager, ids().mode);
    const orrery::CompoundGraphSampler graph(getActiveAttribute(ids().graph), manager);
    if (time < startFrame) {
        out.setFromDouble(offset * strength);
        return;
    }
    const double elapsed = double(time) - double(startFrame);
    if (mode == 0) {
        out.setFromDouble(elapsed * strength * value + offset);
        return;
    }
    const double cycle = fps * cycleLength;
    // Without frames per second there are no cycles to count.
    if (cycle == 0 || std::isnan(cycle))
        return;
    out.setFromDouble(
        (graph.getValueAtPosition(std::fmod(elapsed, cycle) / cycle) + std::floor(elapsed / cycle)) *
            strength * value +
        offset);
}
