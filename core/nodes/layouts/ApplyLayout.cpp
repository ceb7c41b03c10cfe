#include "core/nodes/layouts/ApplyLayout.h"

#include "core/geometry/MeshWalk.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/Context.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/data/LayoutFunctor.h"
#include "core/nodes/layouts/LayoutConsumer.h"

#include <cmath>
#include <vector>

namespace {

struct ApplyIds {
    explicit ApplyIds(const NodeDefinition* definition)
        : level(getAttrId(definition, "level")), resolution(getAttrId(definition, "resolution")),
          layout(getAttrId(definition, "layout")),
          verticalAlignment(getAttrId(definition, "verticalAlignment")),
          horizontalAlignment(getAttrId(definition, "horizontalAlignment")),
          rowSpan(getAttrId(definition, "rowSpan")), columnSpan(getAttrId(definition, "columnSpan")) {}

    int level, resolution, layout, verticalAlignment, horizontalAlignment, rowSpan, columnSpan;
};

} // namespace

void applyLayout::setup() {
    setNodeOutput("out", &applyLayout::calcOut);
    getNodeAttribute("out")->context().setPullOnly();
}

void applyLayout::calcOut(Var& out, InputManager& manager) {
    static const ApplyIds ids(definition());
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!isEnabled() || !mesh)
        return;
    const int level = manager.value<int>(manager.internal(ids.level));
    const auto size = manager.value<num2<double>>(manager.internal(ids.resolution));
    orrery::RowSettings settings(level < 0 ? 0 : mesh->countAtDepth(level));
    std::vector<orrery::Rect> rects;
    int k = 0;
    orrery::forEachAtDepth(*mesh, level, [&](PolyMesh& item) {
        const context::Scope<context::Index> index(manager, k++);
        settings.verticalAlignments.push_back(manager.value<double>(manager.internal(ids.verticalAlignment)));
        settings.horizontalAlignments.push_back(
            manager.value<double>(manager.internal(ids.horizontalAlignment)));
        settings.rowSpans.push_back(manager.value<int>(manager.internal(ids.rowSpan)));
        settings.columnSpans.push_back(manager.value<int>(manager.internal(ids.columnSpan)));
        settings.useCells.push_back(false);
        settings.cellPositions.push_back({0.0, 0.0});
        const orrery::Rect box = item.fullBoundingBox();
        rects.emplace_back(num2<double>{box.position.x + std::abs(box.size.x) / 2,
                                        box.position.y + std::abs(box.size.y) / 2},
                           box.size);
    });

    const std::vector<orrery::Rect> measured = rects;
    orrery::runLayout(manager, manager.internal(ids.layout), rects, settings, size);

    size_t i = 0;
    orrery::forEachAtDepth(*mesh, level, [&](PolyMesh& item) {
        const orrery::Rect& r = rects[i];
        const orrery::Rect& o = measured[i];
        const size_t placed = i++;
        if (!(r.size.x > 0.0 && r.size.y > 0.0)) {
            item.setGeometry(orrery::Path());
            return;
        }
        const SkMatrix total = item.totalTransform();
        const SkMatrix unplaced =
            SkMatrix::Concat(total, SkMatrix::Translate(-total.getTranslateX(), -total.getTranslateY()));
        SkMatrix place =
            SkMatrix::Translate(float(r.position.x + r.size.x / 2), float(r.position.y + r.size.y / 2));
        if (settings.scaleToFit) {
            const num2<double> scale = orrery::fitScale(r, o, settings, placed);
            place = SkMatrix::Concat(
                SkMatrix::Concat(SkMatrix::Translate(float(-o.position.x), float(-o.position.y)), place),
                SkMatrix::Scale(float(scale.x), float(scale.y)));
        }
        item.setTransform(SkMatrix::Concat(place, unplaced));
    });
}
