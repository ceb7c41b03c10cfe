#pragma once

#include "core/geometry/PolyMesh.h"
#include "core/render/items/DebugRenderHelper.h"
#include "core/render/items/IRenderItem.h"

#include <memory>

class SkCanvas;

// A render item drawn from one PolyMesh that a subclass supplies through getMesh: cached bounds, the
// clipping mask, the paint pipeline with its group-opacity layer and clip, wireframes, the clip paths of
// its ancestors and the transforms between items. Every change of the mesh must be followed by
// updateOutline, or the bounds keep describing the previous mesh.
class GraphicsMeshItem : public IRenderItem, public DebugRenderHelper {
public:
    GraphicsMeshItem();
    ~GraphicsMeshItem() override;
    GraphicsMeshItem(const GraphicsMeshItem&) = delete;
    GraphicsMeshItem& operator=(const GraphicsMeshItem&) = delete;

    orrery::Rect getStyledBounds() const override;
    orrery::Path outline() const override;
    orrery::Rect boundingRect() const override;
    orrery::Rect totalBoundingRect(const SkMatrix& matrix) const override;
    bool isVisible() const override;
    using IRenderItem::recursiveHitTest;
    // The item's clipping mask cuts off the item and its whole subtree, unless hitTestIgnoresClip.
    void recursiveHitTest(num2<double> point, std::vector<IRenderItem*>& out,
                          std::optional<SkM44> view) const override;
    void recursiveHitTest(const orrery::Path& path, std::vector<IRenderItem*>& out,
                          std::optional<SkM44> view) const override;
    bool recursiveStyledPathIntersection(const orrery::Path& path) const override;
    bool recursivelyTestIfPathContainsPoint(num2<double> point) const override;
    // The children beneath (unclipped), then inside the clip the item itself and the children on top;
    // a group mesh below full opacity draws all of it inside one layer of its opacity.
    void paint(ShapeRendering::PaintInfo info) override;

    virtual bool isWireframe() const;
    virtual bool useBoundsForHitTesting() const;
    virtual void paintStyled(ShapeRendering::PaintInfo info);
    // The outlines of the mesh and its direct submeshes in green, blended by difference.
    virtual void paintWireframe(ShapeRendering::PaintInfo info);
    virtual void paintUtility(const SkMatrix& matrix, ShapeRendering::PaintInfo info);
    virtual bool hitTestIgnoresClip() const;
    virtual const PolyMesh& getMesh() const = 0;
    virtual void extractPaintInfo(ShapeRendering::PaintInfo& info);
    virtual bool hasClippingMask() const;
    virtual orrery::Path clipPath() const;
    virtual orrery::Clip clipMode() const;
    virtual bool hasChildren() const;

    // Whether a render ancestor (not the item) clips.
    bool hasGlobalClipPath() const;
    orrery::Path globalClipPath() const;
    // The intersection of the item's own clip with those of its ancestors below limit, in the item's
    // space; empty when no ancestor clips or when the clips leave nothing.
    orrery::Path limitedGlobalClipPath(const GraphicsMeshItem* limit) const;

protected:
    void updateOutline();
    void renderChildren(ShapeRendering::PaintInfo info, SkCanvas& canvas, bool onTop);
    // The matrix from this item's coordinates into other's.
    SkMatrix itemTransform(const GraphicsMeshItem* other) const;
    const GraphicsMeshItem* commonAncestorItem(const GraphicsMeshItem* other) const;
    bool isAncestorOf(const GraphicsMeshItem* other) const;
    int depth() const;

private:
    struct StyledBoundsCache;
    std::unique_ptr<StyledBoundsCache> boundsCache_;
};
