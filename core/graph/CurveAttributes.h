#pragma once

class KeyData;
class NodeBase;

// Attribute ids that curve code reads. The curve attributes belong to the "animationCurveBase"
// definition that every curve type derives from, so they carry the same id in every curve type: each
// is looked up once per process in the definition of the first curve that asks.
namespace orrery::curveattr {

int keyframes(const NodeBase* curve);
int keyframesOrderCache(const NodeBase* curve);
int animationLayers(const NodeBase* curve);
int activeAnimationLayer(const NodeBase* curve);
int disableAnimationLayers(const NodeBase* curve);
int preInfinity(const NodeBase* curve);
int postInfinity(const NodeBase* curve);
int controlType(const NodeBase* curve);
int percent(const NodeBase* curve);
int rigControlValues(const NodeBase* curve);

// Attributes of a keyframe node ("keyframe" definition).
int keyFrame();
int keyData();
int keyLayer();

// A keyframe node's "frame", brought up to date.
int frameOf(const NodeBase* keyframe);
// A keyframe node's record in "data"; null when the attribute holds none. Valid until "data" changes.
const KeyData* keyDataOf(const NodeBase* keyframe);

} // namespace orrery::curveattr
