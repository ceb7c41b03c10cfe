#include "core/render/AnimationUtils.h"

#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeDefinition.h"
#include "core/nodes/CompNode.h"
#include "core/util/KeyData.h"
#include "core/values/Var.h"

namespace AnimationUtils {

Bezier keyFramesToBezier(NodeBase* key1, NodeBase* key2) {
    const auto data1 = key1->getAttr("data").as<KeyData>();
    const auto data2 = key2->getAttr("data").as<KeyData>();
    const num2<double> p0{static_cast<double>(key1->getAttr("frame").as<int>()), data1.numValue};
    const num2<double> p3{static_cast<double>(key2->getAttr("frame").as<int>()), data2.numValue};
    const bool bezier1 = data1.interpolation == orrery::KeyInterpolationType::Bezier;
    const bool bezier2 = data2.interpolation == orrery::KeyInterpolationType::Bezier;
    const num2<double> p1 = bezier1 ? num2<double>{p0.x + data1.rightBez.x, p0.y + data1.rightBez.y} : p0;
    const num2<double> p2 = bezier2 ? num2<double>{p3.x + data2.leftBez.x, p3.y + data2.leftBez.y} : p3;
    return Bezier::Make(p0, p1, p2, p3);
}

} // namespace AnimationUtils

namespace orrery {

std::vector<NodeBase*> getAllAnimationLayers(CompNode* comp) {
    for (NodeBase* child : comp->hierarchy()->getChildNodes()) {
        if (child->definition() && child->definition()->isOfType("keyframeLayerFolder")) {
            return child->hierarchy()->getChildNodes();
        }
    }
    return {};
}

const std::string& getDefaultAnimationLayerName() {
    static const std::string name = "Default";
    return name;
}

} // namespace orrery
