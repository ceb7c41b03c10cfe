#pragma once

#include <utility>
#include <vector>

class AnimationCurveBase;
class AnimationCurveNode;
class AnimationCurvePath;
class Attribute;
class NodeBase;
class TransformNode;
struct Manipulator2D;
struct Manipulator3D;

namespace orrery {

// Questions the editors ask about one node or attribute, and the writing of transform decompositions.

// Whether the node's "inputPath" is fed by an animated path.
bool hasPathAnimation(NodeBase* node);
// Sets "position", "rotation", "scale", "skew" and "pivot" in that order; a missing attribute is passed
// over with the node's own message.
void assignManipulator(TransformNode* node, const Manipulator2D& manipulator);
// The same, each as three values, and "is3d" last.
void assignManipulator3d(TransformNode* node, const Manipulator3D& manipulator);
// The curve feeding the attribute, when it is one of that kind.
AnimationCurveBase* getCurve(const Attribute* attribute);
AnimationCurveNode* getNumericCurve(const Attribute* attribute);
AnimationCurvePath* getPathCurve(const Attribute* attribute);
// Whether the attribute, or the attribute it is a child of, feeds an attribute whose id holds "override".
bool isPreCompOverrideAttr(const Attribute* attribute);
// The colour and the stroke material of a shape, from its first "hiddenFolder" child; either may be null.
std::pair<NodeBase*, NodeBase*> getMaterialNodes(NodeBase* node);
// Whether any of the attributes (or their children) is fed by another node that is not a keyframe curve.
bool anyOtherConnections(std::vector<Attribute*> attributes);

} // namespace orrery
