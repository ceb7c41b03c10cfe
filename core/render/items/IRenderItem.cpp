#include "core/render/items/IRenderItem.h"

#include "include/core/SkRect.h"

#include <algorithm>

namespace {

// Lines and points still overlap once their bounds have some extent.
orrery::Rect epsilonExpand(orrery::Rect rect) {
    if (rect.size.x == 0.0) {
        rect.position.x -= 0.0001;
        rect.size.x += 0.0002;
    }
    if (rect.size.y == 0.0) {
        rect.position.y -= 0.0001;
        rect.size.y += 0.0002;
    }
    return rect;
}

orrery::Path rectPath(const orrery::Rect& rect) {
    orrery::Path path;
    path.addRect(rect);
    return path;
}

orrery::Rect hitSquare(num2<double> centre, double radius, num2<double> scale) {
    const num2<double> size{radius / scale.x, radius / scale.y};
    return orrery::Rect({centre.x - size.x * 0.5, centre.y - size.y * 0.5}, size);
}

template <typename Matrix> Matrix inverseOrIdentity(const Matrix& matrix) {
    Matrix inverse;
    return matrix.invert(&inverse) ? inverse : Matrix();
}

} // namespace

IRenderItem::~IRenderItem() = default;

bool IRenderItem::isHittable() const {
    return isVisible();
}

bool IRenderItem::hasOutline() const {
    return false;
}

bool IRenderItem::drawOnTopOfParent() const {
    return true;
}

bool IRenderItem::isGuide() const {
    return false;
}

bool IRenderItem::drawsIn3D() const {
    return false;
}

SkMatrix IRenderItem::renderSceneTransform() const {
    SkMatrix scene = renderTransform();
    for (const IRenderItem* parent = renderParent(); parent; parent = parent->renderParent())
        scene.postConcat(parent->renderTransform());
    return scene;
}

SkM44 IRenderItem::renderSceneTransform3d() const {
    SkM44 scene = renderTransform3d();
    for (const IRenderItem* parent = renderParent(); parent; parent = parent->renderParent())
        scene.postConcat(parent->renderTransform3d());
    return scene;
}

bool IRenderItem::hitTest(const orrery::Path& path, std::optional<SkM44> view) const {
    if (path.empty())
        return false;
    const orrery::Rect query = epsilonExpand(path.controlPointRect());
    SkMatrix scene;
    if (drawsIn3D()) {
        SkM44 scene3d = renderSceneTransform3d();
        if (view)
            scene3d.postConcat(*view);
        scene = scene3d.asM33();
        orrery::Path bounds = rectPath(epsilonExpand(boundingRect()));
        bounds.transform(scene);
        if (!bounds.intersects(rectPath(query)))
            return false;
    } else {
        scene = renderSceneTransform();
        const orrery::Rect own = epsilonExpand(boundingRect());
        const SkRect mapped = scene.mapRect(SkRect::MakeXYWH(float(own.position.x), float(own.position.y),
                                                             float(own.size.x), float(own.size.y)));
        const double left = std::max(double(mapped.left()), query.position.x);
        const double right = std::min(double(mapped.right()), query.position.x + query.size.x);
        const double top = std::max(double(mapped.top()), query.position.y);
        const double bottom = std::min(double(mapped.bottom()), query.position.y + query.size.y);
        if (!(right > left && bottom > top))
            return false;
    }
    orrery::Path local = path;
    local.transform(inverseOrIdentity(scene));
    return recursiveStyledPathIntersection(local);
}

bool IRenderItem::hitTestPoint(num2<double> point, std::optional<SkM44>) const {
    return boundingRect().contains(point) && recursivelyTestIfPathContainsPoint(point);
}

void IRenderItem::recursiveHitTest(num2<double> point, std::vector<IRenderItem*>& out,
                                   std::optional<SkM44> view) const {
    if (!isVisible() || !isHittable())
        return;
    if (hitTestPoint(point, view))
        out.push_back(const_cast<IRenderItem*>(this));
    visitRenderChildren([&](IRenderItem* child) { child->recursiveHitTest(point, out, view); });
}

void IRenderItem::recursiveHitTest(const orrery::Path& path, std::vector<IRenderItem*>& out,
                                   std::optional<SkM44> view) const {
    if (!isVisible() || !isHittable())
        return;
    if (hitTest(path, view))
        out.push_back(const_cast<IRenderItem*>(this));
    visitRenderChildren([&](IRenderItem* child) { child->recursiveHitTest(path, out, view); });
}

bool IRenderItem::hitTest(num2<double> centre, double radius, num2<double> scale,
                          std::optional<SkM44> view) const {
    return hitTest(rectPath(hitSquare(centre, radius, scale)), view);
}

void IRenderItem::recursiveHitTest(orrery::Rect rect, std::vector<IRenderItem*>& out,
                                   std::optional<SkM44> view) const {
    recursiveHitTest(rectPath(epsilonExpand(rect)), out, view);
}

void IRenderItem::recursiveHitTest(num2<double> centre, double radius, num2<double> scale,
                                   std::vector<IRenderItem*>& out, std::optional<SkM44> view) const {
    recursiveHitTest(rectPath(hitSquare(centre, radius, scale)), out, view);
}
