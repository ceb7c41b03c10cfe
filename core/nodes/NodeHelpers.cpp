#include "core/nodes/NodeHelpers.h"

#include "core/geometry/Manipulator2D.h"
#include "core/geometry/Manipulator3D.h"
#include "core/graph/AnimationCurvePath.h"
#include "core/graph/Attribute.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/TransformNode.h"

namespace orrery {

bool hasPathAnimation(NodeBase* node) {
    const Attribute* path = node->getActiveAttribute("inputPath");
    return path && dynamic_cast<AnimationCurvePath*>(path->inputNode());
}

void assignManipulator(TransformNode* node, const Manipulator2D& manipulator) {
    if (!node)
        return;
    node->setAttr("position", Var(manipulator.position));
    node->setAttr("rotation", Var(manipulator.rotation));
    node->setAttr("scale", Var(manipulator.scale));
    node->setAttr("skew", Var(manipulator.skew));
    node->setAttr("pivot", Var(manipulator.pivot));
}

void assignManipulator3d(TransformNode* node, const Manipulator3D& manipulator) {
    if (!node)
        return;
    node->setAttr("position", Var(manipulator.position));
    node->setAttr("rotation", Var(manipulator.rotation));
    node->setAttr("scale", Var(manipulator.scale));
    node->setAttr("skew", Var(manipulator.skew));
    node->setAttr("pivot", Var(manipulator.pivot));
    node->setAttr("is3d", Var(manipulator.is3d));
}

AnimationCurveBase* getCurve(const Attribute* attribute) {
    return dynamic_cast<AnimationCurveBase*>(attribute->inputNode());
}

AnimationCurveNode* getNumericCurve(const Attribute* attribute) {
    return dynamic_cast<AnimationCurveNode*>(attribute->inputNode());
}

AnimationCurvePath* getPathCurve(const Attribute* attribute) {
    return dynamic_cast<AnimationCurvePath*>(attribute->inputNode());
}

bool isPreCompOverrideAttr(const Attribute* attribute) {
    const NodeBase::AttributeSet outputs = attribute->port().getOutputs();
    for (const Attribute* output : outputs) {
        if (output->getPath().attrId.find("override") != std::string::npos)
            return true;
    }
    const Attribute* parent = attribute->getParent();
    return parent && isPreCompOverrideAttr(parent);
}

std::pair<NodeBase*, NodeBase*> getMaterialNodes(NodeBase* node) {
    const NodeBase* folder = nullptr;
    for (const NodeBase* child : node->hierarchy()->getChildNodes()) {
        if (child->getType() == "hiddenFolder") {
            folder = child;
            break;
        }
    }
    if (!folder)
        return {nullptr, nullptr};
    const auto firstOfType = [folder](const char* type) -> NodeBase* {
        for (NodeBase* child : folder->hierarchy()->getChildNodes()) {
            if (child->getType() == type)
                return child;
        }
        return nullptr;
    };
    NodeBase* stroke = firstOfType("strokeMaterial");
    NodeBase* colour = firstOfType("colorMaterial");
    return {colour, stroke};
}

bool anyOtherConnections(std::vector<Attribute*> attributes) {
    for (const Attribute* attribute : attributes) {
        const NodeBase* input = attribute->inputNode();
        if (input == attribute->getNode())
            continue;
        if (anyOtherConnections(attribute->getChildren()) ||
            (input && !dynamic_cast<const AnimationCurveNode*>(input) &&
             !dynamic_cast<const AnimationCurvePath*>(input)))
            return true;
    }
    return false;
}

} // namespace orrery
