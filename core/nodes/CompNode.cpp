#include "core/nodes/CompNode.h"

#include "core/graph/ControlCenter.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/values/Num.h"
#include "core/values/NumberConversion.h"

#include <algorithm>
#include <climits>

namespace {

int compAttrId(const char* id) {
    return getAttrId(requireDefinition_("compNode"), id);
}

int inTimeId() {
    static const int id = compAttrId("inTime");
    return id;
}

int uiTimeId() {
    static const int id = compAttrId("uiTime");
    return id;
}

int frameRangeId() {
    static const int id = compAttrId("frameRange");
    return id;
}

int startFrameId() {
    static const int id = compAttrId("startFrame");
    return id;
}

int endFrameId() {
    static const int id = compAttrId("endFrame");
    return id;
}

int fitRangeId() {
    static const int id = compAttrId("fitRange");
    return id;
}

int rangeConstraintsId() {
    static const int id = compAttrId("rangeConstraints");
    return id;
}

int playbackStartId() {
    static const int id = compAttrId("playbackStart");
    return id;
}

int playbackEndId() {
    static const int id = compAttrId("playbackEnd");
    return id;
}

int resolutionId() {
    static const int id = compAttrId("resolution");
    return id;
}

int fpsId() {
    static const int id = compAttrId("fps");
    return id;
}

int activeAnimationLayerId() {
    static const int id = compAttrId("activeAnimationLayer");
    return id;
}

} // namespace

CompNode::CompNode() : controlCenter_(std::make_unique<ControlCenter>()) {}

CompNode::~CompNode() = default;

void CompNode::setup() {
    setNodeOutput("uiTime", &CompNode::calcUiTime);
    setNodeOutput("frameRange", &CompNode::calcFrameRange);
    if (Attribute* time = timeAttr())
        time->setValueConstraint([this](Var& value) { constrainTime(value); });
}

void CompNode::calcUiTime(Var& out, InputManager& manager) {
    double time = manager.value<double>(manager.internal(inTimeId()));
    const auto range = manager.value<num2<int>>(manager.internal(frameRangeId()));
    if (manager.contextValue<context::CompTimeOverride>(false))
        time = 0.0;
    time += manager.contextValue<context::TimeOffset>(0.0);
    time = std::max(std::min(time, double(range.y)), double(range.x));
    out.set_value(time);
}

void CompNode::calcFrameRange(Var& out, InputManager& manager) {
    if (out.type() != typeid(num2<int>))
        return;
    int start = manager.value<int>(manager.internal(startFrameId()));
    int end = manager.value<int>(manager.internal(endFrameId()));
    const bool fit = manager.value<bool>(manager.internal(fitRangeId()));
    Attribute* constraints = getActiveAttribute(rangeConstraintsId());
    if (fit && constraints && !constraints->getChildren().empty()) {
        start = INT_MAX;
        end = INT_MIN;
        for (Attribute* element : constraints->getChildren()) {
            const auto value = element->getValue().as<num2<int>>();
            start = std::min(start, value.x);
            end = std::max(end, value.y - 1);
        }
        start = std::max(start, 0);
        end = end > 0 ? end : 1;
    }
    out.set_value(num2<int>{start, end});
}

void CompNode::constrainTime(Var& value) {
    const int frame = orrery::truncateToInt(value.as<double>());
    if (frame > getEndFrame() && timeScale == 1.0)
        value.set_value(double(getEndFrame()));
    else if (frame < getStartFrame())
        value.set_value(double(getStartFrame()));
}

int CompNode::getTime() const {
    return orrery::truncateToInt(getAttr(uiTimeId()).as<double>());
}

void CompNode::setTime(int frame) {
    if (Attribute* time = timeAttr())
        time->setValue(Var(double(frame)));
}

Attribute* CompNode::timeAttr() const {
    return getNodeAttribute(inTimeId());
}

int CompNode::getStartFrame() const {
    return getAttr(frameRangeId()).as<num2<int>>().x;
}

int CompNode::getEndFrame() const {
    return getAttr(frameRangeId()).as<num2<int>>().y;
}

int CompNode::getPlaybackStartFrame() const {
    return getAttr(fitRangeId()).as<bool>() ? getStartFrame() : getAttr(playbackStartId()).as<int>();
}

int CompNode::getPlaybackEndFrame() const {
    return getAttr(fitRangeId()).as<bool>() ? getEndFrame() : getAttr(playbackEndId()).as<int>();
}

num2<int> CompNode::getResolution() const {
    return getAttr(resolutionId()).as<num2<int>>();
}

double CompNode::getFPS() const {
    return getAttr(fpsId()).as<double>();
}

std::string CompNode::getActiveAnimationLayer() const {
    const NodeBase* layer = getAttr(activeAnimationLayerId()).as<NodeId>().node;
    return layer ? layer->getId() : "Default";
}

ControlCenter* CompNode::getControlCenter() const {
    return controlCenter_.get();
}

CompNode* getNodeComp(NodeBase* node) {
    for (; node; node = node->hierarchy()->getParent()) {
        if (auto* comp = dynamic_cast<CompNode*>(node))
            return comp;
    }
    return nullptr;
}
