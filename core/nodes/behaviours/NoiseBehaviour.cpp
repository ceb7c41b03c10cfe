#include "core/nodes/behaviours/NoiseBehaviour.h"

#include "core/graph/Context.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/behaviours/Pulled.h"

namespace {

struct Ids {
    int strength = orrery::attrIdOf("noise", "strength");
    int useNormals = orrery::attrIdOf("noise", "useNormals");
    int strengthToZero = orrery::attrIdOf("noise", "strengthToZero");
    int generator = orrery::attrIdOf("noise", "generator");
    int generatorOut = orrery::attrIdOf("noiseEngine", "out");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

void noiseBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &noiseBehaviour::calcOut);
}

void noiseBehaviour::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const double strength = pulled<double>(manager, ids().strength);
    const bool useNormals = pulled<bool>(manager, ids().useNormals);
    const bool strengthToZero = pulled<bool>(manager, ids().strengthToZero);
    const context::Scope<context::Strength> scaled(manager, strength * 0.01);
    const context::Scope<context::DeformerUseNormals> normals(manager, useNormals);
    const context::Scope<context::DeformerStrengthToZero> toZero(manager, strengthToZero);
    getFalloffs(out, manager);
    const context::Scope<context::Falloffs> weights(manager, falloffStrengths);
    manager.pullAttr(manager.external(manager.internal(ids().generator), ids().generatorOut), out);
}
