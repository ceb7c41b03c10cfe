#include "core/script/evaluation/TransformQueries.h"

#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/TransformNode.h"

namespace {

int transformId() {
    static const int id = getAttrId(requireDefinition_("transform"), "transform");
    return id;
}

int globalTransformId() {
    static const int id = getAttrId(requireDefinition_("transform"), "globalTransform");
    return id;
}

} // namespace

const InputManager* findTransformInputManager(const InputManager* manager, const NodeBase* node) {
    for (; manager; manager = manager->parent()) {
        if (manager->node != node && dynamic_cast<const TransformNode*>(manager->node))
            return manager;
    }
    return nullptr;
}

std::optional<SkMatrix> getContextTransform(const InputManager* manager) {
    if (!manager)
        return std::nullopt;
    const int transform = transformId();
    const int global = globalTransformId();
    NodeBase* evaluated = manager->node;
    const InputManager* found = findTransformInputManager(manager, evaluated);
    if (!found)
        return std::nullopt;
    Attribute* globalAttr = found->node->getNodeAttribute(global);
    Attribute* transformAttr = found->node->getNodeAttribute(transform);
    if (!globalAttr || !transformAttr)
        return std::nullopt;
    if (evaluated) {
        if (Attribute* id = evaluated->getIdAttribute(); id && globalAttr->visitor().checkCycle(id))
            return std::nullopt;
        if (Attribute* output = evaluated->getDefaultOutput();
            output && globalAttr->visitor().checkCycle(output))
            return std::nullopt;
    }
    return manager->value<SkMatrix>(transformAttr);
}
