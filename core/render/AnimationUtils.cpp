#include "core/render/AnimationUtils.h"

#include "core/graph/AnimationCurveBase.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeDefinition.h"
#include "core/nodes/CompNode.h"
#include "core/util/KeyData.h"
#include "core/values/Var.h"

namespace AnimationUtils {

double distanceToNeighbourKey(AnimationCurveBase* curve, unsigned long keyIndex) {
    NodeBase* layer = curve->currentLayer();
    const std::string layerName = layer ? layer->getId() : orrery::getDefaultAnimationLayerName();
    const AnimationCurveBase::KeyframeList keys = curve->layerKeyframes(layerName);
    const auto frameOf = [&keys](size_t i) { return keys[i]->getAttr("frame").as<int>(); };
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i]->getAttr("data").as<KeyData>().uid != keyIndex) {
            continue;
        }
        if (keys.size() < 2) {
            return 0.0;
        }
        const long long frames = i == 0 ? static_cast<long long>(frameOf(1)) - frameOf(0)
                                        : static_cast<long long>(frameOf(i)) - frameOf(i - 1);
        return static_cast<double>(frames) * 0.25;
    }
    return 0.0;
}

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
