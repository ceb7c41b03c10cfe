#include "core/nodes/behaviours/SpringDeformer.h"

#include "core/geometry/PolyMesh.h"
#include "core/graph/PersistentData.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/ContextPosition.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/Pulled.h"

#include <cmath>
#include <map>
#include <memory>

namespace {

struct Ids {
    int speedLimit = orrery::attrIdOf("spring", "speedLimit");
    int damping = orrery::attrIdOf("spring", "damping");
    int mass = orrery::attrIdOf("spring", "mass");
    int time = orrery::attrIdOf("spring", "time");
    int strength = orrery::attrIdOf("spring", "strength");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

num2<double> mapped(const SkMatrix& matrix, num2<double> point) {
    const SkPoint result = matrix.mapXY(float(point.x), float(point.y));
    return {result.x(), result.y()};
}

// The key of a submesh: the parent's key with its closing 0 replaced by the submesh's index, then 0.
std::vector<int> childKey(const std::vector<int>& key, int index) {
    std::vector<int> child(key.begin(), key.end() - 1);
    child.push_back(index);
    child.push_back(0);
    return child;
}

bool finite(num2<double> v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

struct springDeformer::Spring {
    num2<double> position;
    num2<double> velocity;
    num2<double> acceleration;
    num2<double> force;
};

struct springDeformer::State {
    bool initialised = false;
    double lastTime = 0;
    std::map<std::vector<int>, Spring> springs;
};

struct springDeformer::Step {
    num2<double> anchor;
    double speedLimit = 0;
    double damping = 0;
    double mass = 1;
    double strength = 1;
};

void springDeformer::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &springDeformer::calcOut);
}

void springDeformer::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!isEnabled() || !mesh)
        return;
    Step step;
    step.speedLimit = pulled<double>(manager, ids().speedLimit);
    step.damping = pulled<double>(manager, ids().damping);
    step.mass = pulled<double>(manager, ids().mass);
    const int time = pulled<int>(manager, ids().time);
    step.strength = pulled<double>(manager, ids().strength) * 0.01;

    std::shared_ptr<void>& slot = manager.persistentData->sharedData;
    if (!slot)
        slot = std::make_shared<State>();
    State& state = *std::static_pointer_cast<State>(slot);
    step.anchor = evaluationPosition(manager).value_or(num2<double>{0.0, 0.0});
    if (time == 0 || state.lastTime > time || !state.initialised) {
        state.lastTime = time;
        state.initialised = true;
        state.springs.clear();
        initialiseSprings(*mesh, {0}, step.anchor, state);
        return;
    }
    stepSprings(*mesh, {0}, step, state);
    state.lastTime = time;
}

void springDeformer::addSpring(State& state, num2<double> anchor, const PolyMesh& mesh,
                               const std::vector<int>& key) const {
    const orrery::Rect box = mesh.geometry()->boundingRect();
    const num2<double> place = anchor + box.position + box.size * 0.5;
    state.springs.try_emplace(key, Spring{mapped(mesh.totalTransform(), place), {}, {}, {}});
}

void springDeformer::initialiseSprings(PolyMesh& mesh, const std::vector<int>& key, num2<double> anchor,
                                       State& state) const {
    for (size_t i = 0; i < mesh.submeshes.size(); ++i)
        initialiseSprings(mesh.submeshes[i], childKey(key, int(i)), anchor, state);
    addSpring(state, anchor, mesh, key);
}

void springDeformer::stepSprings(PolyMesh& mesh, const std::vector<int>& key, const Step& step,
                                 State& state) const {
    for (size_t i = 0; i < mesh.submeshes.size(); ++i)
        stepSprings(mesh.submeshes[i], childKey(key, int(i)), step, state);
    const auto found = state.springs.find(key);
    if (found == state.springs.end()) {
        addSpring(state, step.anchor, mesh, key);
        return;
    }
    const orrery::Rect box = mesh.geometry()->boundingRect();
    const num2<double> target = mapped(mesh.transform(), step.anchor + box.position + box.size * 0.5);
    Spring next = found->second;
    next.force = (target - next.position) * 0.2;
    next.acceleration = {next.force.x / step.mass, next.force.y / step.mass};
    next.velocity = (next.velocity + next.acceleration) * step.damping;
    num2<double> candidate = next.position + next.velocity;
    const num2<double> travel = candidate - next.position;
    const double distance = std::hypot(travel.x, travel.y);
    if (distance > step.speedLimit)
        candidate = next.position + travel * (step.speedLimit / distance);
    else if (distance < 0.1)
        candidate = next.position;
    next.position = candidate;
    // A mass of 0 or settings that are not numbers would leave the spring without a place for good.
    if (!finite(next.position) || !finite(next.velocity) || !finite(next.acceleration) || !finite(next.force))
        return;
    found->second = next;
    const num2<double> lag = (next.position - target) * step.strength;
    const SkMatrix own = mesh.transform();
    mesh.setTransform(
        SkMatrix::Translate(float(own.getTranslateX() + lag.x), float(own.getTranslateY() + lag.y)));
}
