#include "core/nodes/behaviours/MotionStretchBehaviour.h"

#include "core/geometry/PathNormals.h"
#include "core/geometry/PolyMesh.h"
#include "core/geometry/VectorMath.h"
#include "core/graph/Attribute.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/ContextPosition.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/values/VarHandler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Ids {
    int strength = orrery::attrIdOf("motionStretch", "strength");
    int deformers = orrery::attrIdOf("motionStretch", "deformers");
    int behaviourOut = orrery::attrIdOf("behaviour", "out");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

constexpr size_t historyLength = 4;

double lengthOf(num2<double> v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

num2<double> unitOf(num2<double> v) {
    const double squared = v.x * v.x + v.y * v.y;
    return squared < 1e-16 ? v : v * (1.0 / std::sqrt(squared));
}

} // namespace

motionStretchBehaviour::~motionStretchBehaviour() = default;

void motionStretchBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &motionStretchBehaviour::stretch);
}

void motionStretchBehaviour::stretch(Var& out, InputManager& manager) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!isEnabled() || !mesh)
        return;
    const double strength = orrery::pulled<double>(manager, ids().strength) * 0.01;
    const num2<double> position = evaluationPosition(manager).value_or(num2<double>{0.0, 0.0});
    orrery::Path& path = *mesh->geometry();

    Var deformed = out.handler()->clone(out);
    bool hasDeformers = false;
    if (const Attribute* list = manager.internal(ids().deformers)) {
        for (Attribute* entry : list->getChildren()) {
            if (!entry->inputAttr())
                continue;
            manager.pullAttr(manager.external(entry, ids().behaviourOut), deformed);
            hasDeformers = true;
        }
    }
    const orrery::Path& shaped = *deformed.as_ptr<PolyMesh>()->geometry();
    if (path.pointCount() == 0)
        return;

    const std::vector<num2<double>> normals = orrery::getNormals(path);
    MotionStretchFrame current{out.handler()->clone(out), position};
    const PolyMesh* newest = historyFilled ? history.front().mesh.as_ptr<PolyMesh>() : nullptr;
    if (!newest || newest->geometry()->pointCount() != path.pointCount()) {
        history.assign(historyLength, current);
        historyFilled = true;
        return;
    }
    const num2<double> h0 = history[0].position;
    const num2<double> h1 = history[1].position;
    const num2<double> h2 = history[2].position;
    const num2<double> travel = unitOf(((h1 - h2) + (h0 - h1)) * 0.5);
    for (int i = 0; i < path.pointCount(); ++i) {
        const num2<double> p = path.pointAt(i);
        const num2<double> moved = (p + position) - (newest->geometry()->pointAt(i) + h0);
        const double speed = lengthOf(moved);
        const double facing =
            size_t(i) < normals.size() ? orrery::dot(normals[size_t(i)], unitOf(moved)) : 0.0;
        if (!(facing < 0))
            continue;
        num2<double> pull = travel * (speed * strength * std::abs(facing));
        if (hasDeformers && i < shaped.pointCount())
            pull = pull + (shaped.pointAt(i) - p) * (facing * std::min(lengthOf(pull), 1.0));
        path.setPoint(i, p - pull);
    }
    history.pop_back();
    history.push_front(current);
}

void smootherBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &smootherBehaviour::smooth);
}

void smootherBehaviour::smooth(Var&, InputManager&) {}
