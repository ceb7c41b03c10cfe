#include "core/nodes/CompositionReference.h"

#include "core/graph/Attribute.h"
#include "core/graph/Context.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/graph/PersistentData.h"
#include "core/nodes/AnimCurveLookup.h"
#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/CameraDrawOrder.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/PrecompOverrides.h"
#include "core/nodes/VisibilityCurve.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

struct ReferenceIds {
    int composition = orrery::attrIdOf("compositionReference", "composition");
    int time = orrery::attrIdOf("compositionReference", "time");
    int timeOffset = orrery::attrIdOf("compositionReference", "timeOffset");
    int length = orrery::attrIdOf("compositionReference", "length");
    int timeRemapping = orrery::attrIdOf("compositionReference", "timeRemapping");
    int featherAmount = orrery::attrIdOf("compositionReference", "featherAmount");
    int featherMasks = orrery::attrIdOf("compositionReference", "featherMasks");
    int opacity = orrery::attrIdOf("compositionReference", "opacity");
    int overrides = orrery::attrIdOf("compositionReference", "overrides");
    int polyMesh = orrery::attrIdOf("compositionReference", "polyMesh");
    int matteMode = orrery::attrIdOf("compositionReference", "matteMode");
    int fullShape = orrery::attrIdOf("compositionReference", "fullShape");
    int on = orrery::attrIdOf("compositionReference", "on");
    int globalTransform = orrery::attrIdOf("compositionReference", "globalTransform");
    int globalTransform3d = orrery::attrIdOf("compositionReference", "globalTransform3d");
    int guideLayer = orrery::attrIdOf("shape", "guideLayer");
    int compFps = orrery::attrIdOf("compNode", "fps");
    int compFrameRange = orrery::attrIdOf("compNode", "frameRange");
    int compPolyMesh = orrery::attrIdOf("compNode", "polyMesh");
};

const ReferenceIds& ids() {
    static const ReferenceIds instance;
    return instance;
}

// The hidden state each layer had when the pull record last evaluated it, so that a layer's visibility
// curve is dirtied once per change rather than on every evaluation.
using VisibilityInfo = std::unordered_map<DrawableNode*, bool>;

// The compositions being assembled on this thread, with the compositions that hold their references: a
// composition shown inside itself, directly or through other references, must not be assembled again.
std::vector<const CompNode*>& compositionsInProgress() {
    static thread_local std::vector<const CompNode*> compositions;
    return compositions;
}

class InProgress {
public:
    InProgress(const CompNode* host, const CompNode* origin) {
        std::vector<const CompNode*>& list = compositionsInProgress();
        list.push_back(host);
        list.push_back(origin);
    }
    ~InProgress() {
        compositionsInProgress().pop_back();
        compositionsInProgress().pop_back();
    }
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;
};

bool showsItself(const NodeBase* reference, const CompNode* origin) {
    const std::vector<const CompNode*>& list = compositionsInProgress();
    if (std::find(list.begin(), list.end(), origin) != list.end())
        return true;
    return reference->hierarchy()->hasParent(origin);
}

void trackVisibility(CompNode* origin, InputManager& manager) {
    if (!manager.persistentData)
        return;
    std::shared_ptr<void>& slot = manager.persistentData->sharedData;
    if (!slot)
        slot = std::make_shared<VisibilityInfo>(8);
    auto& seen = *std::static_pointer_cast<VisibilityInfo>(slot);
    seen.max_load_factor(1.0f);
    const size_t before = seen.size();
    size_t counted = 0;
    const std::function<void(NodeBase*)> visit = [&](NodeBase* node) {
        for (NodeBase* child : node->hierarchy()->getChildNodes()) {
            if (auto* drawable = dynamic_cast<DrawableNode*>(child)) {
                const bool hidden = drawable->isHiddenOrInvisible(manager);
                const auto found = seen.find(drawable);
                if (found == seen.end() || found->second != hidden) {
                    if (VisibilityCurve* curve = drawable->getVisCurve()) {
                        if (Attribute* out = curve->getNodeAttribute("out"))
                            out->markDirty(true);
                        seen[drawable] = hidden;
                    }
                }
                ++counted;
            }
            visit(child);
        }
    };
    visit(origin);
    if (before != 0 && seen.size() != counted)
        seen.clear();
}

} // namespace

void CompositionReference::setup() {
    ShapeNode::setup();
    setNodeOutput("polyMesh", &CompositionReference::computePath);
    setNodeOutput("timeOffset", &CompositionReference::computeTimeOffset);
    addHierarchyOffsetDependency("timeOffset");
    setNodeOutput("length", &CompositionReference::computeLength);
    if (Attribute* length = getNodeAttribute("length"))
        length->setAutoPull();
}

void CompositionReference::reconfigure() {
    ShapeNode::reconfigure();
    Attribute* polyMesh = getActiveAttribute(ids().polyMesh);
    if (CompNode* host = orrery::findParentComp(this, false); host && polyMesh)
        polyMesh->port().addDynamicNotifier(host->getActiveAttribute(ids().compFps));
    Attribute* composition = getActiveAttribute(ids().composition);
    Attribute* length = getActiveAttribute(ids().length);
    if (composition && length) {
        if (NodeBase* connected = composition->inputNode())
            length->port().addDynamicNotifier(connected->getActiveAttribute(ids().compFrameRange));
    }
}

void CompositionReference::onIncomingConnection(Attribute* attribute) {
    ShapeNode::onIncomingConnection(attribute);
    // The origin's layers and frame rate feed the assembled mesh through the connection to it, so a
    // change in the origin dirties the reference.
    if (attribute && attribute == getActiveAttribute(ids().composition)) {
        attribute->port().addInternalInput("fullShape");
        attribute->port().addInternalInput("fps");
    }
}

CompNode* CompositionReference::origin() const {
    const Attribute* composition = getActiveAttribute(ids().composition);
    return composition ? dynamic_cast<CompNode*>(composition->inputNode()) : nullptr;
}

std::string CompositionReference::originId() {
    const Attribute* composition = getActiveAttribute(ids().composition);
    NodeBase* connected = composition ? composition->inputNode() : nullptr;
    return connected ? connected->getId() : std::string();
}

double CompositionReference::timeInOrigin(InputManager* manager) const {
    InputManager local(getIdAttribute(), nullptr, true);
    InputManager& used = manager ? *manager : local;
    const double time = used.value<double>(used.internal(ids().time));
    const double offset = used.value<double>(used.internal(ids().timeOffset));
    return (time - offset) * getFpsScale(used);
}

double CompositionReference::getFpsScale(InputManager& manager) const {
    const CompNode* host = orrery::findParentComp(this, false);
    if (!host)
        return 1.0;
    const double hostFps = manager.value<double>(host->getActiveAttribute(ids().compFps));
    const double originFps =
        manager.value<double>(manager.external(manager.internal(ids().composition), ids().compFps));
    return hostFps != 0.0 ? originFps / hostFps : 1.0;
}

void CompositionReference::computeTimeOffset(Var& out, InputManager&) {
    if (double* offset = orrery::heldValue<double>(out))
        *offset = hierarchyOffset();
}

void CompositionReference::computeLength(Var& out, InputManager& manager) {
    int* length = orrery::heldValue<int>(out);
    if (!length)
        return;
    num2<int> range{0, 0};
    manager.pull(manager.external(manager.internal(ids().composition), ids().compFrameRange), range);
    *length = range.y - range.x;
}

void CompositionReference::computePath(Var& out, InputManager& manager) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh || !isUsed(manager))
        return;
    CompNode* shown = origin();
    if (!shown)
        return;
    const ReferenceIds& id = ids();
    mesh->clear();
    mesh->addSubmesh(PolyMesh());
    if (showsItself(this, shown)) {
        spdlog::warn("Composition reference {} shows a composition that contains it; it is drawn empty.",
                     getId());
        return;
    }
    CompNode* host = orrery::findParentComp(this, false);
    const InProgress guard(host, shown);

    // Pulled before the origin's time is pushed, so animated override values follow the host's time.
    std::optional<orrery::OverrideSet> overrides =
        orrery::collectOverrides(getActiveAttribute(id.overrides), manager);
    if (!overrides)
        return;
    std::set<NodeBase*> blocked;
    if (!overrides->empty())
        blocked = orrery::referencesBelow(host);
    double featherAmount = 0.0;
    bool featherMasks = false;
    std::vector<PolyMesh> layers;
    {
        // Declared first so that it restores the origin after the context values below are popped.
        const AppliedOverrides applied(this, std::move(*overrides), blocked);
        featherAmount = manager.value<double>(manager.internal(id.featherAmount));
        featherMasks = manager.value<bool>(manager.internal(id.featherMasks));
        const context::Scope<context::TimeInOrigin> timeInOriginScope(manager, timeInOrigin(&manager));
        const context::Scope<context::CompTimeOverride> overrideScope(manager, true);
        std::optional<context::Scope<context::TimeRemapNode>> remapScope;
        if (AnimationCurveNode* curve = orrery::getAnimCurveFromAttr(manager.internal(id.timeRemapping)))
            remapScope.emplace(manager, std::pair<NodeBase*, NodeBase*>{curve, shown});

        trackVisibility(shown, manager);
        PolyMesh& container = mesh->submeshes.front();
        manager.pull(manager.external(manager.internal(id.composition), id.compPolyMesh), container);

        const std::vector<std::pair<SkM44, DrawableNode*>> order =
            orrery::getNodesInDrawOrder(shown, &manager, true);
        const SkM44 camera = shown->cameraMatrix(manager);
        layers.resize(order.size());
        for (size_t i = 0; i < order.size(); ++i) {
            DrawableNode* node = order[i].second;
            PolyMesh& layer = layers[i];
            const bool in3D = node->is3D();
            SkMatrix layerMatrix;
            if (in3D) {
                SkM44 placed;
                manager.pull(node->getActiveAttribute(id.globalTransform3d), placed);
                layerMatrix = (camera * placed).asM33();
            } else {
                manager.pull(node->getActiveAttribute(id.globalTransform), layerMatrix);
            }
            const context::Scope<context::ShapeTransform> transformScope(manager, layerMatrix);
            std::optional<context::Scope<context::Position>> positionScope;
            if (manager._getContext(context::contextId<context::Position>(), 0)) {
                const SkPoint origin = layerMatrix.mapXY(0, 0);
                positionScope.emplace(manager, num2<double>{origin.x(), origin.y()});
            }
            bool hidden = node->isHiddenOrInvisible(manager);
            if (!hidden) {
                if (in3D) {
                    manager.pull(node->getActiveAttribute(id.polyMesh), layer);
                    layer.trackMatteMode = manager.value<int>(node->getActiveAttribute(id.matteMode));
                } else {
                    // Its 3D descendants are layers of their own in the draw order.
                    const context::Scope<context::Skip3dChildren> skipScope(manager, true);
                    manager.pull(node->getActiveAttribute(id.fullShape), layer);
                }
            }
            if (Attribute* guide = node->getActiveAttribute(id.guideLayer)) {
                const int mode = manager.value<int>(guide);
                layer.isGuide = mode != 0;
                hidden = hidden || mode == 2;
            }
            const bool on = manager.value<bool>(node->getActiveAttribute(id.on));
            const double opacity = manager.value<double>(node->getActiveAttribute(id.opacity)) * 0.01 *
                                   node->hierarchyOpacity(manager);
            if (in3D) {
                if (auto* shape = dynamic_cast<ShapeNode*>(node))
                    layer.setBlendMode(shape->hierarchyBlendMode(manager));
            }
            layer.setTransform(SkMatrix::Concat(layerMatrix, layer.transform()));
            layer.setVisible(on && !hidden);
            layer.setOpacity(opacity);
            layer.inheritsStyle = false;
        }
    }
    PolyMesh& container = mesh->submeshes.front();
    for (PolyMesh& layer : layers)
        container.addSubmesh(std::move(layer));
    container.setFeatherClippingMask(featherMasks);
    container.setFeather(featherAmount);
    mesh->isCompositionReference = true;
    mesh->setOpacity(manager.value<double>(manager.internal(id.opacity)) * 0.01);
    applyCommon(out, manager);
}
