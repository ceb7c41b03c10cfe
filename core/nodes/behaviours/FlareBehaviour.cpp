#include "core/nodes/behaviours/FlareBehaviour.h"

#include "core/geometry/PolyMesh.h"
#include "core/graph/CompoundGraphSampler.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/MeshWalk.h"
#include "core/nodes/behaviours/Pulled.h"

#include <optional>

namespace {

struct Ids {
    int direction = orrery::attrIdOf("flare", "direction");
    int endFlare = orrery::attrIdOf("flare", "endFlare");
    int startFlare = orrery::attrIdOf("flare", "startFlare");
    int amount = orrery::attrIdOf("flare", "amount");
    int graph = orrery::attrIdOf("flare", "graph");
    int strength = orrery::attrIdOf("flare", "strength");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

struct flareBehaviour::FlareSettings {
    int direction = 0;
    double endFlare = 1;
    double startFlare = 1;
    double amount = 0;
    double strength = 1;
    std::optional<orrery::CompoundGraphSampler> graph;
};

void flareBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &flareBehaviour::flare);
}

void flareBehaviour::flare(Var& out, InputManager& manager) {
    using orrery::pulled;
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!isEnabled() || !mesh)
        return;
    FlareSettings settings;
    settings.direction = pulled<int>(manager, ids().direction);
    settings.endFlare = pulled<double>(manager, ids().endFlare);
    settings.startFlare = pulled<double>(manager, ids().startFlare);
    settings.amount = pulled<double>(manager, ids().amount);
    settings.graph.emplace(getActiveAttribute(ids().graph), manager);
    settings.strength = pulled<double>(manager, ids().strength) * 0.01;
    // Gathered for stored scenes' sake; the flare itself is not weighted by them.
    getFalloffs(out, manager);
    flareMesh(*mesh, settings);
}

void flareBehaviour::flareMesh(PolyMesh& mesh, const FlareSettings& settings) const {
    if (settings.direction != 0 && settings.direction != 1)
        return;
    const bool alongX = settings.direction == 1;
    orrery::forEachGeometryChildrenFirst(mesh, [&](PolyMesh& each) {
        orrery::Path& geometry = *each.geometry();
        const orrery::Rect bounds = geometry.boundingRect();
        const num2<double> centre = bounds.position + bounds.size * 0.5;
        const double start = alongX ? bounds.position.x : bounds.position.y;
        const double end = start + (alongX ? bounds.size.x : bounds.size.y);
        // A piece without extent along the ramp has no place on it.
        if (end == start)
            return;
        const orrery::RepeatedLoops loops(geometry);
        for (int i = 0; i < geometry.pointCount(); ++i) {
            num2<double> p = geometry.pointAt(i);
            const double o = ((alongX ? p.x : p.y) - start) / (end - start);
            const double factor =
                (1 - o) * settings.endFlare + o * settings.startFlare +
                settings.amount * settings.strength * (settings.graph->getValueAtPosition(o) - 0.5);
            if (alongX)
                p.y = factor * (p.y - centre.y) + centre.y;
            else
                p.x = factor * (p.x - centre.x) + centre.x;
            geometry.setPoint(i, p);
        }
        loops.reclose(geometry);
    });
}
