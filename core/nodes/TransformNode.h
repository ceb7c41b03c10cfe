#pragma once

#include "core/geometry/Manipulator2D.h"
#include "core/geometry/Manipulator3D.h"
#include "core/nodes/ElementNode.h"
#include "core/values/Num.h"
#include "include/core/SkM44.h"
#include "include/core/SkMatrix.h"

#include <string_view>

// An element node with a placement: a 2D transform from position, rotation, scale, skew and pivot, an
// optional 3D tilt and depth, and a layout transform imposed by a layout group. It publishes its local,
// global, 3D and scope transforms as outputs that stay wired to its parent's, and keeps its place on
// screen when it is moved under another parent.
class TransformNode : public ElementNode {
public:
    ~TransformNode() override;
    void willParentUnder(NodeBase* parent) override;
    void reconfigure() override;
    void setup() override;
    void onMetaAttrChange(Attribute* attribute) override;

    // Evaluation forms: inputs pulled through the running evaluation.
    virtual SkMatrix getTransform(InputManager& manager);
    virtual SkMatrix globalTransform(InputManager& manager);
    virtual SkM44 getTransform3d(InputManager& manager);
    virtual SkM44 globalTransform3d(InputManager& manager);
    // Its own "is3d", else that of its nearest drawable ancestor.
    virtual bool is3D() const;

    // The product of the ancestors' transforms up to the first transform boundary; the node's own
    // transform is not part of it.
    SkMatrix scopeTransform(InputManager& manager);

    // Current values, brought up to date outside any evaluation.
    SkMatrix getTransform() const;
    SkMatrix globalTransform() const;
    SkMatrix scopeTransform() const;
    SkM44 globalTransform3d() const;
    SkMatrix layoutTransform() const;
    SkMatrix getFrozenTransform() const;
    num2<double> getPivot() const;
    short webExportMode() const;
    bool isTransformBoundary() const;
    // "position" with z negated, as the 3D matrix uses it.
    num3<double> position() const;

    Attribute* transformAttr() const;
    Attribute* globalTransformAttr() const;
    Attribute* transformAttr3d() const;
    Attribute* globalTransformAttr3d() const;
    Attribute* scopeTransformAttr() const;
    Attribute* layoutTransformAttr() const;

    // The nearest transform node strictly above; none at the top.
    TransformNode* transformableParent() const;
    // The transformable parent unless it is a transform boundary.
    TransformNode* scopedTransformableParent() const;
    // The product of the current local transforms from this node up to, and not including, stop.
    SkMatrix parentTransform(const TransformNode* stop) const;
    Manipulator2D getManipulator() const;
    Manipulator3D getManipulator3d() const;

    // For any node; a node that is not a transform node gives the identity.
    static SkMatrix getTransform(const NodeBase* node, InputManager& manager);
    static SkMatrix getGlobalTransform(const NodeBase* node, InputManager& manager);
    // The 3D embedding of the 2D global transform for a node that is not 3D.
    static SkM44 getGlobalTransform3d(const NodeBase* node, InputManager& manager);
    // "position.z", "rotation.x" and "rotation.y": the components that matter only in 3D.
    static bool is3DAttribute(std::string_view path);
    // The placement of a expressed in the branch of the hierarchy that it shares with b.
    static SkMatrix getCommonTransform(NodeBase* a, NodeBase* b, InputManager& manager);
    static SkM44 getCommonTransform3d(NodeBase* a, NodeBase* b, InputManager& manager);

private:
    void calcTransform(Var& out, InputManager& manager);
    void calcGlobalTransform(Var& out, InputManager& manager);
    void calcTransform3d(Var& out, InputManager& manager);
    void calcGlobalTransform3d(Var& out, InputManager& manager);
    void calcScopeTransform(Var& out, InputManager& manager);
};

namespace orrery {

// The 3D tilt of a layer about its own position followed by its depth: T(x, y, -z) · Rx · Ry · T(-x, -y, 0),
// angles in degrees.
SkM44 tiltAndDepth(num3<double> position, num3<double> rotation);

} // namespace orrery
