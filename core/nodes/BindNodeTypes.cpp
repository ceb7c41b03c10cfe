#include "core/nodes/BindNodeTypes.h"

#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/AssetNode.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/ComponentNode.h"
#include "core/nodes/GroupNode.h"
#include "core/nodes/KeyframeNode.h"
#include "core/nodes/PlanarCamera.h"
#include "core/nodes/RigControlNode.h"
#include "core/nodes/ShapeNode.h"
#include "core/nodes/TimeMarkerNode.h"
#include "core/nodes/VisibilityCurve.h"

#include <memory>

namespace orrery {

namespace {

template <typename T> void bindClass(NodeClassRegistry& registry, const char* type) {
    registry.setCreator(type, [] { return std::make_unique<T>(); });
}

} // namespace

void bindNodeTypesAndClasses() {
    NodeClassRegistry& registry = *NodeClassRegistry::Default();
    bindClass<ShapeNode>(registry, "shape");
    bindClass<AssetNode>(registry, "asset");
    bindClass<GroupNode>(registry, "group");
    bindClass<ComponentNode>(registry, "component");
    bindClass<CompNode>(registry, "compNode");
    bindClass<AnimationCurveNode>(registry, "animationCurve");
    bindClass<PlanarCamera>(registry, "planarCamera");
    bindClass<TimeMarkerNode>(registry, "timeMarker");
    bindClass<TimeMarkerFolder>(registry, "timeMarkerFolder");
    bindClass<KeyframeNode>(registry, "keyframe");
    bindClass<RigControlNode>(registry, "rigControl");
    bindClass<VisibilityCurve>(registry, "visibilityCurve");
}

} // namespace orrery
