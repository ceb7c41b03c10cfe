#include "core/nodes/CompNode.h"

#include "core/graph/Attribute.h"
#include "core/graph/ControlCenter.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/nodes/CompNodeIds.h"
#include "core/nodes/HeldValue.h"
#include "core/values/NodeId.h"

const CompNodeIds& compIds() {
    static const CompNodeIds ids;
    return ids;
}

CompNode::CompNode() : controlCenter_(std::make_unique<ControlCenter>()) {}

CompNode::~CompNode() = default;

void CompNode::setup() {
    DrawableNode::setup();
    setNodeOutput("polyMesh", &CompNode::calcShape);
    setNodeOutput("time", &CompNode::calcTime);
    setNodeOutput("uiTime", &CompNode::calcUiTime);
    setNodeOutput("outActiveAnimationLayer", &CompNode::calcActiveAnimationLayer);
    setNodeOutput("frameRange", &CompNode::calcFrameRange);
    setNodeOutput("cameraMatrix", &CompNode::calcCameraMatrix);
    installRangeConstraints();
    // A composition seen through several references, or at shifted times, computes its time anew for each.
    if (Attribute* time = getActiveAttribute(compIds().time)) {
        time->context().addContextRequests({context::contextId<context::CompTimeOverride>(),
                                            context::contextId<context::TimeOffset>(),
                                            context::contextId<context::TimeRemapNode>()});
        time->updateContextRequirements();
    }
}

SkMatrix CompNode::getTransform(InputManager&) {
    return SkMatrix::I();
}

bool CompNode::hitTestIgnoresClip() const {
    return true;
}

void CompNode::calcShape(Var& out, InputManager& manager) {
    PolyMesh* result = orrery::heldValue<PolyMesh>(out);
    if (!result)
        return;
    const CompNodeIds& id = compIds();
    const auto resolution = manager.value<num2<int>>(getActiveAttribute(id.resolution));
    const num2<double> size{double(resolution.x), double(resolution.y)};
    Color background;
    manager.pull(getActiveAttribute(id.backgroundColor), background);
    orrery::Path frame;
    frame.addScreenRect({-size.x * 0.5, -size.y * 0.5}, size);
    // A transparent background draws nothing, but its frame still clips the composition.
    PolyMesh mesh(background.argb >= 0x01000000u ? frame : orrery::Path(), background);
    mesh.setClippingMask(frame);
    mesh.isComposition = true;
    mesh.inheritsStyle = false;
    mesh.linearGamma = isLinearGamma();
    *result = std::move(mesh);
}

void CompNode::calcActiveAnimationLayer(Var& out, InputManager& manager) {
    if (out.type() == typeid(NodeId))
        out.set_value(manager.value<NodeId>(getActiveAttribute(compIds().activeAnimationLayer)));
}

ControlCenter* CompNode::getControlCenter() const {
    return controlCenter_.get();
}

num2<int> CompNode::getResolution() const {
    return getAttr(compIds().resolution).as<num2<int>>();
}

Attribute* CompNode::resolutionAttr() const {
    return getActiveAttribute(compIds().resolution);
}

void CompNode::setResolution(num2<int> resolution) {
    if (Attribute* attribute = resolutionAttr())
        attribute->setValue(Var(resolution));
}

double CompNode::getFPS() const {
    return getAttr(compIds().fps).as<double>();
}

void CompNode::setFrameRate(double fps) {
    if (Attribute* attribute = getActiveAttribute(compIds().fps))
        attribute->setValue(Var(fps));
}

std::string CompNode::getActiveAnimationLayer() const {
    const NodeBase* layer = getAttr(compIds().activeAnimationLayer).as<NodeId>().node;
    return layer ? layer->getId() : "Default";
}

NodeBase* CompNode::getAudioNode() const {
    const Attribute* audio = getActiveAttribute(compIds().activeAudioLayer);
    return audio ? audio->inputNode() : nullptr;
}

Color CompNode::getBackground() const {
    const Attribute* background = getActiveAttribute(compIds().backgroundColor);
    return background ? getAttr(compIds().backgroundColor).as<Color>() : Color();
}

void CompNode::setBackgroundColor(const Color& color) {
    if (Attribute* background = getActiveAttribute(compIds().backgroundColor))
        background->setValue(Var(color));
}

void CompNode::setWhiteBackground() {
    setBackgroundColor(Color(0xffffffffu));
}

bool CompNode::isLinearGamma() const {
    return getAttr(compIds().linearGamma).as<bool>();
}

void CompNode::setLinearGamma() {
    if (Attribute* linear = getActiveAttribute(compIds().linearGamma))
        linear->setValue(Var(true));
}

namespace orrery {

CompNode* findParentComp(const NodeBase* node, bool includeSelf) {
    if (!node)
        return nullptr;
    NodeBase* candidate = includeSelf ? const_cast<NodeBase*>(node) : node->hierarchy()->getParent();
    for (; candidate; candidate = candidate->hierarchy()->getParent()) {
        if (auto* comp = dynamic_cast<CompNode*>(candidate))
            return comp;
    }
    return nullptr;
}

} // namespace orrery

CompNode* getNodeComp(NodeBase* node) {
    return orrery::findParentComp(node, true);
}
