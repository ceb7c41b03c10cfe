#include "core/nodes/behaviours/SquashAndStretchBehaviour.h"

#include "core/geometry/PathResampling.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/CompoundGraphSampler.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/MeshWalk.h"
#include "core/nodes/behaviours/Pulled.h"

#include <cmath>
#include <optional>

namespace {

struct Ids {
    int automaticBulge = orrery::attrIdOf("squashAndStretch", "automaticBulge");
    int areaPreservation = orrery::attrIdOf("squashAndStretch", "areaPreservation");
    int subdivideGeometry = orrery::attrIdOf("squashAndStretch", "subdivideGeometry");
    int useLevels = orrery::attrIdOf("squashAndStretch", "useLevels");
    int level = orrery::attrIdOf("squashAndStretch", "level");
    int levelMode = orrery::attrIdOf("squashAndStretch", "levelMode");
    int pin = orrery::attrIdOf("squashAndStretch", "pin");
    int graph = orrery::attrIdOf("squashAndStretch", "graph");
    int amount = orrery::attrIdOf("squashAndStretch", "amount");
    int strength = orrery::attrIdOf("squashAndStretch", "strength");
    int bulge = orrery::attrIdOf("squashAndStretch", "bulge");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

num2<double> pinPoint(short pin, const orrery::Rect& box) {
    switch (pin) {
    case 0:
        return box.position + box.size * 0.5;
    case 1:
        return {box.position.x + box.size.x / 2, box.position.y + box.size.y};
    case 2:
        return {box.position.x + box.size.x / 2, box.position.y};
    default:
        return {0.0, 0.0};
    }
}

// The scale about the pivot, applied before the mesh's current transform.
SkMatrix scaledAbout(num2<double> pivot, float sx, float sy, const SkMatrix& current) {
    SkMatrix matrix = SkMatrix::Translate(float(pivot.x), float(pivot.y));
    matrix.preScale(sx, sy);
    matrix.preTranslate(float(-pivot.x), float(-pivot.y));
    return SkMatrix::Concat(matrix, current);
}

double areaOf(const PolyMesh& mesh) {
    return mesh.getFlattenedPath().fastArea();
}

} // namespace

struct squashAndStretchBehaviour::Settings {
    InputManager* manager = nullptr;
    bool automaticBulge = false;
    bool areaPreservation = false;
    bool subdivideGeometry = false;
    short pin = 0;
    std::optional<orrery::CompoundGraphSampler> graph;
};

void squashAndStretchBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &squashAndStretchBehaviour::calcOut);
}

void squashAndStretchBehaviour::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!isEnabled() || !mesh)
        return;
    Settings settings;
    settings.manager = &manager;
    settings.automaticBulge = pulled<bool>(manager, ids().automaticBulge);
    settings.areaPreservation = pulled<bool>(manager, ids().areaPreservation);
    settings.subdivideGeometry = pulled<bool>(manager, ids().subdivideGeometry);
    const bool useLevels = pulled<bool>(manager, ids().useLevels);
    const int level = pulled<int>(manager, ids().level);
    const short levelMode = pulled<short>(manager, ids().levelMode);
    settings.pin = pulled<short>(manager, ids().pin);
    settings.graph.emplace(getActiveAttribute(ids().graph), manager);
    const int depth = levelMode != 0 ? levelMode : level;

    int index = 0;
    if (useLevels) {
        const context::Scope<context::Count> count(manager, int(mesh->countAtDepth(depth)));
        orrery::forEachMeshAtDepth(*mesh, depth,
                                   [&](PolyMesh& piece) { stretchMesh(piece, settings, index); });
        return;
    }
    const context::Scope<context::Count> count(manager, orrery::countMeshes(*mesh));
    stretchMesh(*mesh, settings, index);
}

void squashAndStretchBehaviour::stretchMesh(PolyMesh& mesh, const Settings& settings, int& index) {
    using orrery::pulled;
    InputManager& manager = *settings.manager;
    const context::Scope<context::Index> at(manager, index++);
    const double amount =
        pulled<double>(manager, ids().amount) * pulled<double>(manager, ids().strength) * 0.01;
    double bulge = pulled<double>(manager, ids().bulge);

    const orrery::Rect box = mesh.fullBoundingBox();
    const double before = areaOf(mesh);
    mesh.setTransform(scaledAbout(pinPoint(settings.pin, box), 1.0f, float(1.0 + amount), mesh.transform()));
    const orrery::Rect stretched = mesh.fullBoundingBox();
    double after = settings.areaPreservation ? 0.0 : areaOf(mesh);
    if (amount < 0) {
        if (settings.automaticBulge)
            bulge *= std::abs(amount);
        bulgeMesh(mesh, settings, stretched, bulge);
    } else if (!settings.automaticBulge) {
        bulgeMesh(mesh, settings, stretched, bulge);
    }
    if (settings.areaPreservation)
        after = areaOf(mesh);
    if (before == 0 || after == 0)
        return;
    mesh.setTransform(
        scaledAbout(pinPoint(settings.pin, stretched), float(before / after), 1.0f, mesh.transform()));
}

void squashAndStretchBehaviour::bulgeMesh(PolyMesh& mesh, const Settings& settings,
                                          const orrery::Rect& bounds, double bulge) const {
    const double x = bounds.position.x;
    const double y = bounds.position.y;
    const double width = bounds.size.x;
    const double height = bounds.size.y;
    const double centre = x + width / 2;
    orrery::forEachMeshChildrenFirst(mesh, [&](PolyMesh& each) {
        orrery::Path& geometry = *each.geometry();
        if (settings.subdivideGeometry)
            geometry = orrery::dividePath(geometry, 5.0);
        // Without width or height there is no side to push out, nor a place along the height.
        if (width == 0 || height == 0)
            return;
        for (int i = 0; i < geometry.pointCount(); ++i) {
            num2<double> p = geometry.pointAt(i);
            const double v = settings.graph->getValueAtPosition((p.y - y) / height);
            if (p.x > centre)
                p.x += v * bulge * (p.x - centre) / (x + width - centre);
            else
                p.x -= v * bulge * (1 - (p.x - x) / (centre - x));
            geometry.setPoint(i, p);
        }
    });
}
