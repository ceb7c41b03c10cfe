#include "core/graph/AnimationCurveBase.h"

#include "core/graph/CurveAttributes.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeQueries.h"
#include "core/util/Easing.h"
#include "core/util/KeyData.h"
#include "core/util/expression/EvaluateExpression.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <iterator>
#include <utility>

using orrery::KeyInterpolationType;
namespace curveattr = orrery::curveattr;

namespace {

const char* const kDefaultLayer = "Default";
const char* const kControlLayerName = "Control Layer";

int compActiveLayerId() {
    static const int id = getAttrId(requireDefinition_("compNode"), "activeAnimationLayer");
    return id;
}

NodeBase* elementInput(const Attribute* list, size_t index) {
    const Attribute* element = list ? list->getChild(index) : nullptr;
    return element ? element->inputNode() : nullptr;
}

KeyInterpolationType interpolationOf(const NodeBase* keyframe) {
    const KeyData* key = curveattr::keyDataOf(keyframe);
    return key ? key->interpolation : KeyInterpolationType::Linear;
}

} // namespace

AnimationCurveBase::~AnimationCurveBase() = default;

void AnimationCurveBase::setup() {
    setNodeOutput("keyframesOrderCache", &AnimationCurveBase::calcKeyframeOrder);
}

void AnimationCurveBase::reconfigure() {
    buildLayerIndex(std::string());
}

void AnimationCurveBase::onIncomingConnection(Attribute* attribute) {
    // The element reads the keyframe's frame and record besides its connection, so that a change of
    // either reaches the curve.
    if (attribute->getParent() && attribute->getParent() == getActiveAttribute(curveattr::keyframes(this))) {
        attribute->port().addInternalInput("frame");
        attribute->port().addInternalInput("data");
    }
}

void AnimationCurveBase::calcKeyframeOrder(Var& out, InputManager&) {
    if (out.type() != typeid(std::vector<int>))
        return;
    const Attribute* list = getActiveAttribute(curveattr::keyframes(this));
    const size_t count = list ? list->getChildren().size() : 0;
    // Unconnected elements sort first and equal to each other; connected ones by frame.
    std::vector<std::pair<int, int>> sortKeys(count);
    for (size_t i = 0; i < count; ++i) {
        const NodeBase* keyframe = elementInput(list, i);
        sortKeys[i] = keyframe ? std::pair{1, curveattr::frameOf(keyframe)} : std::pair{0, 0};
    }
    std::vector<int> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(),
              [&sortKeys](int a, int b) { return sortKeys[size_t(a)] < sortKeys[size_t(b)]; });
    out.set_value(std::move(order));
}

void AnimationCurveBase::buildLayerIndex(const std::string& extraLayerId) {
    layerIndex_.clear();
    std::vector<std::string> ids = allLayerIds();
    if (!extraLayerId.empty() && std::find(ids.begin(), ids.end(), extraLayerId) == ids.end())
        ids.push_back(extraLayerId);
    for (const std::string& id : ids)
        layerIndex_[id];
    const std::vector<int> order = getAttr(curveattr::keyframesOrderCache(this)).as<std::vector<int>>();
    const Attribute* list = getActiveAttribute(curveattr::keyframes(this));
    for (const int index : order) {
        NodeBase* keyframe = index >= 0 ? elementInput(list, size_t(index)) : nullptr;
        if (!keyframe)
            continue;
        const Attribute* layerAttr = keyframe->getNodeAttribute(curveattr::keyLayer());
        const NodeBase* layer = layerAttr ? layerAttr->inputNode() : nullptr;
        const auto found = layerIndex_.find(layer ? layer->getId() : kDefaultLayer);
        if (found != layerIndex_.end())
            found->second.push_back(keyframe);
    }
}

const AnimationCurveBase::KeyframeList& AnimationCurveBase::layerKeyframes(const std::string& layerId) {
    static const KeyframeList none;
    const std::vector<int> order = getAttr(curveattr::keyframesOrderCache(this)).as<std::vector<int>>();
    if (order != layerIndexOrder_) {
        buildLayerIndex(layerId);
        layerIndexOrder_ = order;
    }
    auto found = layerIndex_.find(layerId);
    if (found == layerIndex_.end()) {
        buildLayerIndex(layerId);
        found = layerIndex_.find(layerId);
    }
    // The index never holds an empty id.
    return found != layerIndex_.end() ? found->second : none;
}

std::vector<std::string> AnimationCurveBase::allLayerIds() const {
    std::vector<std::string> ids{kDefaultLayer};
    if (const Attribute* layers = getActiveAttribute(curveattr::animationLayers(this))) {
        for (const Attribute* element : layers->getChildren()) {
            if (const NodeBase* layer = element->inputNode())
                ids.push_back(layer->getId());
        }
    }
    return ids;
}

NodeBase* AnimationCurveBase::defaultLayer() {
    Attribute* layers = getActiveAttribute(curveattr::animationLayers(this));
    if (!layers)
        return nullptr;
    if (layers->getChildren().empty())
        layers->insertListIndex(-1);
    return elementInput(layers, 0);
}

NodeBase* AnimationCurveBase::currentLayer() {
    const bool disabled = getAttr(curveattr::disableAnimationLayers(this)).as<bool>();
    NodeBase* first = defaultLayer();
    NodeBase* active = getActiveLayerNode();
    return !disabled && active ? active : first;
}

NodeBase* AnimationCurveBase::getActiveLayerNode() const {
    const Attribute* link = getActiveAttribute(curveattr::activeAnimationLayer(this));
    const Attribute* source = link ? link->inputAttr() : nullptr;
    const NodeBase* comp = source ? source->getNode() : nullptr;
    if (!comp || !comp->definition() || !comp->definition()->isOfType("compNode"))
        return nullptr;
    const Attribute* compLayer = comp->getActiveAttribute(compActiveLayerId());
    return compLayer ? compLayer->inputNode() : nullptr;
}

bool AnimationCurveBase::hasControlLayer() const {
    const Attribute* layers = getActiveAttribute(curveattr::animationLayers(this));
    if (!layers)
        return false;
    return std::any_of(layers->getChildren().begin(), layers->getChildren().end(),
                       [](const Attribute* element) {
                           const NodeBase* layer = element->inputNode();
                           return layer && orrery::getNiceName(layer) == kControlLayerName;
                       });
}

NodeBase* AnimationCurveBase::getControlNode() const {
    Attribute* rig = getActiveAttribute(curveattr::rigControlValues(this));
    if (rig && isRelInConnected(rig))
        return rig->inputNode();
    const Attribute* percent = getActiveAttribute(curveattr::percent(this));
    return percent ? percent->inputNode() : nullptr;
}

AnimationCurveBase::CurveInfinityMethod AnimationCurveBase::getPreInfinity() const {
    return CurveInfinityMethod(getAttr(curveattr::preInfinity(this)).as<short>());
}

AnimationCurveBase::CurveInfinityMethod AnimationCurveBase::getPostInfinity() const {
    return CurveInfinityMethod(getAttr(curveattr::postInfinity(this)).as<short>());
}

AnimationCurveBase::ControlType AnimationCurveBase::controlType() const {
    return ControlType(getAttr(curveattr::controlType(this)).as<int>());
}

AnimationCurveBase::KeyframeList AnimationCurveBase::currentLayerKeyframes() {
    const NodeBase* layer = currentLayer();
    return layerKeyframes(layer ? layer->getId() : kDefaultLayer);
}

KeyInterpolationType AnimationCurveBase::getInterpolationType(int frame) {
    const KeyframeList keys = currentLayerKeyframes();
    if (keys.empty())
        return KeyInterpolationType::Linear;
    const auto next = std::find_if(keys.begin(), keys.end(),
                                   [frame](const NodeBase* key) { return curveattr::frameOf(key) >= frame; });
    if (next == keys.end())
        return interpolationOf(keys.back());
    if (curveattr::frameOf(*next) == frame || next == keys.begin())
        return interpolationOf(*next);
    const KeyInterpolationType before = interpolationOf(*std::prev(next));
    const KeyInterpolationType after = interpolationOf(*next);
    if (before == KeyInterpolationType::Step)
        return KeyInterpolationType::Step;
    if (before != KeyInterpolationType::Bezier && after != KeyInterpolationType::Bezier)
        return KeyInterpolationType::Linear;
    return KeyInterpolationType::Bezier;
}

NodeBase* AnimationCurveBase::getKeyframeOnFrame(int frame) {
    const KeyframeList keys = currentLayerKeyframes();
    const auto found = std::find_if(
        keys.begin(), keys.end(), [frame](const NodeBase* key) { return curveattr::frameOf(key) == frame; });
    return found != keys.end() ? *found : nullptr;
}

NodeBase* AnimationCurveBase::getNextKeyframeFromFrame(int frame) {
    const KeyframeList keys = currentLayerKeyframes();
    const auto found = std::find_if(keys.begin(), keys.end(),
                                    [frame](const NodeBase* key) { return curveattr::frameOf(key) > frame; });
    return found != keys.end() ? *found : nullptr;
}

NodeBase* AnimationCurveBase::getPreviousKeyframeFromFrame(int frame) {
    const KeyframeList keys = currentLayerKeyframes();
    const auto found = std::find_if(keys.rbegin(), keys.rend(),
                                    [frame](const NodeBase* key) { return curveattr::frameOf(key) < frame; });
    return found != keys.rend() ? *found : nullptr;
}

NodeBase* AnimationCurveBase::getKeyframeWithUID(unsigned long uid) {
    const KeyframeList keys = currentLayerKeyframes();
    const auto found = std::find_if(keys.begin(), keys.end(), [uid](const NodeBase* key) {
        const KeyData* data = curveattr::keyDataOf(key);
        return data && data->uid == uid;
    });
    return found != keys.end() ? *found : nullptr;
}

double AnimationCurveBase::applyEasing(double t, orrery::EasingMode mode, const std::string& expression) {
    const int value = int(mode);
    if (value >= 1 && value <= 30)
        return orrery::easingFunction(mode)(t);
    if (value >= 31 && value <= 33)
        return std::clamp(orrery::easingFunction(mode)(t), 0.0, 1.0);
    if (mode != orrery::EasingMode::Custom || expression.empty())
        return t;
    std::string error;
    const double eased = orrery::evaluateExpression(expression, error, {{"t", t}, {"x", t}});
    if (!error.empty()) {
        spdlog::error("Easing Expression Error: {}", error);
        return t;
    }
    return eased;
}
