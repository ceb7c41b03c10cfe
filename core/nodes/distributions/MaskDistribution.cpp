#include "core/nodes/distributions/MaskDistribution.h"

#include "core/geometry/MeshWalk.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/ShapeNode.h"
#include "core/nodes/ShapeNodeIds.h"
#include "core/nodes/TransformNode.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/distributions/DistributionOutput.h"

#include "include/core/SkCanvas.h"
#include "include/core/SkImageInfo.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPixmap.h"

#include <algorithm>
#include <vector>

namespace {

struct MaskIds {
    explicit MaskIds(const NodeDefinition* definition)
        : input(getAttrId(definition, "input")), masks(getAttrId(definition, "masks")) {}

    int input, masks;
};

// Modes 1 and 3 cut the shape out; every other mode adds it.
SkColor maskColor(int mode) {
    return mode == 1 || mode == 3 ? SK_ColorBLACK : SK_ColorWHITE;
}

CompNode* enclosingComp(const NodeBase* node) {
    for (NodeBase* ancestor = node->hierarchy()->getParent(); ancestor;
         ancestor = ancestor->hierarchy()->getParent()) {
        if (auto* comp = dynamic_cast<CompNode*>(ancestor))
            return comp;
    }
    return nullptr;
}

} // namespace

void maskDistribution::reconfigure() {
    getNodeAttribute("masks")->port().clearDynamicNotifiers();
}

void maskDistribution::onIncomingConnection(Attribute* attribute) {
    if (attribute->topmost() != getNodeAttribute("masks"))
        return;
    attribute->port().addInternalInput("fullShape");
    attribute->port().addInternalInput("globalTransform");
}

void maskDistribution::setup() {
    setNodeOutput("out", &maskDistribution::calcOut);
}

void maskDistribution::calcOut(Var& out, InputManager& manager) {
    static const MaskIds ids(definition());
    PointData* points = distributions::pointsOf(out);
    if (!isEnabled() || !points)
        return;
    Attribute* masks = getActiveAttribute(ids.masks);
    if (!masks || masks->getChildren().empty())
        return;
    const std::vector<Attribute*>& entries = masks->getChildren();
    const auto enabled = [&](Attribute* entry) {
        return entry->getChildren().size() >= 3 && manager.value<bool>(entry->getChild(size_t{1}));
    };
    if (std::none_of(entries.begin(), entries.end(), enabled))
        return;
    distributions::preparePoints(*points, 0);
    distributions::pullDistribution(manager, manager.internal(ids.input), *points);
    const CompNode* comp = enclosingComp(this);
    if (!comp)
        return;

    PointData filtered;
    filtered.reserve(points->positions.size());
    const num2<int> resolution = comp->getResolution();
    const int w = resolution.x;
    const int h = resolution.y;
    // A composition of no size has no mask to paint: every point lies outside it.
    if (w > 0 && h > 0) {
        if (!surface_ || surface_->width() != w || surface_->height() != h)
            surface_ =
                SkSurface::MakeRaster(SkImageInfo::Make(w, h, kBGRA_8888_SkColorType, kUnpremul_SkAlphaType));
    }
    if (w > 0 && h > 0 && surface_) {
        SkCanvas* canvas = surface_->getCanvas();
        const SkMatrix toPixels =
            SkMatrix::Concat(SkMatrix::Translate(float(w) / 2, float(h) / 2), SkMatrix::Scale(1, -1));
        canvas->setMatrix(toPixels);
        canvas->drawColor(SK_ColorBLACK, SkBlendMode::kSrc);
        for (Attribute* entry : entries) {
            if (entry->getChildren().size() < 3)
                continue;
            Attribute* link = entry->getChild(size_t{0});
            auto* shape = dynamic_cast<ShapeNode*>(link->inputNode());
            if (!shape || !manager.value<bool>(entry->getChild(size_t{1})))
                continue;
            SkPaint paint;
            paint.setColor(maskColor(manager.value<int>(entry->getChild(size_t{2}))));
            paint.setStyle(SkPaint::kFill_Style);
            paint.setAntiAlias(false);
            InputManager step(link, &manager, true);
            const auto mesh = step.value<PolyMesh>(shape->getActiveAttribute(shapeIds().fullShape));
            const SkMatrix transform = TransformNode::getGlobalTransform(shape, step);
            canvas->setMatrix(SkMatrix::Concat(toPixels, transform));
            orrery::forEachPostOrder(mesh, [&](const PolyMesh& part) {
                if (part.visible())
                    canvas->drawPath(part.geometry()->path, paint);
            });
            canvas->setMatrix(toPixels);
        }
        SkPixmap pixels;
        if (surface_->peekPixels(&pixels)) {
            for (size_t j = 0; j < points->positions.size(); ++j) {
                const SkPoint p =
                    toPixels.mapPoint({float(points->positions[j].x), float(points->positions[j].y)});
                if (!(p.fX >= 0 && p.fY >= 0 && p.fX < float(w) && p.fY < float(h)))
                    continue;
                if ((pixels.getColor(int(p.fX), int(p.fY)) & 0x800000u) == 0)
                    continue;
                filtered.positions.push_back(points->positions[j]);
                if (j < points->rotationLines.size())
                    filtered.rotationLines.push_back(points->rotationLines[j]);
                if (j < points->sizes.size())
                    filtered.sizes.push_back(points->sizes[j]);
                // Time offsets go with their points, so particle timing survives the mask.
                if (j < points->timeOffsets.size())
                    filtered.timeOffsets.push_back(points->timeOffsets[j]);
            }
        }
    }
    filtered.useRotations = points->useRotations;
    filtered.fitMode = points->fitMode;
    out.set_value<PointData>(std::move(filtered));
}
