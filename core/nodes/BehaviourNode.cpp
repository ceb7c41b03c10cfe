#include "core/nodes/BehaviourNode.h"

#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/Context.h"
#include "core/graph/FalloffEvaluation.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/ContextPosition.h"
#include "core/nodes/HeldValue.h"

#include <optional>

namespace {

struct Ids {
    int out = orrery::attrIdOf("behaviourBase", "out");
    int falloffs = orrery::attrIdOf("behaviourBase", "falloffs");
    int on = orrery::attrIdOf("behaviourBase", "on");
    int hidden = orrery::attrIdOf("behaviourBase", "hidden");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

BehaviourNode::~BehaviourNode() = default;

void BehaviourNode::setup() {
    if (Attribute* out = getActiveAttribute(ids().out)) {
        out->context().addContextRequests({context::contextId<context::Position>()});
        out->context().setPullOnly();
        out->updateContextRequirements();
    }
}

void BehaviourNode::reconfigure() {
    ElementNode::reconfigure();
    BehaviourUtils::configurePositionListener(this);
    falloffStrengths.clear();
}

bool BehaviourNode::isEnabled() const {
    return getAttr(ids().on).as<bool>() && !getAttr(ids().hidden).as<bool>();
}

const std::vector<Attribute*>& BehaviourNode::falloffAttributes() const {
    static const std::vector<Attribute*> none;
    const Attribute* falloffs = getActiveAttribute(ids().falloffs);
    return falloffs ? falloffs->getChildren() : none;
}

void BehaviourNode::runFalloffEntries(InputManager& manager) {
    for (Attribute* entry : falloffAttributes()) {
        Attribute* link = entry->getChild(0);
        if (!link || !link->inputAttr() || !manager.value<bool>(entry->getChild(1)))
            continue;
        const int mode = manager.value<int>(entry->getChild(2));
        const std::vector<double> values = orrery::pullFalloffValues(entry, manager);
        if (values.empty())
            continue;
        if (values.size() != falloffStrengths.size()) {
            // The first contributing entry, or one of another length, replaces what was gathered.
            falloffStrengths = values;
            continue;
        }
        for (size_t i = 0; i < values.size(); ++i)
            falloffStrengths[i] = orrery::blendFalloff(mode, values[i], falloffStrengths[i], true);
    }
}

void BehaviourNode::getFalloffs(Var& value, InputManager& manager) {
    if (falloffAttributes().empty())
        return;
    if (PolyMesh* mesh = orrery::heldValue<PolyMesh>(value)) {
        getFalloffsForPolyMesh(*mesh, manager);
        return;
    }
    falloffStrengths.clear();
    const std::optional<num2<double>> position = evaluationPosition(manager);
    if (!position)
        return;
    const context::Scope<context::ShapePosition> at(manager, *position);
    runFalloffEntries(manager);
}

void BehaviourNode::getFalloffsForPolyMesh(PolyMesh& mesh, InputManager& manager) {
    if (falloffAttributes().empty())
        return;
    falloffStrengths.clear();
    const std::optional<num2<double>> position = evaluationPosition(manager);
    const context::Scope<context::ShapePolyMesh> shape(manager, {&mesh, &manager});
    const context::Scope<context::ShapePosition> at(manager, position.value_or(num2<double>{0.0, 0.0}));
    runFalloffEntries(manager);
}

double BehaviourNode::getFirstFalloff(Var& value, InputManager& manager) {
    if (falloffAttributes().empty())
        return 1.0;
    getFalloffs(value, manager);
    return falloffStrengths.empty() ? 1.0 : falloffStrengths.front();
}

double BehaviourNode::getSingleValueFalloff(InputManager& manager) {
    const double strength = manager.value<double>(getActiveAttribute("strength"));
    Var nothing;
    return strength * 0.01 * getFirstFalloff(nothing, manager);
}
