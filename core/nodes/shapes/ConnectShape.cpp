#include "core/nodes/shapes/ConnectShape.h"

#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/shapes/ConnectionSearch.h"
#include "core/nodes/shapes/CountLimits.h"

#include <cmath>
#include <optional>

namespace {

struct ConnectIds {
    int sourceGenerator = orrery::attrIdOf("connectShape", "sourceGenerator");
    int targetGenerator = orrery::attrIdOf("connectShape", "targetGenerator");
    int points = orrery::attrIdOf("distribution", "out");
    int ignoreTarget = orrery::attrIdOf("connectShape", "ignoreTarget");
    int targetMode = orrery::attrIdOf("connectShape", "targetMode");
    int autoBezierMode = orrery::attrIdOf("connectShape", "autoBezierMode");
    int lineType = orrery::attrIdOf("connectShape", "lineType");
    int skip = orrery::attrIdOf("connectShape", "skip");
    int skipOffset = orrery::attrIdOf("connectShape", "skipOffset");
    int distance = orrery::attrIdOf("connectShape", "distance");
    int maxPerPointConnections = orrery::attrIdOf("connectShape", "maxPerPointConnections");
    int maxConnections = orrery::attrIdOf("connectShape", "maxConnections");
    int timeOffset = orrery::attrIdOf("connectShape", "timeOffset");
    int subjectBezierBias = orrery::attrIdOf("connectShape", "subjectBezierBias");
    int targetBezierBias = orrery::attrIdOf("connectShape", "targetBezierBias");
    int projectionTarget = orrery::attrIdOf("connectShape", "projectionTarget");
    int stroke = orrery::attrIdOf("connectShape", "stroke");
};

const ConnectIds& ids() {
    static const ConnectIds table;
    return table;
}

PointData pullPoints(const InputManager& in, int generator) {
    PointData points;
    in.pull(in.external(in.internal(generator), ids().points), points);
    return points;
}

// A distribution without rotations stands for all-zero lines.
void fillRotationLines(PointData& points) {
    if (!points.positions.empty() && points.rotationLines.empty())
        points.rotationLines.resize(points.positions.size());
}

// The line of a point; a list shorter than the positions stands for all-zero lines past its end.
Line2D lineAt(const PointData& points, size_t index) {
    return index < points.rotationLines.size() ? points.rotationLines[index] : Line2D{};
}

double squaredDistance(num2<double> a, num2<double> b) {
    const num2<double> d = b - a;
    return d.x * d.x + d.y * d.y;
}

bool inputConnected(NodeBase& node, int id) {
    Attribute* attribute = node.getActiveAttribute(id);
    return attribute && attribute->inputNode();
}

// Whether the skip pattern takes point i; the remainder is taken unsigned, as stored scenes expect.
bool takenBySkip(int skip, int skipOffset, size_t i) {
    if (skip == 0)
        return true;
    return uint64_t(int64_t(skipOffset) + int64_t(i)) % uint64_t(int64_t(skip)) == 0;
}

num2<double> controlPoint(num2<double> from, num2<double> through, double length) {
    Line2D line{from, through};
    line.setLength(length);
    return line.end;
}

} // namespace

struct connectShape::Run {
    InputManager& in;
    PolyMesh& out;
    int lineType = 0;
    int autoBezierMode = 0;
    double subjectBezierBias = 0.0;
    double targetBezierBias = 0.0;
    num2<double> projection{0.0, 0.0};
    bool strokeConnected = false;
    int curves = 0;
    int connections = 0;
    bool full = false;
};

void connectShape::onIncomingConnection(Attribute* attribute) {
    ShapeNode::onIncomingConnection(attribute);
    static const struct {
        int targetShape = orrery::attrIdOf("connectShape", "targetShape");
        int subjectShape = orrery::attrIdOf("connectShape", "subjectShape");
    } id;
    if (attribute == getNodeAttribute(id.targetShape) || attribute == getNodeAttribute(id.subjectShape)) {
        attribute->port().addInternalInput("transform");
        attribute->port().addInternalInput("polyMesh");
    }
}

void connectShape::setup() {
    ShapeNode::setup();
    setNodeOutput("polyMesh", &connectShape::calcShape);
}

void connectShape::calcShape(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh || !isUsed(in))
        return;
    static const int idId = orrery::attrIdOf("connectShape", "id");
    const Attribute* idAttribute = getActiveAttribute(idId);
    if ((!idAttribute || idAttribute->port().getOutputs().empty()) && !isEnabled())
        return;
    const ConnectIds& id = ids();
    mesh->clear();
    const bool perPoint = inputConnected(*this, id.distance) || inputConnected(*this, id.maxConnections);
    Run run{in, *mesh};
    run.strokeConnected = inputConnected(*this, id.stroke);

    PointData subjects = pullPoints(in, id.sourceGenerator);
    PointData targets = pullPoints(in, id.targetGenerator);

    const bool ignoreTarget = in.value<bool>(in.internal(id.ignoreTarget));
    const int targetMode = in.value<int>(in.internal(id.targetMode));
    run.autoBezierMode = in.value<int>(in.internal(id.autoBezierMode));
    run.lineType = in.value<int>(in.internal(id.lineType));
    const int skip = in.value<int>(in.internal(id.skip));
    const int skipOffset = in.value<int>(in.internal(id.skipOffset));
    const double distance = in.value<double>(in.internal(id.distance));
    const int maxPerPoint = in.value<int>(in.internal(id.maxPerPointConnections));
    const int maxConnections = in.value<int>(in.internal(id.maxConnections));
    run.subjectBezierBias = in.value<double>(in.internal(id.subjectBezierBias));
    run.targetBezierBias = in.value<double>(in.internal(id.targetBezierBias));

    if (ignoreTarget)
        targets = subjects;
    if (Attribute* projection = getActiveAttribute(id.projectionTarget);
        projection && projection->inputNode()) {
        const SkMatrix m = TransformNode::getGlobalTransform(projection->inputNode(), in);
        run.projection = {double(m.getTranslateX()), double(m.getTranslateY())};
    }

    {
        const context::Scope<context::Count> count(in,
                                                   orrery::saturatedInt(int64_t(subjects.positions.size())));
        fillRotationLines(targets);
        fillRotationLines(subjects);

        std::optional<ConnectionSearch> shared;
        if (targetMode == 0 || targetMode == 1)
            shared.emplace(targets.positions, distance, maxPerPoint, ignoreTarget);
        const bool known = targetMode >= 0 && targetMode <= 2;
        for (size_t i = 0; known && !run.full && i < subjects.positions.size(); ++i) {
            if (targetMode == 2 && i >= targets.positions.size())
                continue;
            // The count is tested before each point, so the last point taken may pass the limit.
            if (!takenBySkip(skip, skipOffset, i) || run.connections > maxConnections)
                continue;
            const num2<double> subject = subjects.positions[i];
            const context::Scope<context::Index> index(in, int(i));
            const context::Scope<context::Position> position(in, subject);
            const double offset =
                in.value<double>(in.internal(id.timeOffset)) + in.contextValue<context::TimeOffset>(0.0);
            std::optional<context::Scope<context::TimeOffset>> timeOffset;
            if (offset != 0.0)
                timeOffset.emplace(in, offset);

            if (targetMode == 2) {
                PolyMesh connection;
                applyConnectionStroke(connection, squaredDistance(subject, targets.positions[i]), run);
                addConnection(std::move(connection), subject, targets.positions[i], lineAt(subjects, i),
                              lineAt(targets, i), run);
                continue;
            }
            ConnectionSearch* search = &*shared;
            std::optional<ConnectionSearch> own;
            if (perPoint) {
                own.emplace(targets.positions, in.value<double>(in.internal(id.distance)),
                            in.value<int>(in.internal(id.maxConnections)), ignoreTarget);
                search = &*own;
            }
            const auto candidates = targetMode == 0 ? search->radiusQuery(subject, int64_t(i))
                                                    : search->nearestQuery(subject, int64_t(i));
            for (const auto& [target, squared] : candidates) {
                PolyMesh connection;
                applyConnectionStroke(connection, squared, run);
                const num2<double> to = targets.positions[target];
                if (targetMode == 1 && to == subject)
                    continue;
                if (!addConnection(std::move(connection), subject, to, lineAt(subjects, i),
                                   lineAt(targets, target), run))
                    break;
            }
        }
        applyCommon(out, in);
    }
}

bool connectShape::addConnection(PolyMesh&& mesh, num2<double> subject, num2<double> target,
                                 const Line2D& subjectLine, const Line2D& targetLine, Run& run) const {
    // Bounded so that a huge point set or limit cannot build meshes beyond memory.
    if (run.out.submeshes.size() >= size_t(orrery::kMaxConnectionMeshes)) {
        orrery::clampCount(*this, "connections", int64_t(run.out.submeshes.size()) + 1, 0,
                           orrery::kMaxConnectionMeshes);
        run.full = true;
        return false;
    }
    buildConnectionPath(subject, target, subjectLine, targetLine, *mesh.geometry(), run);
    run.out.addSubmesh(std::move(mesh));
    ++run.connections;
    return true;
}

void connectShape::applyConnectionStroke(PolyMesh& mesh, double squaredDistance, const Run& run) const {
    if (!run.strokeConnected)
        return;
    static const int strokeId = orrery::attrIdOf("connectShape", "stroke");
    const context::Scope<context::Length> length(run.in, squaredDistance);
    mesh.stroke = run.in.value<Stroke>(run.in.internal(strokeId));
}

void connectShape::buildConnectionPath(num2<double> subject, num2<double> target, Line2D subjectLine,
                                       Line2D targetLine, orrery::Path& path, Run& run) const {
    if (run.lineType == 0) {
        path.moveTo(subject);
        path.lineTo(target);
        return;
    }
    if (run.lineType != 2) {
        for (Line2D* line : {&subjectLine, &targetLine}) {
            const num2<double> d = line->end - line->start;
            line->end = line->start + num2<double>{-d.y, d.x};
        }
        subjectLine.setLength(run.subjectBezierBias);
        targetLine.setLength(run.targetBezierBias);
        path.moveTo(subject);
        path.cubicTo(subjectLine.end, targetLine.end, target);
        return;
    }

    const int mode = run.autoBezierMode;
    num2<double> s = subject;
    num2<double> t = target;
    // The control points are worked out for the pair ordered left to right.
    const bool swapped = mode != 3 && s.x > t.x;
    if (swapped)
        std::swap(s, t);
    static const int biasId = orrery::attrIdOf("connectShape", "controlPointLengthBias");
    num2<double> bias;
    {
        const context::Scope<context::Index> curve(run.in, run.curves);
        bias = run.in.value<num2<double>>(run.in.internal(biasId));
        ++run.curves;
    }
    const num2<double> d = t - s;
    const double ax = std::abs(d.x);
    const double ay = std::abs(d.y);
    const bool horizontal = ax > ay;
    num2<double> c1{0.0, 0.0};
    num2<double> c2{0.0, 0.0};
    switch (mode) {
    case 0:
        c1 = horizontal ? num2<double>{s.x + bias.x * ax, s.y} : num2<double>{s.x, s.y + bias.y * d.y};
        c2 = horizontal ? num2<double>{t.x - bias.x * ax, t.y} : num2<double>{t.x, t.y - bias.y * d.y};
        break;
    case 1:
        c1 = horizontal ? num2<double>{s.x + bias.x * ax, s.y} : num2<double>{s.x, s.y + bias.y * d.y};
        c2 = horizontal ? num2<double>{t.x, t.y - bias.y * d.y} : num2<double>{t.x - bias.x * d.x, t.y};
        break;
    case 2:
        c1 = horizontal ? num2<double>{s.x, s.y + bias.y * d.y} : num2<double>{s.x + bias.x * d.x, s.y};
        c2 = horizontal ? num2<double>{t.x - bias.x * ax, t.y} : num2<double>{t.x, t.y - bias.y * d.y};
        break;
    case 3: {
        const num2<double> p = run.projection;
        c1 = controlPoint(p, s, std::sqrt(squaredDistance(p, s)) * (1.0 + bias.x));
        c2 = controlPoint(p, t, std::sqrt(squaredDistance(p, t)) * (1.0 - bias.y));
        break;
    }
    default:
        break;
    }
    if (swapped) {
        path.moveTo(t);
        path.cubicTo(c2, c1, s);
    } else {
        path.moveTo(s);
        path.cubicTo(c1, c2, t);
    }
}
