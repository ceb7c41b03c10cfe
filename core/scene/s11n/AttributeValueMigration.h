#pragma once

#include <functional>
#include <string>

class Var;

namespace s11n {
struct File;
struct Node;
} // namespace s11n

namespace orrery {

// Converts a stored value in place.
using ValueConverter = std::function<void(Var&)>;
// Converts one keyframe value of the animation curve that drives the attribute.
using KeyframeConverter = std::function<void(double&)>;
// Handles a node whose attribute is driven by something other than an animation curve.
using DrivenConverter = std::function<void(s11n::Node&)>;

// Changes the meaning of one attribute of one node type wherever its value lives. For every node of the
// type, in file order: the stored value (or, where the node lacks the attribute, a private copy of
// defaultValue, then stored) goes through convertValue; when the attribute is driven by an
// "animationCurve", the keyframes of the curve's first numeric layer go through convertKeyframe, once per
// curve however many nodes it drives; when it is driven by any other node, the node goes to convertDriven.
// Every converter must hold a callable.
void migrateAttributeValue(s11n::File& file, const std::string& nodeType, const std::string& attrId,
                           const Var& defaultValue, const ValueConverter& convertValue,
                           const KeyframeConverter& convertKeyframe, const DrivenConverter& convertDriven);

} // namespace orrery
