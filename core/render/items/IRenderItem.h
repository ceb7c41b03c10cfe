#pragma once

#include "core/geometry/Path.h"
#include "core/geometry/Rect.h"
#include "core/render/painting/PaintInfo.h"
#include "core/values/Num.h"
#include "include/core/SkM44.h"
#include "include/core/SkMatrix.h"

#include <functional>
#include <optional>
#include <vector>

// What a painter, a hit tester and a bounds query need of one item of a render tree: visibility, a
// parent and children, 2D and 3D transforms relative to the parent, bounds, hit tests and painting.
// Items are owned elsewhere (by the graph, for drawable nodes); the tree holds plain pointers.
class IRenderItem {
public:
    virtual ~IRenderItem();
    virtual orrery::Rect getStyledBounds() const = 0;
    virtual orrery::Path outline() const = 0;
    virtual orrery::Rect boundingRect() const = 0;
    virtual orrery::Rect totalBoundingRect(const SkMatrix& matrix) const = 0;
    virtual bool isVisible() const = 0;
    virtual bool isHittable() const;
    // Gizmo-like items are measured and hit by their outline rather than by their mesh.
    virtual bool hasOutline() const;
    virtual bool drawOnTopOfParent() const;
    virtual bool isGuide() const;
    virtual bool drawsIn3D() const;
    virtual SkM44 renderTransform3d() const = 0;
    virtual SkMatrix renderTransform() const = 0;
    // The path is in scene space; a view matrix is used only by items drawn in 3D.
    virtual bool hitTest(const orrery::Path& path, std::optional<SkM44> view) const;
    // The point is used unchanged, in the item's own space.
    virtual bool hitTestPoint(num2<double> point, std::optional<SkM44> view) const;
    // Append every visible, hittable item hit, parents before their children; out is never cleared.
    virtual void recursiveHitTest(num2<double> point, std::vector<IRenderItem*>& out,
                                  std::optional<SkM44> view) const;
    virtual void recursiveHitTest(const orrery::Path& path, std::vector<IRenderItem*>& out,
                                  std::optional<SkM44> view) const;
    // Both in the item's own space.
    virtual bool recursiveStyledPathIntersection(const orrery::Path& path) const = 0;
    virtual bool recursivelyTestIfPathContainsPoint(num2<double> point) const = 0;
    virtual void paint(ShapeRendering::PaintInfo info) = 0;
    virtual IRenderItem* renderParent() const = 0;
    virtual void visitRenderChildren(const std::function<void(IRenderItem*)>& visitor) const = 0;

    // The render transforms from the root of the tree down to this item.
    SkMatrix renderSceneTransform() const;
    SkM44 renderSceneTransform3d() const;

    // The square of the radius in pixels around the centre, at the view's scale in pixels per unit.
    bool hitTest(num2<double> centre, double radius, num2<double> scale, std::optional<SkM44> view) const;
    void recursiveHitTest(orrery::Rect rect, std::vector<IRenderItem*>& out, std::optional<SkM44> view) const;
    void recursiveHitTest(num2<double> centre, double radius, num2<double> scale,
                          std::vector<IRenderItem*>& out, std::optional<SkM44> view) const;
};
