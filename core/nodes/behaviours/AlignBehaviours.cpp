#include "core/nodes/behaviours/AlignBehaviours.h"

#include "core/geometry/Manipulator2D.h"
#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/FalloffEvaluation.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/MeshWalk.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/script/evaluation/TransformQueries.h"

#include <cmath>

namespace {

struct Ids {
    int x = orrery::attrIdOf("align", "x");
    int y = orrery::attrIdOf("align", "y");
    int strength = orrery::attrIdOf("behaviour", "strength");
    int alignX = orrery::attrIdOf("autoCrop", "alignX");
    int alignY = orrery::attrIdOf("autoCrop", "alignY");
    int cropAmount = orrery::attrIdOf("autoCrop", "cropAmount");
    int maskShapeMode = orrery::attrIdOf("autoCrop", "maskShapeMode");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

void alignBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &alignBehaviour::calcOut);
}

void alignBehaviour::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!isEnabled() || !mesh)
        return;
    const double x = pulled<double>(manager, ids().x);
    const double y = pulled<double>(manager, ids().y);
    const double s = pulled<double>(manager, ids().strength) * 0.01;
    const std::optional<SkMatrix> context = getContextTransform(&manager);
    if (!context)
        return;
    const orrery::Rect box = mesh->fullBoundingBox();
    const num2<double> d{-box.position.x - (1 - x) * 0.5 * box.size.x,
                         -box.position.y - (1 - y) * 0.5 * box.size.y};
    orrery::forEachGeometryChildrenFirst(*mesh, [&](PolyMesh& each) {
        const SkMatrix placed = SkMatrix::Concat(each.totalTransform(), *context);
        const num2<double> at = Manipulator2D::MakeApproximate(placed).position;
        const double f = orrery::evaluateFalloffs(manager, falloffAttributes(), at);
        const auto tx = float(d.x * s * f);
        const auto ty = float(d.y * s * f);
        each.setTransform(SkMatrix::Concat(each.transform(), SkMatrix::Translate(tx, ty)));
    });
}

void autoCropBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &autoCropBehaviour::calcOut);
}

void autoCropBehaviour::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!isEnabled() || !mesh)
        return;
    const double alignX = pulled<double>(manager, ids().alignX);
    const double alignY = pulled<double>(manager, ids().alignY);
    const double s = pulled<double>(manager, ids().strength) * 0.01;
    const auto amount = pulled<num2<double>>(manager, ids().cropAmount);
    const short circle = pulled<short>(manager, ids().maskShapeMode);
    const std::optional<SkMatrix> global = getContextGlobalTransform(&manager);
    if (!global)
        return;
    const orrery::Rect box = mesh->fullBoundingBox();
    const double ax = (alignX + 1) * 0.5;
    const double ay = (alignY + 1) * 0.5;
    const num2<double> at = Manipulator2D::MakeApproximate(*global).position;
    const double k = orrery::evaluateFalloffs(manager, falloffAttributes(), at) * s * 0.01;
    const double cx = k * amount.x;
    const double cy = k * amount.y;
    const double left = box.position.x + ax * cx * box.size.x;
    const double right = box.position.x + box.size.x - (1 - ax) * cx * box.size.x;
    const double top = box.position.y + ay * cy * box.size.y;
    const double bottom = box.position.y + box.size.y - (1 - ay) * cy * box.size.y;
    const orrery::Rect crop({left, bottom}, {right - left, top - bottom});
    orrery::Path shape;
    if (circle == 0) {
        shape.addRect(crop);
    } else {
        const num2<double> centre{crop.position.x + crop.size.x / 2, crop.position.y + crop.size.y / 2};
        const double radius = std::hypot(crop.size.x, crop.size.y) / 2;
        shape.addEllipse(centre, {radius, radius}, false);
    }
    orrery::forEachGeometryChildrenFirst(
        *mesh, [&shape](PolyMesh& each) { *each.geometry() = each.geometry()->intersected(shape); });
}
