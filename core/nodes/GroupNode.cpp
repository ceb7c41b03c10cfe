#include "core/nodes/GroupNode.h"

#include "core/graph/HierarchyNode.h"
#include "core/nodes/ShapeNodeIds.h"

void GroupNode::setup() {
    ShapeNode::setup();
    setNodeOutput("polyMesh", &GroupNode::calcShape);
}

void GroupNode::calcShape(Var& out, InputManager& manager) {
    PolyMesh mesh;
    mesh.isGroup = true;
    mesh.setOpacity(manager.value<double>(getActiveAttribute(shapeIds().opacity)) * 0.01);
    if (out.type() == typeid(PolyMesh))
        *out.as_ptr<PolyMesh>() = std::move(mesh);
    else
        out = Var(std::move(mesh));
}

namespace orrery {

GroupNode* findParentGroup(const NodeBase* node, bool includeSelf) {
    NodeBase* candidate = includeSelf ? const_cast<NodeBase*>(node) : node->hierarchy()->getParent();
    for (; candidate; candidate = candidate->hierarchy()->getParent()) {
        if (auto* group = dynamic_cast<GroupNode*>(candidate))
            return group;
    }
    return nullptr;
}

} // namespace orrery
