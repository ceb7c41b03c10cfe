#include "core/nodes/shapes/DuplicatorShape.h"

#include "core/geometry/Manipulator2D.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/PersistentData.h"
#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/shapes/CountLimits.h"
#include "core/text/PathText.h"
#include "core/values/VarHandler.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct DuplicatorIds {
    int generator = orrery::attrIdOf("duplicator", "generator");
    int shapes = orrery::attrIdOf("duplicator", "shapes");
    int useIndex = orrery::attrIdOf("duplicator", "useIndex");
    int autoId = orrery::attrIdOf("duplicator", "autoId");
    int shapeId = orrery::attrIdOf("duplicator", "shapeId");
    int shapePosition = orrery::attrIdOf("duplicator", "shapePosition");
    int shapeRotation = orrery::attrIdOf("duplicator", "shapeRotation");
    int shapeScale = orrery::attrIdOf("duplicator", "shapeScale");
    int shapeSkew = orrery::attrIdOf("duplicator", "shapeSkew");
    int shapeTimeOffset = orrery::attrIdOf("duplicator", "shapeTimeOffset");
    int shapeVisibility = orrery::attrIdOf("duplicator", "shapeVisibility");
    int shapeOpacity = orrery::attrIdOf("duplicator", "shapeOpacity");
    int points = orrery::attrIdOf("distribution", "out");
    int fullShape = orrery::attrIdOf("shape", "fullShape");
    int frozen = orrery::attrIdOf("shape", "frozen");
    int opacity = orrery::attrIdOf("drawable", "opacity");
};

const DuplicatorIds& ids() {
    static const DuplicatorIds table;
    return table;
}

// What the duplicator keeps between evaluations on one evaluation path.
struct TData {
    std::vector<num2<double>> previousPositions;
    int32_t lastFrame = 0;
    std::unordered_map<Attribute*, PolyMesh> frozenMeshes;
};

PointData readPoints(const InputManager& in) {
    PointData points;
    in.pull(in.external(in.internal(ids().generator), ids().points), points);
    return points;
}

num2<double> mapped(const SkMatrix& m, num2<double> p, num2<double> offset) {
    SkPoint q = m.mapXY(float(p.x), float(p.y));
    return {double(q.fX) + offset.x, double(q.fY) + offset.y};
}

SkMatrix copyMatrix(num2<double> scale, num2<double> position, double rotation, num2<double> skew) {
    Manipulator2D manipulator;
    manipulator.setScale(scale).setPosition(position).setRotation(rotation).setSkew(skew);
    return manipulator.convert();
}

// The composition time as a whole frame; a time beyond the int range or not a number is not cast.
int frameOf(double time) {
    if (!std::isfinite(time))
        return 0;
    return int(
        std::clamp(time, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

PersistentData* childState(PersistentData* state, size_t w) {
    if (!state)
        return nullptr;
    if (state->indexedChildren.size() <= w)
        state->indexedChildren.resize(w + 1);
    if (!state->indexedChildren[w])
        state->indexedChildren[w] = std::make_unique<PersistentData>();
    return state->indexedChildren[w].get();
}

// The finished mesh of the chosen entry and its opacity factor; a keyframed freeze switch that is on
// keeps the mesh evaluated last for the entry.
void evaluateCopy(InputManager& in, Attribute* entry, TData& data, PolyMesh& mesh, double& opacity) {
    const DuplicatorIds& id = ids();
    const auto evaluate = [&] {
        in.pull(in.external(entry, id.fullShape), mesh);
        in.pull(in.external(entry, id.opacity), opacity);
        opacity *= 0.01;
    };
    NodeBase* shape = entry->inputNode();
    Attribute* frozen = shape ? shape->getActiveAttribute(id.frozen) : nullptr;
    if (!frozen || !dynamic_cast<AnimationCurveNode*>(frozen->inputNode())) {
        evaluate();
        return;
    }
    const bool* isFrozen = orrery::heldValue<bool>(frozen->internalValue());
    const auto held = data.frozenMeshes.find(entry);
    if (isFrozen && *isFrozen && held != data.frozenMeshes.end()) {
        mesh = held->second;
        return;
    }
    evaluate();
    data.frozenMeshes[entry] = mesh;
}

// The copy's rotation added by its point's rotation line, in degrees from 0 up to 360.
double lineRotation(const PointData& points, size_t w) {
    if (!points.useRotations || w >= points.rotationLines.size())
        return 0.0;
    return rotationDegrees(points.rotationLines[w]);
}

} // namespace

void duplicatorShape::reconfigure() {
    ShapeNode::reconfigure();
    Attribute::Port& port = getNodeAttribute("polyMesh")->port();
    port.clearDynamicNotifiers();
    port.addDynamicNotifier(getNodeAttribute("scopeTransform"));
    port.addDynamicNotifier(getNodeAttribute("transform"));
}

void duplicatorShape::onIncomingConnection(Attribute* attribute) {
    ShapeNode::onIncomingConnection(attribute);
    if (attribute->getParent() && attribute->getParent() == getNodeAttribute("shapes")) {
        attribute->port().addInternalInput("fullShape");
        attribute->port().addInternalInput("opacity");
    }
}

void duplicatorShape::setup() {
    ShapeNode::setup();
    debugDraw = true;
    setNodeOutput("polyMesh", &duplicatorShape::calcShape);
    const std::set<int> indexAndPosition{context::contextId<context::Index>(),
                                         context::contextId<context::Position>()};
    getNodeAttribute("polyMesh")->context().addContextRequests(indexAndPosition);
    if (Attribute* indexContext = getNodeAttribute("indexContext")) {
        indexContext->setOutputFunction(&duplicatorShape::calcIndexContext);
        indexContext->context().setPullOnly();
        indexContext->context().addContextRequests({context::contextId<context::Index>()});
    }
}

void duplicatorShape::calcShape(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh || !isUsed(in))
        return;
    const DuplicatorIds& id = ids();
    const bool useIndex = in.value<bool>(in.internal(id.useIndex));
    int outerIndex = 0;
    int countFactor = 1;
    if (useIndex) {
        outerIndex = in.contextValue<context::Index>(0);
        const int outerCount = in.contextValue<context::Count>(0);
        countFactor = outerCount > 0 ? outerCount : 1;
    }
    mesh->clear();
    const PointData points = readPoints(in);
    const size_t n = points.positions.size();
    mesh->submeshes.reserve(n);
    const context::Scope<context::Count> count(in, orrery::saturatedInt(int64_t(countFactor) * int64_t(n)));
    const bool autoId = in.value<bool>(in.internal(id.autoId));

    Attribute* shapes = in.internal(id.shapes);
    std::vector<int> connected;
    if (shapes)
        for (size_t i = 0; i < shapes->getChildren().size(); ++i)
            if (shapes->getChild(i)->inputAttr())
                connected.push_back(int(i));

    num2<double> offset{0.0, 0.0};
    SkMatrix base;
    if (useIndex && in._getContext(context::contextId<context::Position>(), 0)) {
        offset = in.contextValue<context::Position>();
        base = in.contextValue<context::ShapeTransform>(SkMatrix());
    } else {
        base.setConcat(scopeTransform(in), getTransform(in));
    }

    PersistentData* state = in.persistentData;
    if (state && !state->sharedData)
        state->sharedData = std::make_shared<TData>();
    const std::shared_ptr<TData> data =
        state ? std::static_pointer_cast<TData>(state->sharedData) : std::make_shared<TData>();
    const CompNode* comp = orrery::findParentComp(this, false);
    const int frame = comp ? frameOf(in.value<double>(comp->timeAttr())) : 0;
    if (data->previousPositions.size() < n && data->previousPositions.capacity() < n)
        data->previousPositions.reserve(n);
    const int indexBase = orrery::saturatedInt(int64_t(outerIndex) * int64_t(n));

    for (size_t w = 0; w < points.positions.size(); ++w) {
        in.persistentData = childState(state, w);
        const context::Scope<context::Index> index(in, orrery::saturatedInt(int64_t(indexBase) + int64_t(w)));
        const num2<double> point = points.positions[w];
        const context::Scope<context::Position> firstPosition(in, mapped(base, point, offset));

        double timeOffset = in.value<double>(in.internal(id.shapeTimeOffset));
        bool hasTimeOffset = timeOffset != 0.0;
        if (in._getContext(context::contextId<context::TimeOffset>(), 0)) {
            timeOffset += in.contextValue<context::TimeOffset>();
            hasTimeOffset = true;
        }
        if (w < points.timeOffsets.size()) {
            timeOffset -= points.timeOffsets[w];
            hasTimeOffset = true;
        }
        std::optional<context::Scope<context::TimeOffset>> shifted;
        if (hasTimeOffset)
            shifted.emplace(in, timeOffset);

        const bool visible = in.value<bool>(in.internal(id.shapeVisibility));
        const int choice = autoId ? (connected.empty() ? -1 : int(w % connected.size()))
                                  : in.value<int>(in.internal(id.shapeId));
        const auto delta = in.value<num2<double>>(in.internal(id.shapePosition));
        const num2<double> placed{point.x + delta.x, point.y + delta.y};
        const num2<double> position = mapped(base, placed, offset);
        const context::Scope<context::Position> secondPosition(in, position);

        num2<double> previous = position;
        if (w < data->previousPositions.size()) {
            if (frame > data->lastFrame)
                previous = data->previousPositions[w];
        } else {
            data->previousPositions.push_back(position);
        }
        const context::Scope<context::Velocity> velocity(in,
                                                         {position.x - previous.x, position.y - previous.y});
        if (frame != data->lastFrame)
            data->previousPositions[w] = position;

        const double rotation = in.value<double>(in.internal(id.shapeRotation)) + lineRotation(points, w);
        num2<double> scale = in.value<num2<double>>(in.internal(id.shapeScale));
        const auto skew = in.value<num2<double>>(in.internal(id.shapeSkew));
        const SkMatrix placement = SkMatrix::Concat(base, copyMatrix(scale, placed, rotation, skew));
        const context::Scope<context::ShapeTransform> transform(in, placement);

        PolyMesh copy;
        double opacity = 1.0;
        if (!connected.empty()) {
            // The choice counts only when it also names a connected entry's position in the list.
            const bool valid = std::find(connected.begin(), connected.end(), choice) != connected.end();
            const bool chosen = valid && size_t(choice) < connected.size() &&
                                size_t(connected[size_t(choice)]) < shapes->getChildren().size();
            const int entry = chosen ? connected[size_t(choice)] : connected[0];
            evaluateCopy(in, shapes->getChild(size_t(entry)), *data, copy, opacity);
        }
        copy.setVisible(visible);
        copy.setOpacity(in.value<double>(in.internal(id.shapeOpacity)) * opacity * 0.01);

        if (points.fitMode != 0 && w < points.sizes.size()) {
            const orrery::Rect box = copy.fullBoundingBox();
            const num2<double> cell = points.sizes[w];
            // A box without width or height keeps that component: there is nothing to fit.
            const double rx = box.size.x != 0.0 ? cell.x / box.size.x : 1.0;
            const double ry = box.size.y != 0.0 ? cell.y / box.size.y : 1.0;
            if (points.fitMode == 1) {
                scale = {scale.x * rx, scale.y * ry};
            } else if (points.fitMode == 2) {
                const double m = ry < rx ? ry : rx;
                scale = {scale.x * m, scale.y * m};
            }
        }
        copy.setTransform(SkMatrix::Concat(copyMatrix(scale, placed, rotation, skew), copy.transform()));
        mesh->addSubmesh(std::move(copy));
    }
    data->lastFrame = frame;
    in.persistentData = state;
    applyCommon(out, in);
}

void duplicatorShape::calcIndexContext(Var& out, InputManager& in) {
    const auto* record =
        static_cast<const context::Index*>(in._getContext(context::contextId<context::Index>(), in.node));
    if (record)
        out.set_value<int>(record->value);
    else
        out.handler()->reset(out);
}

void duplicatorShape::renderDebug(SkCanvas* canvas, const SkMatrix& view) {
    const double zoom = view.get(SkMatrix::kMScaleX);
    // A view of no scale would give text and points of infinite size.
    if (!canvas || !(zoom != 0.0) || !std::isfinite(zoom))
        return;
    SkPaint paint;
    paint.setAntiAlias(true);
    paint.setColor(0xFFFF0000);
    paint.setStyle(SkPaint::kFill_Style);
    InputManager in(getNodeAttribute("polyMesh"), nullptr, true);
    const SkMatrix m = renderTransform();
    const PointData points = readPoints(in);
    std::vector<SkPoint> mappedPoints;
    mappedPoints.reserve(points.positions.size());
    for (size_t i = 0; i < points.positions.size(); ++i) {
        const SkPoint p = m.mapXY(float(points.positions[i].x), float(points.positions[i].y));
        mappedPoints.push_back(p);
        orrery::Path label = orrery::MakePathFromText(std::to_string(i), 24.0 / zoom);
        label.path.offset(p.fX + 24.0f, p.fY);
        canvas->drawPath(label.path, paint);
    }
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(float(5.0 / zoom));
    canvas->drawPoints(SkCanvas::kPoints_PointMode, mappedPoints.size(), mappedPoints.data(), paint);
}
