#include "core/nodes/ContextPosition.h"

#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeBase.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/TransformNode.h"
#include "core/script/evaluation/TransformQueries.h"

#include <functional>
#include <unordered_set>

namespace {

struct Ids {
    int position = orrery::attrIdOf("transform", "position");
    int scopeTransform = orrery::attrIdOf("transform", "scopeTransform");
    int layoutTransform = orrery::attrIdOf("transform", "layoutTransform");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

std::optional<num2<double>> getContextPosition(InputManager& manager) {
    if (const std::optional<SkMatrix> transform = getContextTransform(&manager))
        return num2<double>{transform->getTranslateX(), transform->getTranslateY()};
    const InputManager* found = findTransformInputManager(&manager, manager.node);
    if (!found)
        return std::nullopt;
    Attribute* id = manager.node ? manager.node->getIdAttribute() : nullptr;
    Attribute* output = manager.node ? manager.node->getDefaultOutput() : nullptr;
    const auto usable = [&](int attributeId) -> Attribute* {
        Attribute* attribute = found->node->getActiveAttribute(attributeId);
        if (!attribute || (id && attribute->visitor().checkCycle(id)) ||
            (output && attribute->visitor().checkCycle(output)))
            return nullptr;
        return attribute;
    };
    num2<double> position{0.0, 0.0};
    if (Attribute* attribute = usable(ids().position)) {
        const auto pulled = manager.value<num3<double>>(attribute);
        position = {pulled.x, pulled.y};
    }
    SkMatrix mapping = SkMatrix::I();
    if (Attribute* scope = usable(ids().scopeTransform))
        mapping = manager.value<SkMatrix>(scope);
    if (Attribute* layout = usable(ids().layoutTransform))
        mapping.preConcat(manager.value<SkMatrix>(layout));
    const SkPoint mapped = mapping.mapXY(float(position.x), float(position.y));
    return num2<double>{mapped.x(), mapped.y()};
}

namespace BehaviourUtils {

void configurePositionListener(NodeBase* node) {
    Attribute* out = node->getActiveAttribute("out");
    if (!out)
        return;
    out->context().clearNodeRequests();
    out->port().clearDynamicNotifiers();
    std::unordered_set<Attribute*> visitedAttributes{out};
    std::unordered_set<NodeBase*> visitedNodes{node};
    std::function<void(Attribute*)> visit = [&](Attribute* attribute) {
        if (!visitedAttributes.insert(attribute).second)
            return;
        NodeBase* user = attribute->getNode();
        if (visitedNodes.insert(user).second) {
            if (auto* transform = dynamic_cast<TransformNode*>(user)) {
                Attribute* position = transform->getActiveAttribute(ids().position);
                if (!position || position->visitor().checkCycle(out))
                    return;
                out->port().addDynamicNotifier(position);
                out->context().addNodeRequest(user);
                Attribute* scope = transform->scopeTransformAttr();
                if (scope && !scope->visitor().checkCycle(out))
                    out->port().addDynamicNotifier(scope);
                return;
            }
        }
        attribute->visitor().visitListeners(visit);
    };
    node->getIdAttribute()->visitor().visitListeners(visit);
    out->updateContextRequirements();
    out->markDirty(false);
}

} // namespace BehaviourUtils
