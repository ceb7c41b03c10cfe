// The parts of a mesh item that look along its render tree: depth, ancestors, the transforms between
// items, the clip paths of ancestors and the clipped hit tests.

#include "core/render/items/GraphicsMeshItem.h"

namespace {

SkMatrix inverseOrIdentity(const SkMatrix& matrix) {
    SkMatrix inverse;
    return matrix.invert(&inverse) ? inverse : SkMatrix::I();
}

// The product of the render transforms from the item up to, and not including, the ancestor.
SkMatrix transformUpTo(const IRenderItem* item, const IRenderItem* ancestor) {
    SkMatrix product = SkMatrix::I();
    for (; item && item != ancestor; item = item->renderParent())
        product.postConcat(item->renderTransform());
    return product;
}

int depthOf(const IRenderItem* item) {
    int depth = 0;
    for (const IRenderItem* parent = item->renderParent(); parent; parent = parent->renderParent())
        ++depth;
    return depth;
}

} // namespace

int GraphicsMeshItem::depth() const {
    return depthOf(this);
}

bool GraphicsMeshItem::isAncestorOf(const GraphicsMeshItem* other) const {
    if (!other || other == this)
        return false;
    for (const IRenderItem* parent = other->renderParent(); parent; parent = parent->renderParent()) {
        if (parent == this)
            return true;
    }
    return false;
}

const GraphicsMeshItem* GraphicsMeshItem::commonAncestorItem(const GraphicsMeshItem* other) const {
    if (!other)
        return nullptr;
    if (other == this)
        return other;
    const IRenderItem* a = this;
    const IRenderItem* b = other;
    int depthA = depthOf(a);
    int depthB = depthOf(b);
    for (; depthA > depthB; --depthA)
        a = a->renderParent();
    for (; depthB > depthA; --depthB)
        b = b->renderParent();
    while (a && b && a != b) {
        a = a->renderParent();
        b = b->renderParent();
    }
    return a == b ? dynamic_cast<const GraphicsMeshItem*>(a) : nullptr;
}

SkMatrix GraphicsMeshItem::itemTransform(const GraphicsMeshItem* other) const {
    if (!other || other == this)
        return SkMatrix::I();
    const IRenderItem* parent = renderParent();
    if (other == parent)
        return renderTransform();
    if (other->renderParent() == this)
        return inverseOrIdentity(other->renderTransform());
    if (parent && other->renderParent() == parent)
        return SkMatrix::Concat(inverseOrIdentity(other->renderTransform()), renderTransform());
    const GraphicsMeshItem* common = commonAncestorItem(other);
    if (!common)
        return SkMatrix::Concat(inverseOrIdentity(other->renderSceneTransform()), renderSceneTransform());
    if (common == other)
        return transformUpTo(this, other);
    if (common == this)
        return inverseOrIdentity(transformUpTo(other, this));
    return SkMatrix::Concat(inverseOrIdentity(other->itemTransform(common)), itemTransform(common));
}

bool GraphicsMeshItem::hasGlobalClipPath() const {
    for (const IRenderItem* parent = renderParent(); parent; parent = parent->renderParent()) {
        const auto* item = dynamic_cast<const GraphicsMeshItem*>(parent);
        if (item && item->hasClippingMask())
            return true;
    }
    return false;
}

orrery::Path GraphicsMeshItem::globalClipPath() const {
    return limitedGlobalClipPath(nullptr);
}

orrery::Path GraphicsMeshItem::limitedGlobalClipPath(const GraphicsMeshItem* limit) const {
    if (!hasGlobalClipPath())
        return {};
    orrery::Path clip = hasClippingMask() ? clipPath() : orrery::Path();
    const GraphicsMeshItem* space = this;
    for (const IRenderItem* parent = renderParent(); parent && parent != limit;
         parent = parent->renderParent()) {
        const auto* ancestor = dynamic_cast<const GraphicsMeshItem*>(parent);
        if (!ancestor || !ancestor->hasClippingMask())
            continue;
        clip.transform(space->itemTransform(ancestor));
        space = ancestor;
        clip = clip.empty() ? ancestor->clipPath() : clip.intersected(ancestor->clipPath());
        if (clip.empty())
            return {};
    }
    clip.transform(space->itemTransform(this));
    return clip;
}

void GraphicsMeshItem::recursiveHitTest(num2<double> point, std::vector<IRenderItem*>& out,
                                        std::optional<SkM44> view) const {
    if (!isVisible() || !isHittable())
        return;
    if (hasClippingMask() && !hitTestIgnoresClip() && !clipPath().contains(point))
        return;
    IRenderItem::recursiveHitTest(point, out, view);
}

void GraphicsMeshItem::recursiveHitTest(const orrery::Path& path, std::vector<IRenderItem*>& out,
                                        std::optional<SkM44> view) const {
    if (!isVisible() || !isHittable())
        return;
    orrery::Path query = path;
    if (hasClippingMask() && !hitTestIgnoresClip())
        query = query.intersected(clipPath());
    if (query.empty())
        return;
    IRenderItem::recursiveHitTest(query, out, view);
}

bool GraphicsMeshItem::recursiveStyledPathIntersection(const orrery::Path& path) const {
    if (hasOutline())
        return outline().intersects(path);
    if (useBoundsForHitTesting()) {
        orrery::Path bounds;
        bounds.addRect(boundingRect());
        return path.intersects(bounds);
    }
    return getMesh().intersectsWithStyle(path);
}

bool GraphicsMeshItem::recursivelyTestIfPathContainsPoint(num2<double> point) const {
    if (hasOutline())
        return outline().contains(point);
    if (useBoundsForHitTesting())
        return boundingRect().contains(point);
    return getMesh().styledPathContains(point);
}
