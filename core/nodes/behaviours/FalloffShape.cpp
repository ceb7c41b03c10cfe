#include "core/nodes/behaviours/FalloffShape.h"

#include "core/graph/Attribute.h"
#include "core/graph/CompoundGraphSampler.h"
#include "core/graph/Context.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/MeshWalk.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/text/LabelColors.h"
#include "core/util/ParallelFor.h"
#include "core/util/QyRandom.h"
#include "include/effects/SkDashPathEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct Ids {
    int enabled = orrery::attrIdOf("falloff", "enabled");
    int shapeType = orrery::attrIdOf("falloff", "shapeType");
    int size = orrery::attrIdOf("falloff", "size");
    int graph = orrery::attrIdOf("falloff", "graph");
    int strength = orrery::attrIdOf("falloff", "strength");
    int useProbability = orrery::attrIdOf("falloff", "useProbability");
    int seed = orrery::attrIdOf("falloff", "seed");
    int customColor = orrery::attrIdOf("falloff", "customColor");
    int drawColor = orrery::attrIdOf("falloff", "drawColor");
    int color = orrery::attrIdOf("falloff", "color");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

// Lists of this many positions or more are weighed on the worker pool.
constexpr size_t parallelThreshold = 3001;

} // namespace

// What weighing one position needs, read once per call; weighing reads nothing else.
struct falloffShape::Evaluation {
    int shapeType = 0;
    const orrery::CompoundGraphSampler* graph = nullptr;
    SkMatrix inverse;
    double radius = 1;
    double strength = 1;
    bool useProbability = false;
    double threshold = 0;

    double falloffAt(num2<double> p) const {
        const SkPoint local = inverse.mapXY(float(p.x), float(p.y));
        const double x = local.x();
        const double y = local.y();
        double distance = 0;
        if (shapeType == 0)
            distance = x * x + y * y;
        else if (shapeType == 1)
            distance = std::max(std::abs(x), std::abs(y));
        else if (shapeType == 2)
            distance = std::max(x, 0.0);
        const double t = distance < radius ? distance / radius : 1.0;
        const double weight = graph->getValueAtPosition(t) * strength;
        if (useProbability)
            return threshold < weight ? 1.0 : 0.0;
        return weight;
    }
};

void falloffShape::setup() {
    DrawableNode::setup();
    setNodeOutput("polyMesh", &falloffShape::computePolyMesh);
    setNodeOutput("out", &falloffShape::computeFalloffs);
    // The list of positions is read too: a pull that carries only that list must not be served a
    // weight cached for another.
    getNodeAttribute("out")->context().addContextRequests(
        {context::contextId<context::FalloffPosition>(), context::contextId<context::Index>(),
         context::contextId<context::ShapePosition>(), context::contextId<context::ShapePolyMesh>(),
         context::contextId<context::PositionVector>()});
    getNodeAttribute("out")->updateContextRequirements();
}

void falloffShape::computePolyMesh(Var&, InputManager&) {}

void falloffShape::computeFalloffs(Var& out, InputManager& manager) {
    using orrery::pulled;
    std::vector<double>* weights = orrery::heldValue<std::vector<double>>(out);
    if (!pulled<bool>(manager, ids().enabled) || !weights) {
        out.set_value(std::vector<double>{});
        return;
    }
    Evaluation evaluation;
    evaluation.shapeType = pulled<int>(manager, ids().shapeType);
    evaluation.useProbability = pulled<bool>(manager, ids().useProbability);
    num2<double> size = pulled<num2<double>>(manager, ids().size);
    if (!(size.x > 1))
        size.x = 1;
    if (!(size.y > 1))
        size.y = 1;
    double radius = 0;
    SkMatrix stretch;
    if (size.x > size.y) {
        radius = size.y;
        stretch.setScale(float(size.x / size.y), 1.0f);
    } else {
        radius = size.x;
        stretch.setScale(1.0f, float(size.y / size.x));
    }
    const orrery::CompoundGraphSampler graph(getActiveAttribute(ids().graph), manager);
    evaluation.graph = &graph;
    const int seed = pulled<int>(manager, ids().seed);
    evaluation.strength = pulled<double>(manager, ids().strength) * 0.01;

    SkMatrix placement;
    placement.setConcat(scopeTransform(manager), getTransform(manager));
    placement.preConcat(stretch);
    if (manager._getContext(context::contextId<context::FalloffPosition>(), 0)) {
        const num2<double> at = manager.contextValue<context::FalloffPosition>();
        const SkPoint origin = placement.mapXY(0, 0);
        placement.preTranslate(-origin.x(), -origin.y());
        placement.preTranslate(float(at.x), float(at.y));
    }
    if (!placement.invert(&evaluation.inverse))
        evaluation.inverse = SkMatrix::I();
    const int index = manager.contextValue<context::Index>(0);
    evaluation.radius = evaluation.shapeType == 0 ? radius * radius : radius;
    evaluation.threshold = QyRandom::random(0.0, 1.0, index, seed, 0);
    const num2<double> offset = manager.contextValue<context::ShapePosition>();

    if (manager._getContext(context::contextId<context::ShapePolyMesh>(), 0)) {
        PolyMesh* mesh = manager.contextValue<context::ShapePolyMesh>().mesh;
        weights->clear();
        if (!mesh)
            return;
        size_t count = 0;
        orrery::forEachMeshChildrenFirst(
            *mesh, [&count](PolyMesh& each) { count += size_t(each.geometry()->pointCount()); });
        weights->reserve(count);
        orrery::forEachMeshChildrenFirst(*mesh, [&](PolyMesh& each) {
            const orrery::Path& geometry = *each.geometry();
            for (int i = 0; i < geometry.pointCount(); ++i)
                weights->push_back(evaluation.falloffAt(geometry.pointAt(i) + offset));
        });
        return;
    }
    const auto* positionsRecord = static_cast<const context::PositionVector*>(
        manager._getContext(context::contextId<context::PositionVector>(), 0));
    if (positionsRecord && !positionsRecord->value.empty()) {
        const std::vector<num2<double>>& positions = positionsRecord->value;
        weights->resize(positions.size());
        const auto weigh = [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                (*weights)[i] = evaluation.falloffAt(positions[i]);
        };
        if (positions.size() >= parallelThreshold)
            orrery::parallelFor(positions.size(), 1024, weigh);
        else
            weigh(0, positions.size());
        return;
    }
    *weights = {evaluation.falloffAt(offset)};
}

orrery::Path falloffShape::shapeOutline() const {
    const int type = getAttr(ids().shapeType).as<int>();
    const num2<double> size = getAttr(ids().size).as<num2<double>>();
    const double w = size.x;
    const double h = size.y;
    orrery::Path path;
    if (type == 0) {
        path.addEllipseBBox(-w, -h, w, h);
    } else if (type == 1) {
        path.addRect(-w, -h, w, h);
    } else if (type == 2) {
        const auto segment = [&path](num2<double> from, num2<double> to) {
            path.moveTo(from);
            path.lineTo(to);
        };
        segment({10, 0}, {w - 10, 0});
        segment({w - 10, -h}, {w - 10, h});
        segment({w - 10, h}, {w, 0});
        segment({w - 10, -h}, {w, 0});
    }
    return path;
}

orrery::Path falloffShape::outline() const {
    orrery::Path path = shapeOutline();
    path.transform(getFrozenTransform());
    return path;
}

bool falloffShape::hasOutline() const {
    return true;
}

PolyMesh falloffShape::overlayMesh(const SkMatrix& matrix) {
    Color colour;
    if (getAttr(ids().customColor).as<bool>()) {
        colour = getAttr(ids().drawColor).as<Color>();
    } else {
        const auto& table = orrery::LabelColors::Default()->colors;
        const auto found = table.find(getAttr(ids().color).as<std::string>());
        colour = found != table.end() ? found->second : Color();
    }
    PolyMesh mesh(shapeOutline());
    const SkMatrix global = globalTransform();
    const SkMatrix frozen = getFrozenTransform();
    const double cross = 13 / global.getMaxScale() / matrix.getMaxScale();
    mesh.geometry()->moveTo({-cross, 0});
    mesh.geometry()->lineTo({cross, 0});
    mesh.geometry()->moveTo({0, cross});
    mesh.geometry()->lineTo({0, -cross});
    mesh.setTransform(SkMatrix::Concat(SkMatrix::Concat(matrix, globalRenderTransform()), frozen));

    const float width = 2.0f / global.getMaxScale() / matrix.getMaxScale() / frozen.getMaxScale();
    Stroke stroke;
    stroke.fill.color = colour;
    stroke.width = width;
    const float intervals[] = {width, width};
    stroke.dash = SkDashPathEffect::Make(intervals, 2, 0);
    mesh.stroke = stroke;
    VectorFill fill;
    fill.color = Color(0);
    mesh.fill = fill;
    return mesh;
}
