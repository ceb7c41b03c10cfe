#include "core/graph/CurveAttributes.h"

#include "core/graph/NodeBase.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/util/KeyData.h"

namespace orrery::curveattr {

namespace {

int lookUp(const NodeBase* curve, const char* name) {
    return getAttrId(curve->definition(), name);
}

int keyframeAttrId(const char* name) {
    return getAttrId(requireDefinition_("keyframe"), name);
}

} // namespace

int keyframes(const NodeBase* curve) {
    static const int id = lookUp(curve, "keyframes");
    return id;
}

int keyframesOrderCache(const NodeBase* curve) {
    static const int id = lookUp(curve, "keyframesOrderCache");
    return id;
}

int animationLayers(const NodeBase* curve) {
    static const int id = lookUp(curve, "animationLayers");
    return id;
}

int activeAnimationLayer(const NodeBase* curve) {
    static const int id = lookUp(curve, "activeAnimationLayer");
    return id;
}

int disableAnimationLayers(const NodeBase* curve) {
    static const int id = lookUp(curve, "disableAnimationLayers");
    return id;
}

int preInfinity(const NodeBase* curve) {
    static const int id = lookUp(curve, "preInfinity");
    return id;
}

int postInfinity(const NodeBase* curve) {
    static const int id = lookUp(curve, "postInfinity");
    return id;
}

int controlType(const NodeBase* curve) {
    static const int id = lookUp(curve, "controlType");
    return id;
}

int percent(const NodeBase* curve) {
    static const int id = lookUp(curve, "percent");
    return id;
}

int rigControlValues(const NodeBase* curve) {
    static const int id = lookUp(curve, "rigControlValues");
    return id;
}

int keyFrame() {
    static const int id = keyframeAttrId("frame");
    return id;
}

int keyData() {
    static const int id = keyframeAttrId("data");
    return id;
}

int keyLayer() {
    static const int id = keyframeAttrId("layer");
    return id;
}

int frameOf(const NodeBase* keyframe) {
    return keyframe->getAttr(keyFrame()).as<int>();
}

const KeyData* keyDataOf(const NodeBase* keyframe) {
    return keyframe->getAttr(keyData()).as_ptr<KeyData>();
}

} // namespace orrery::curveattr
