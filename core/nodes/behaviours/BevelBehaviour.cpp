#include "core/nodes/behaviours/BevelBehaviour.h"

#include "core/geometry/PathBevel.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/MeshWalk.h"
#include "core/nodes/behaviours/Pulled.h"

#include <optional>

namespace {

struct Ids {
    int radius = orrery::attrIdOf("bevel", "radius");
    int strength = orrery::attrIdOf("behaviour", "strength");
    int mode = orrery::attrIdOf("bevel", "mode");
    int curveToEndPoints = orrery::attrIdOf("bevel", "curveToEndPoints");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

// One bevel of a mesh tree: the scaled radius, and for a driven radius the running query count.
struct bevelBehaviour::Pass {
    InputManager* manager = nullptr;
    orrery::BevelMode mode = orrery::BevelMode::Round;
    bool curveToEndPoints = false;
    double radius = 0;
    bool driven = false;
    int queries = 0;
};

void bevelBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &bevelBehaviour::calcOut);
}

void bevelBehaviour::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!isEnabled() || !mesh)
        return;
    const double radius = pulled<double>(manager, ids().radius);
    const double strength = pulled<double>(manager, ids().strength) * 0.01;
    Pass pass;
    pass.manager = &manager;
    pass.mode = pulled<int>(manager, ids().mode) == 0 ? orrery::BevelMode::Round : orrery::BevelMode::Chamfer;
    pass.curveToEndPoints = pulled<bool>(manager, ids().curveToEndPoints);
    pass.radius = radius * strength;
    const Attribute* radiusAttribute = getActiveAttribute(ids().radius);
    pass.driven = radiusAttribute && radiusAttribute->inputAttr();
    std::optional<context::Scope<context::Count>> count;
    if (pass.driven) {
        const int meshes = orrery::countMeshes(*mesh);
        if (meshes > 0)
            count.emplace(manager, meshes);
    }
    bevelMesh(*mesh, pass);
}

void bevelBehaviour::bevelMesh(PolyMesh& mesh, Pass& pass) {
    for (PolyMesh& child : mesh.submeshes)
        bevelMesh(child, pass);
    getFalloffsForPolyMesh(mesh, *pass.manager);
    const std::function<double(int)> radius = [this, &pass](int index) { return radiusAt(index, pass); };
    mesh.setGeometry(orrery::bevelPath(*mesh.geometry(), pass.mode, radius, pass.curveToEndPoints));
}

double bevelBehaviour::radiusAt(int index, Pass& pass) {
    double r = pass.radius;
    if (pass.driven) {
        const context::Scope<context::Index> at(*pass.manager, pass.queries++);
        r = orrery::pulled<double>(*pass.manager, ids().radius);
    }
    return index >= 0 && size_t(index) < falloffStrengths.size() ? falloffStrengths[size_t(index)] * r : r;
}
