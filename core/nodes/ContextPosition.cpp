#include "core/nodes/ContextPosition.h"

#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeBase.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/DrawableNode.h"
#include "core/nodes/TransformNode.h"
#include "core/script/evaluation/TransformQueries.h"

#include <functional>
#include <unordered_set>

namespace {

struct Ids {
    int position = orrery::attrIdOf("transform", "position");
    int scale = orrery::attrIdOf("transform", "scale");
    int rotation = orrery::attrIdOf("transform", "rotation");
    int skew = orrery::attrIdOf("transform", "skew");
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

std::optional<num2<double>> evaluationPosition(InputManager& manager) {
    if (manager._getContext(context::contextId<context::Position>(), 0))
        return manager.contextValue<context::Position>();
    return getContextPosition(manager);
}

namespace {

// Calls subscribe for every transform node that uses the node: through a reference or connection to
// the node's id, or through nodes of other kinds that use it in turn; each node is taken once.
void forEachUsingLayer(NodeBase* node, Attribute* out, const std::function<void(TransformNode*)>& subscribe) {
    std::unordered_set<Attribute*> visitedAttributes{out};
    std::unordered_set<NodeBase*> visitedNodes{node};
    std::function<void(Attribute*)> visit = [&](Attribute* attribute) {
        if (!visitedAttributes.insert(attribute).second)
            return;
        NodeBase* user = attribute->getNode();
        if (visitedNodes.insert(user).second) {
            if (auto* transform = dynamic_cast<TransformNode*>(user)) {
                subscribe(transform);
                return;
            }
        }
        attribute->visitor().visitListeners(visit);
    };
    node->getIdAttribute()->visitor().visitListeners(visit);
}

// Makes the attribute mark out dirty unless out feeds it, which would close a cycle.
bool notifyOut(Attribute* out, Attribute* attribute) {
    if (!attribute || attribute->visitor().checkCycle(out))
        return false;
    out->port().addDynamicNotifier(attribute);
    return true;
}

// Renews out's subscriptions to the layers that use the node.
void configureListener(NodeBase* node, const std::function<void(Attribute*, TransformNode*)>& subscribe) {
    Attribute* out = node->getActiveAttribute("out");
    if (!out)
        return;
    out->context().clearNodeRequests();
    out->port().clearDynamicNotifiers();
    forEachUsingLayer(node, out, [&](TransformNode* layer) { subscribe(out, layer); });
    out->updateContextRequirements();
    out->markDirty(false);
}

} // namespace

namespace BehaviourUtils {

void configurePositionListener(NodeBase* node) {
    configureListener(node, [](Attribute* out, TransformNode* layer) {
        if (!notifyOut(out, layer->getActiveAttribute(ids().position)))
            return;
        out->context().addNodeRequest(layer);
        notifyOut(out, layer->scopeTransformAttr());
    });
}

void configureTransformListener(NodeBase* node, bool includeIs3d) {
    static const int is3d = orrery::attrIdOf("drawable", "is3d");
    configureListener(node, [includeIs3d](Attribute* out, TransformNode* layer) {
        if (notifyOut(out, layer->getActiveAttribute(ids().position)))
            out->context().addNodeRequest(layer);
        for (const int id : {ids().scale, ids().rotation, ids().skew, ids().scopeTransform})
            notifyOut(out, layer->getActiveAttribute(id));
        if (includeIs3d && dynamic_cast<DrawableNode*>(layer) &&
            notifyOut(out, layer->getActiveAttribute(is3d)))
            out->context().addNodeRequest(layer);
    });
}

} // namespace BehaviourUtils
