#include "core/render/items/GraphicsMeshItem.h"

#include "core/render/painting/ClipScope.h"
#include "core/render/painting/ShapeRendering.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"

// The styled bounds of the mesh, recomputed on the first query after the mesh changed.
struct GraphicsMeshItem::StyledBoundsCache {
    orrery::Rect bounds;
    bool stale = false;
};

namespace {

bool isEmptyRect(const orrery::Rect& rect) {
    return rect.size.x == 0.0 && rect.size.y == 0.0;
}

} // namespace

GraphicsMeshItem::GraphicsMeshItem() : boundsCache_(std::make_unique<StyledBoundsCache>()) {
    debugDraw = false;
}

GraphicsMeshItem::~GraphicsMeshItem() = default;

void GraphicsMeshItem::updateOutline() {
    boundsCache_->stale = true;
}

orrery::Rect GraphicsMeshItem::getStyledBounds() const {
    if (hasOutline())
        return outline().boundingRect();
    if (boundsCache_->stale) {
        boundsCache_->bounds = getMesh().getStyledBounds(SkMatrix::I());
        boundsCache_->stale = false;
    }
    return boundsCache_->bounds;
}

orrery::Rect GraphicsMeshItem::boundingRect() const {
    return getStyledBounds();
}

orrery::Path GraphicsMeshItem::outline() const {
    return {};
}

orrery::Rect GraphicsMeshItem::totalBoundingRect(const SkMatrix& matrix) const {
    orrery::Rect total = hasOutline() ? outline().boundingRect(matrix) : getMesh().getStyledBounds(matrix);
    visitRenderChildren([&](IRenderItem* child) {
        if (!child->isVisible())
            return;
        const orrery::Rect rect =
            child->totalBoundingRect(SkMatrix::Concat(matrix, child->renderTransform()));
        if (isEmptyRect(rect))
            return;
        if (isEmptyRect(total)) {
            total = rect;
            return;
        }
        total.expandToInclude(rect.position);
        total.expandToInclude({rect.position.x + rect.size.x, rect.position.y + rect.size.y});
    });
    return total;
}

bool GraphicsMeshItem::isVisible() const {
    return getMesh().visible();
}

bool GraphicsMeshItem::isWireframe() const {
    return false;
}

bool GraphicsMeshItem::useBoundsForHitTesting() const {
    return false;
}

bool GraphicsMeshItem::hitTestIgnoresClip() const {
    return false;
}

void GraphicsMeshItem::extractPaintInfo(ShapeRendering::PaintInfo& info) {
    ShapeRendering::extractInfo(getMesh(), info);
}

bool GraphicsMeshItem::hasClippingMask() const {
    return getMesh().hasClippingMask();
}

orrery::Path GraphicsMeshItem::clipPath() const {
    return getMesh().clippingMask();
}

orrery::Clip GraphicsMeshItem::clipMode() const {
    return static_cast<orrery::Clip>(getMesh().clippingMode);
}

bool GraphicsMeshItem::hasChildren() const {
    return false;
}

void GraphicsMeshItem::paint(ShapeRendering::PaintInfo info) {
    SkCanvas& canvas = *info.canvas;
    const PolyMesh& mesh = getMesh();
    const bool groupLayer = mesh.isGroup && mesh.opacity() < 1.0;
    if (groupLayer) {
        SkPaint layerPaint;
        layerPaint.setAntiAlias(true);
        layerPaint.setAlphaf(static_cast<float>(mesh.opacity()));
        canvas.saveLayer(nullptr, &layerPaint);
    }
    if (hasChildren() && info.paintChildren)
        renderChildren(info, canvas, false);
    {
        // A feathered clip is left to the mesh painting, which cuts the geometry and softens the edge.
        ShapeRendering::ClipScope scope(&canvas);
        if (hasClippingMask() && !(info.featherClippingMask && info.feather > 0.0))
            ShapeRendering::applyClip(scope, clipPath(), clipMode(), SkClipOp::kIntersect);
        const bool isolated = info.isolatedNodes && !info.isolatedNodes->empty();
        if (!(info.hideGuides && isGuide()) &&
            (!isolated || info.isolationState == 1 || info.isolationState == 2)) {
            if (!isWireframe())
                paintStyled(info);
            else if (info.paintWireframes)
                paintWireframe(info);
            if (info.isolationState == 2)
                info.isolationState = 0;
        }
        extractPaintInfo(info);
        if (info.paintChildren)
            renderChildren(info, canvas, true);
    }
    if (groupLayer)
        canvas.restore();
}

void GraphicsMeshItem::renderChildren(ShapeRendering::PaintInfo info, SkCanvas& canvas, bool onTop) {
    const bool frame = getMesh().isComposition;
    visitRenderChildren([&](IRenderItem* child) {
        const bool drawnOnTop = frame || child->drawOnTopOfParent();
        if (!child->isVisible() || drawnOnTop != onTop || (info.skip3DChildren && child->drawsIn3D()))
            return;
        const SkMatrix transform = child->renderTransform();
        if (transform.isIdentity()) {
            child->paint(info);
            return;
        }
        const SkMatrix saved = canvas.getTotalMatrix();
        canvas.setMatrix(SkMatrix::Concat(saved, transform));
        ShapeRendering::PaintInfo childInfo = info;
        childInfo.itemMatrix.preConcat(transform);
        child->paint(childInfo);
        canvas.setMatrix(saved);
    });
}

void GraphicsMeshItem::paintStyled(ShapeRendering::PaintInfo info) {
    extractPaintInfo(info);
    ShapeRendering::paintMeshWithoutMaskOrExtract(getMesh(), info);
}

void GraphicsMeshItem::paintWireframe(ShapeRendering::PaintInfo info) {
    ShapeRendering::PaintInfo wire;
    wire.canvas = info.canvas;
    wire.devicePixelRatio = info.devicePixelRatio;
    wire.blendMode = static_cast<int32_t>(SkBlendMode::kDifference);
    Stroke stroke;
    stroke.fill = VectorFill(Color(0xff00ff00u));
    stroke.width = 2.0;
    wire.stroke = stroke;
    const PolyMesh& mesh = getMesh();
    ShapeRendering::paintGeometry(*mesh.geometry(), wire);
    for (const PolyMesh& submesh : mesh.submeshes)
        ShapeRendering::paintGeometry(*submesh.geometry(), wire);
}

void GraphicsMeshItem::paintUtility(const SkMatrix&, ShapeRendering::PaintInfo) {}
