#pragma once

#include "core/geometry/PolyMesh.h"
#include "core/nodes/TransformNode.h"
#include "core/render/items/GraphicsMeshItem.h"

#include <functional>
#include <memory>
#include <unordered_set>

class VisibilityCurve;

// A transform node that draws, and at once the render item through which it is painted, measured and
// hit. It publishes its own mesh with those of its drawable descendants as submeshes ("fullShape"), its
// mesh at its opacity ("renderShape") and its on-state ("outOn"); updateRenderTree takes its current
// mesh for painting. Visibility, opacity and render-transform answers combine the node's attributes
// with those of its drawable ancestors; nodes of other kinds in between are looked through.
class DrawableNode : public TransformNode, public GraphicsMeshItem {
public:
    DrawableNode();
    ~DrawableNode() override;

    void willParentUnder(NodeBase* parent) override;
    void reconfigure() override;
    void didReorderChild(NodeBase* child) override;
    void setup() override;
    bool isHiddenByAttr(InputManager& manager) const override;
    bool isHiddenByAttr() const override;
    // Switched off at the current time, or hidden by itself or a drawable ancestor.
    bool isHidden() const override;
    // Text layers answer true, so that tools and layouts can tell them apart.
    virtual bool isTextShape() const;
    // The overlay that paintUtility draws in the viewport; empty here.
    virtual PolyMesh overlayMesh(const SkMatrix& matrix);

    bool isVisible() const override;
    bool isHittable() const override;
    bool drawOnTopOfParent() const override;
    bool drawsIn3D() const override;
    SkM44 renderTransform3d() const override;
    SkMatrix renderTransform() const override;
    void paint(ShapeRendering::PaintInfo info) override;
    DrawableNode* renderParent() const override;
    // The drawable children, last child first.
    void visitRenderChildren(const std::function<void(IRenderItem*)>& visitor) const override;
    bool isWireframe() const override;
    void paintUtility(const SkMatrix& matrix, ShapeRendering::PaintInfo info) override;
    const PolyMesh& getMesh() const override;
    void extractPaintInfo(ShapeRendering::PaintInfo& info) override;
    bool hasChildren() const override;

    Attribute* fullShapeAttr() const;
    Attribute* renderShapeAttr() const;
    // Takes the current "polyMesh" of this node and of every drawable descendant whose "renderStatus"
    // is dirty; clean subtrees cost one flag test per node.
    void updateRenderTree();
    // The drawable children that are not 3D, and theirs, last child first.
    static void get2dRenderChildren(DrawableNode* node, std::unordered_set<DrawableNode*>& children);

    bool hidden() const;
    bool isHiddenOrInvisible() const;
    // As above with pulled values; the walk stops at the enclosing composition.
    bool isHiddenOrInvisible(InputManager& manager) const;
    // The product of the drawable ancestors' opacities, the node's own left out.
    double hierarchyOpacity() const;
    double hierarchyOpacity(InputManager& manager) const;
    VisibilityCurve* getVisCurve() const;
    SkM44 globalRenderTransform3d() const;
    // Projected through the composition's camera when the node is 3D.
    SkMatrix globalRenderTransform() const;

protected:
    void calcFullShape(Var& out, InputManager& manager);
    void calcRenderShape(Var& out, InputManager& manager);
    // The mesh taken by the last updateRenderTree.
    PolyMesh& renderMesh() { return *renderMesh_; }

private:
    void calcOn(Var& out, InputManager& manager);

    std::shared_ptr<PolyMesh> renderMesh_;
};

namespace orrery {

// The nearest drawable nodes below the node, looking through nodes of other kinds; in child order.
std::vector<DrawableNode*> drawableChildren(const NodeBase* node);
// The nearest drawable node strictly above the node.
DrawableNode* drawableParent(const NodeBase* node);

} // namespace orrery
