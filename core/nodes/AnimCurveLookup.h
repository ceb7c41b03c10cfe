#pragma once

class Attribute;
class AnimationCurveNode;

namespace orrery {

// The first keyframed curve of numbers up the chain of input connections that starts at the attribute;
// other curves are passed through like any node.
AnimationCurveNode* getAnimCurveFromAttr(Attribute* attribute);

} // namespace orrery
