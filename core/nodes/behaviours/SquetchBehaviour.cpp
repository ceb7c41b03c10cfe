#include "core/nodes/behaviours/SquetchBehaviour.h"

#include "core/geometry/PolyMesh.h"
#include "core/graph/CompoundGraphSampler.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/MeshWalk.h"
#include "core/nodes/behaviours/Pulled.h"

#include <optional>

namespace {

struct Ids {
    int pin = orrery::attrIdOf("squetch", "pin");
    int bulge = orrery::attrIdOf("squetch", "bulge");
    int graph = orrery::attrIdOf("squetch", "graph");
    int strength = orrery::attrIdOf("squetch", "strength");
    int amount = orrery::attrIdOf("squetch", "amount");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

struct squetchBehaviour::Settings {
    short pin = 0;
    double bulge = 0;
    double scale = 1;
    std::optional<orrery::CompoundGraphSampler> graph;
};

void squetchBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &squetchBehaviour::calcOut);
}

void squetchBehaviour::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!isEnabled() || !mesh)
        return;
    Settings settings;
    settings.pin = pulled<short>(manager, ids().pin);
    const double bulge = pulled<double>(manager, ids().bulge);
    settings.graph.emplace(getActiveAttribute(ids().graph), manager);
    const double k = pulled<double>(manager, ids().strength) * 0.0001;
    const double amount = pulled<double>(manager, ids().amount) * k;
    settings.bulge = bulge * k;
    // A squash approaches zero height but never reaches it.
    settings.scale = amount >= 0 ? 1 + amount : 1 / (1 - amount);
    squetchMesh(*mesh, settings);
}

void squetchBehaviour::squetchMesh(PolyMesh& mesh, const Settings& settings) const {
    orrery::forEachGeometryChildrenFirst(mesh, [&settings](PolyMesh& each) {
        orrery::Path& geometry = *each.geometry();
        const orrery::Rect box = geometry.boundingRect();
        const num2<double> centre = box.position + box.size * 0.5;
        // Pins other than the top (4) and bottom (1) edges scale about the centre line.
        const double origin = settings.pin == 4   ? box.position.y
                              : settings.pin == 1 ? box.position.y + box.size.y
                                                  : centre.y;
        const orrery::RepeatedLoops loops(geometry);
        for (int i = 0; i < geometry.pointCount(); ++i) {
            const num2<double> p = geometry.pointAt(i);
            // Without height there is no place along it to shape the bulge by.
            const double v = box.size.y == 0
                                 ? 0.0
                                 : settings.graph->getValueAtPosition((p.y - box.position.y) / box.size.y);
            geometry.setPoint(i, {centre.x + (p.x - centre.x) * (1 + v * settings.bulge),
                                  origin + (p.y - origin) * settings.scale});
        }
        loops.reclose(geometry);
    });
}
