// Combining the keyframe layers of a numeric curve into its value.

#include "core/graph/Attribute.h"
#include "core/graph/CurveAttributes.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/CompNode.h"

#include <algorithm>
#include <string>

namespace curveattr = orrery::curveattr;

namespace {

const char* const kControlLayer = "Control Layer";

struct LayerIds {
    int strength = orrery::attrIdOf("keyframeLayer", "strength");
    int active = orrery::attrIdOf("keyframeLayer", "active");
    int blendMode = orrery::attrIdOf("keyframeLayer", "blendMode");
};

const LayerIds& layerIds() {
    static const LayerIds ids;
    return ids;
}

// Which layer nodes a sampling mode takes at full weight; the others are weighted.
bool takesFullWeight(int mode, const NodeBase* layer, const NodeBase* activeLayer) {
    switch (mode) {
    case 0:
        return orrery::getNiceName(layer) == kControlLayer;
    case 1:
        return layer == activeLayer;
    case 2:
        return orrery::getNiceName(layer) != kControlLayer;
    case 3:
        return orrery::getNiceName(layer) == "Default";
    default:
        return false;
    }
}

} // namespace

double AnimationCurveNode::sampleCurve(const double& time, const CurveInfinityMethod& postInfinity,
                                       const CurveInfinityMethod& preInfinity, const CurveType& type,
                                       SamplingMode mode) {
    const Attribute* layers = getActiveAttribute(curveattr::animationLayers(this));
    if (!layers)
        return 0.0;
    const NodeBase* activeLayer = getActiveLayerNode();
    std::string solo;
    if (mode == 4) {
        if (const CompNode* comp = orrery::findParentComp(this, false))
            solo = comp->getActiveAnimationLayer();
    }
    const LayerIds& id = layerIds();
    double sum = 0.0;
    for (const Attribute* element : layers->getChildren()) {
        const NodeBase* layer = element->inputNode();
        const std::string layerId = layer ? layer->getId() : "Default";
        double value = sampleLayer(time, postInfinity, preInfinity, type, layerId);
        if (!solo.empty() && solo == layerId)
            return value;
        if (!layer || takesFullWeight(mode, layer, activeLayer)) {
            sum += value;
            continue;
        }
        const double weight = layer->getAttr(id.active).as<bool>()
                                  ? std::max(0.0, layer->getAttr(id.strength).as<double>() * 0.01)
                                  : 0.0;
        value *= weight;
        if (layer->getAttr(id.blendMode).as<int>() == 1)
            sum = value;
        else
            sum += value;
    }
    return solo.empty() ? sum : 0.0;
}
