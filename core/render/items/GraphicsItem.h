#pragma once

#include "core/geometry/Manipulator2D.h"
#include "core/geometry/PolyMesh.h"
#include "core/render/items/GraphicsMeshItem.h"

#include <vector>

// A render item outside the scene graph, for overlays, handles and editor views: it owns its mesh, its
// 2D transform and its children, and is painted and picked like any render item. An item is in its
// parent's child list exactly when its parent pointer names that parent; a root owns its whole subtree.
class GraphicsItem : public GraphicsMeshItem {
public:
    // How a drag may move the item.
    enum MovementType : int32_t {
        Free = 0,
        HorizontalOnly = 1,
        VerticalOnly = 2,
        Fixed = 3,
    };

    GraphicsItem();
    explicit GraphicsItem(PolyMesh mesh);
    // Leaves its parent, then deletes its children, last first.
    ~GraphicsItem() override;

    const PolyMesh& getMesh() const override;
    void setMesh(PolyMesh mesh);
    // Edits through it must be followed by commitMeshChange, or the bounds keep the previous mesh.
    PolyMesh& getMutableMesh();
    void commitMeshChange();
    void setVisible(bool visible);

    // Constrained by the movement type: one axis kept, or no move at all when fixed.
    void setPosition(num2<double> position);
    void setRotation(double degrees);
    void setScale(const num2<double>& scale);
    void setPivot(const num2<double>& pivot);
    void setMovementType(MovementType type);

    // Moves the item under parent (its last child, or first with atFront); null detaches it and hands it
    // to the caller. A parent inside the item's own subtree is refused, as it would cut the subtree off
    // into a cycle.
    void setParentItem(GraphicsItem* parent, bool atFront = false);
    // Detaches every child without deleting it: the caller takes them over.
    void clearChildren();
    const std::vector<GraphicsItem*>& childItems() const;
    // Appends every descendant, depth first, parents before their children.
    void getOffspring(std::vector<GraphicsItem*>& out) const;

    SkMatrix renderSceneTransform() const;
    GraphicsItem* renderParent() const override;
    void visitRenderChildren(const std::function<void(IRenderItem*)>& visitor) const override;
    // Pivot, skew, scale, rotation, then position: item coordinates into the parent's.
    SkMatrix renderTransform() const override;
    SkM44 renderTransform3d() const override;

private:
    void addChild(GraphicsItem* child, bool atFront);
    GraphicsItem* takeChild(GraphicsItem* child);

    PolyMesh mesh_;
    MovementType movementType_ = Free;
    Manipulator2D transform_;
    GraphicsItem* parent_ = nullptr;
    std::vector<GraphicsItem*> children_;
};
