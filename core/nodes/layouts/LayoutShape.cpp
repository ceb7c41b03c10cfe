#include "core/nodes/layouts/LayoutShape.h"

#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/Context.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/ShapeNodeIds.h"
#include "core/nodes/data/LayoutFunctor.h"
#include "core/nodes/layouts/LayoutConsumer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct LayoutShapeIds {
    explicit LayoutShapeIds(const NodeDefinition* definition)
        : resolution(getAttrId(definition, "resolution")), layoutItems(getAttrId(definition, "layoutItems")),
          useIndex(getAttrId(definition, "useIndex")), layout(getAttrId(definition, "layout")) {}

    int resolution, layoutItems, useIndex, layout;
};

// The entry children, by position.
enum Child : size_t {
    InputShape,
    UseItem,
    IsSpacer,
    AnchorBottom,
    VerticalAlignment,
    HorizontalAlignment,
    ColumnSpan,
    RowSpan,
    UseCell,
    CellPosition,
    ChildCount
};

} // namespace

void layoutShape::setup() {
    ShapeNode::setup();
    setNodeOutput("polyMesh", &layoutShape::calcMesh);
}

void layoutShape::calcMesh(Var& out, InputManager& manager) {
    static const LayoutShapeIds ids(definition());
    if (!orrery::heldValue<PolyMesh>(out) || !isUsed(manager))
        return;
    const ShapeNodeIds& shape = shapeIds();
    const auto size = manager.value<num2<double>>(manager.internal(ids.resolution));
    Attribute* items = getActiveAttribute(ids.layoutItems);
    bool useIndex = false;
    manager.pull(manager.internal(ids.useIndex), useIndex);
    const int base = useIndex ? manager.contextValue<context::Index>(0) : 0;

    const size_t entries = items ? items->getChildren().size() : 0;
    orrery::RowSettings settings(entries);
    std::vector<orrery::Rect> rects;
    std::vector<PolyMesh> meshes;
    int k = 0;
    for (size_t e = 0; e < entries; ++e) {
        Attribute* entry = items->getChild(e);
        if (!entry || entry->getChildren().size() < ChildCount ||
            !manager.value<bool>(entry->getChild(UseItem)))
            continue;
        const context::Scope<context::Index> index(manager, base + k);
        const int isSpacer = manager.value<int>(entry->getChild(IsSpacer));
        const bool anchorBottom = manager.value<bool>(entry->getChild(AnchorBottom));
        const double vertical = manager.value<double>(entry->getChild(VerticalAlignment));
        const double horizontal = manager.value<double>(entry->getChild(HorizontalAlignment));
        const int columnSpan = manager.value<int>(entry->getChild(ColumnSpan));
        const int rowSpan = manager.value<int>(entry->getChild(RowSpan));
        const bool useCell = manager.value<bool>(entry->getChild(UseCell));
        const auto cellPosition = manager.value<num2<double>>(entry->getChild(CellPosition));
        Attribute* link = entry->getChild(InputShape);
        if (isSpacer != 0) {
            const auto mesh = manager.value<PolyMesh>(manager.external(link, shape.polyMesh));
            rects.push_back(mesh.fullBoundingBox());
            meshes.emplace_back();
        } else {
            auto* item = dynamic_cast<ShapeNode*>(link->inputNode());
            if (!item)
                continue;
            auto mesh = manager.value<PolyMesh>(manager.external(link, shape.fullShape));
            const orrery::Rect box = mesh.fullBoundingBox();
            const num2<double> centre{box.position.x + std::abs(box.size.x) / 2,
                                      box.position.y + std::abs(box.size.y) / 2};
            const double anchor = anchorBottom && !item->isTextShape() ? centre.y - box.size.y / 2 : 0.0;
            const num2<double> measured{box.size.x == 0.0 ? 0.0002 : box.size.x,
                                        box.size.y == 0.0 ? 0.0002 : box.size.y};
            rects.emplace_back(num2<double>{centre.x, anchor}, measured);
            meshes.push_back(std::move(mesh));
        }
        settings.verticalAlignments.push_back(vertical);
        settings.horizontalAlignments.push_back(horizontal);
        settings.columnSpans.push_back(columnSpan);
        settings.rowSpans.push_back(rowSpan);
        settings.useCells.push_back(useCell);
        settings.cellPositions.push_back(cellPosition);
        ++k;
    }

    const std::vector<orrery::Rect> measured = rects;
    const orrery::Rect bounds =
        orrery::runLayout(manager, manager.internal(ids.layout), rects, settings, size);

    PolyMesh result;
    for (size_t i = 0; i < meshes.size(); ++i) {
        const orrery::Rect& r = rects[i];
        if (!(r.size.x > 0.0 && r.size.y > 0.0))
            continue;
        const orrery::Rect& o = measured[i];
        const SkMatrix place =
            SkMatrix::Translate(float(r.position.x + r.size.x / 2), float(r.position.y + r.size.y / 2));
        SkMatrix transform = SkMatrix::Concat(meshes[i].totalTransform(), place);
        if (settings.scaleToFit) {
            const num2<double> scale = orrery::fitScale(r, o, settings, i);
            transform = SkMatrix::Concat(
                SkMatrix::Concat(meshes[i].totalTransform(),
                                 SkMatrix::Translate(float(-o.position.x), float(-o.position.y))),
                SkMatrix::Concat(place, SkMatrix::Scale(float(scale.x), float(scale.y))));
        }
        meshes[i].setTransform(transform);
        result.addSubmesh(std::move(meshes[i]));
    }
    result.geometry()->addRect(bounds);
    out.set_value<PolyMesh>(std::move(result));
    applyCommon(out, manager);
}
