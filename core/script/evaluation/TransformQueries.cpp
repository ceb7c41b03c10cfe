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

namespace {

// The transform node that a context query reads, with its "globalTransform": none when the chain offers
// none or when that output depends on the evaluating node (its id or default output), which would make
// the pull a cycle.
const InputManager* guardedTransformManager(const InputManager* manager, Attribute*& globalAttr) {
    if (!manager)
        return nullptr;
    NodeBase* evaluated = manager->node;
    const InputManager* found = findTransformInputManager(manager, evaluated);
    if (!found)
        return nullptr;
    globalAttr = found->node->getNodeAttribute(globalTransformId());
    if (!globalAttr)
        return nullptr;
    if (evaluated) {
        if (Attribute* id = evaluated->getIdAttribute(); id && globalAttr->visitor().checkCycle(id))
            return nullptr;
        if (Attribute* output = evaluated->getDefaultOutput();
            output && globalAttr->visitor().checkCycle(output))
            return nullptr;
    }
    return found;
}

} // namespace

std::optional<SkMatrix> getContextTransform(const InputManager* manager) {
    const int transform = transformId();
    Attribute* globalAttr = nullptr;
    const InputManager* found = guardedTransformManager(manager, globalAttr);
    Attribute* transformAttr = found ? found->node->getNodeAttribute(transform) : nullptr;
    if (!transformAttr)
        return std::nullopt;
    return manager->value<SkMatrix>(transformAttr);
}

std::optional<SkMatrix> getContextGlobalTransform(const InputManager* manager) {
    Attribute* globalAttr = nullptr;
    if (!guardedTransformManager(manager, globalAttr))
        return std::nullopt;
    return manager->value<SkMatrix>(globalAttr);
}
