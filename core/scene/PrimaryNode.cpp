#include "core/scene/PrimaryNode.h"

#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeDefinition.h"
#include "core/nodes/ElementNode.h"
#include "core/scene/Scene.h"

namespace orrery {

bool isPrimaryNode(Scene* scene, NodeBase* node) {
    if (!dynamic_cast<ElementNode*>(node) || scene->isSceneRootNode(node->getId()))
        return false;
    if (node->definition()->isOfType("hiddenFolder"))
        return false;
    const NodeBase* parent = node->hierarchy()->getParent();
    if (parent && parent->definition()->isOfType("hiddenFolder"))
        return false;
    if (node->hasAttribute("showInProjectWindow"))
        return node->getAttr("showInProjectWindow").as<bool>();
    return true;
}

} // namespace orrery
