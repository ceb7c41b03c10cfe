#include "core/nodes/behaviours/BoundingBoxSnap.h"

#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/TransformNode.h"
#include "core/nodes/behaviours/Pulled.h"

namespace {

struct Ids {
    int inputShape = orrery::attrIdOf("boundingBoxConstraint", "inputShape");
    int width = orrery::attrIdOf("boundingBoxConstraint", "width");
    int height = orrery::attrIdOf("boundingBoxConstraint", "height");
    int offset = orrery::attrIdOf("boundingBoxConstraint", "offset");
    int fullShape = orrery::attrIdOf("shape", "fullShape");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

void boundingBoxSnap::setup() {
    setNodeOutput("out", &boundingBoxSnap::snapPoint);
    getActiveAttribute("out")->context().addContextRequests(
        {context::contextId<context::Index>(), context::contextId<context::Count>()});
}

void boundingBoxSnap::onIncomingConnection(Attribute* attribute) {
    if (attribute->getId() != "inputShape")
        return;
    attribute->port().addInternalInput("globalTransform");
    attribute->port().addInternalInput("fullShape");
}

void boundingBoxSnap::snapPoint(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const double width = pulled<double>(manager, ids().width);
    const double height = pulled<double>(manager, ids().height);
    const auto offset = pulled<num2<double>>(manager, ids().offset);
    const bool perChild = manager._getContext(context::contextId<context::Index>(), 0) &&
                          manager._getContext(context::contextId<context::Count>(), 0);
    const int index = perChild ? manager.contextValue<context::Index>(0) : 0;
    if (!isAttrConnected(this, "inputShape"))
        return;
    Attribute* link = getActiveAttribute(ids().inputShape);
    const SkMatrix placement =
        TransformNode::getCommonTransform(link->inputNode(), manager.explicitParentNode(), manager);
    const PolyMesh shape = manager.value<PolyMesh>(manager.external(link, ids().fullShape));
    // Compared unsigned, so that a negative index never picks a child.
    const bool child = perChild && unsigned(index) < shape.submeshes.size();
    const orrery::Path path =
        child ? shape.submeshes[unsigned(index)].getFlattenedPath() : shape.getFlattenedPath();
    const orrery::Rect bounds = path.boundingRect();
    const SkRect mapped = placement.mapRect(
        SkRect::MakeLTRB(float(bounds.position.x), float(bounds.position.y),
                         float(bounds.position.x + bounds.size.x), float(bounds.position.y + bounds.size.y)));
    const num2<double> corner{mapped.left(), mapped.top()};
    const num2<double> size{double(mapped.right()) - mapped.left(), double(mapped.bottom()) - mapped.top()};
    // The offset is added twice, as stored scenes expect.
    const num2<double> point =
        num2<double>{corner.x + size.x * width * 0.01, corner.y + size.y - size.y * height * 0.01} + offset +
        offset;
    if (out.type() == typeid(num3<double>))
        out.set_value(num3<double>{point.x, point.y, 0.0});
    else if (out.type() == typeid(num2<double>))
        out.set_value(point);
}
