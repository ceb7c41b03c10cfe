#include "core/nodes/distributions/ShapeDistributions.h"

#include "core/geometry/Bezier.h"
#include "core/geometry/MeshWalk.h"
#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/TransformNode.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/distributions/DistributionOutput.h"

#include <cmath>
#include <optional>

namespace {

struct OutlineIds {
    explicit OutlineIds(const NodeDefinition* definition)
        : inputShape(getAttrId(definition, "inputShape")),
          calculateRotations(getAttrId(definition, "calculateRotations")),
          count(getAttrId(definition, "count")), fill(getAttrId(definition, "fill")) {}

    int inputShape, calculateRotations, count, fill;
};

int fullShapeId() {
    static const int id = getAttrId(requireDefinition_("shape"), "fullShape");
    return id;
}

// Maps in single precision, as the path stores its points.
num2<double> mapped(const SkMatrix& matrix, const SkPoint& point) {
    const SkPoint p = matrix.mapPoint(point);
    return {double(p.fX), double(p.fY)};
}

bool connected(const Attribute* attribute) {
    return attribute && attribute->inputAttr();
}

// Stops the walk once count points are placed, unless every point is wanted.
struct Limit {
    bool fill;
    int count;
    int placed = 0;

    bool reached() const { return !fill && placed >= count; }
};

} // namespace

void shapePointDistribution::setup() {
    setNodeOutput("out", &shapePointDistribution::calcOut);
}

void shapePointDistribution::onIncomingConnection(Attribute* attribute) {
    distributions::watchConnectedShape(attribute, "inputShape");
}

void shapePointDistribution::calcOut(Var& out, InputManager& manager) {
    PointData* points = distributions::pointsOf(out);
    if (!points)
        return;
    static const OutlineIds ids(definition());
    distributions::preparePoints(*points, 0);
    Attribute* inputShape = manager.internal(ids.inputShape);
    if (!connected(inputShape)) {
        setNotificationFlag(0);
        return;
    }
    points->useRotations = manager.value<bool>(manager.internal(ids.calculateRotations));
    Limit limit{manager.value<bool>(manager.internal(ids.fill)),
                manager.value<int>(manager.internal(ids.count))};
    const auto mesh = manager.value<PolyMesh>(manager.external(inputShape, fullShapeId()));
    const SkMatrix matrix = TransformNode::getTransform(inputShape->inputNode(), manager);
    std::vector<num2<double>>& positions = points->positions;
    const auto addPoint = [&](const SkPoint& p) {
        positions.push_back(mapped(matrix, p));
        ++limit.placed;
    };
    orrery::forEachPostOrder(mesh, [&](const PolyMesh& part) {
        SkPath::Iter iter(part.geometry()->path, false);
        SkPoint pts[4];
        for (;;) {
            if (limit.reached())
                return;
            switch (iter.next(pts)) {
            case SkPath::kMove_Verb:
                addPoint(pts[0]);
                break;
            case SkPath::kLine_Verb:
                addPoint(pts[1]);
                break;
            case SkPath::kQuad_Verb:
                addPoint(pts[2]);
                break;
            case SkPath::kCubic_Verb:
                addPoint(pts[3]);
                break;
            case SkPath::kConic_Verb:
                break;
            case SkPath::kClose_Verb:
                // Against the first point of the whole set, so later contours keep their repeated start.
                if (!positions.empty() && positions.back() == positions.front())
                    positions.pop_back();
                break;
            case SkPath::kDone_Verb:
                return;
            }
        }
    });
}

void shapeEdgeDistribution::setup() {
    setNodeOutput("out", &shapeEdgeDistribution::calcOut);
}

void shapeEdgeDistribution::onIncomingConnection(Attribute* attribute) {
    distributions::watchConnectedShape(attribute, "inputShape");
}

void shapeEdgeDistribution::calcOut(Var& out, InputManager& manager) {
    PointData* points = distributions::pointsOf(out);
    if (!points)
        return;
    static const OutlineIds ids(definition());
    static const int biasId = getAttrId(definition(), "bias");
    distributions::preparePoints(*points, 0);
    points->useRotations = manager.value<bool>(manager.internal(ids.calculateRotations));
    Attribute* biasAttr = manager.internal(biasId);
    double bias = manager.value<double>(biasAttr);
    Limit limit{manager.value<bool>(manager.internal(ids.fill)),
                manager.value<int>(manager.internal(ids.count))};
    Attribute* inputShape = manager.internal(ids.inputShape);
    if (!connected(inputShape)) {
        setNotificationFlag(0);
        return;
    }
    const auto mesh = manager.value<PolyMesh>(manager.external(inputShape, fullShapeId()));
    const bool biasConnected = connected(biasAttr);
    std::optional<context::Scope<context::Count>> edgeCount;
    if (biasConnected) {
        int total = 0;
        orrery::forEachPostOrder(mesh, [&](const PolyMesh& part) {
            total += part.geometry()->verbCount() - (part.geometry()->isClosed() ? 1 : 0);
        });
        if (total != 0)
            edgeCount.emplace(manager, total);
    }
    const SkMatrix matrix = TransformNode::getTransform(inputShape->inputNode(), manager);
    int evaluations = 0;
    const auto edgeBias = [&] {
        if (biasConnected) {
            const context::Scope<context::Index> index(manager, evaluations++);
            manager.pull(biasAttr, bias);
        }
        return bias;
    };
    const auto record = [&](const num2<double>& a, const num2<double>& b) {
        points->rotationLines.push_back({b, a});
        ++limit.placed;
    };
    const auto straightEdge = [&](const SkPoint& from, const SkPoint& to) {
        if (limit.reached())
            return;
        const num2<double> a = mapped(matrix, from);
        const num2<double> b = mapped(matrix, to);
        const double t = edgeBias();
        points->positions.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        record(a, b);
    };
    orrery::forEachPostOrder(mesh, [&](const PolyMesh& part) {
        if (part.geometry()->empty() || limit.reached())
            return;
        SkPath::RawIter iter(part.geometry()->path);
        SkPoint pts[4];
        SkPoint start{0, 0};
        SkPoint current{0, 0};
        for (;;) {
            switch (iter.next(pts)) {
            case SkPath::kMove_Verb:
                start = current = pts[0];
                break;
            case SkPath::kLine_Verb:
                straightEdge(pts[0], pts[1]);
                current = pts[1];
                break;
            case SkPath::kQuad_Verb:
                straightEdge(pts[0], pts[1]);
                straightEdge(pts[1], pts[2]);
                current = pts[2];
                break;
            case SkPath::kConic_Verb:
                break;
            case SkPath::kCubic_Verb: {
                const double t = edgeBias();
                const auto point = [](const SkPoint& p) { return num2<double>{p.fX, p.fY}; };
                const num2<double> onCurve =
                    Bezier::Make(point(pts[0]), point(pts[1]), point(pts[2]), point(pts[3])).getPointAtT(t);
                if (!limit.reached()) {
                    const num2<double> a = mapped(matrix, pts[0]);
                    const num2<double> b = mapped(matrix, pts[3]);
                    points->positions.push_back(
                        mapped(matrix, SkPoint::Make(float(onCurve.x), float(onCurve.y))));
                    record(a, b);
                }
                current = pts[3];
                break;
            }
            case SkPath::kClose_Verb:
                if (start != current)
                    straightEdge(current, start);
                start = current = SkPoint{0, 0};
                break;
            case SkPath::kDone_Verb:
                return;
            }
        }
    });
}

void transformDistribution::setup() {
    setNodeOutput("out", &transformDistribution::calcOut);
}

void transformDistribution::onIncomingConnection(Attribute* attribute) {
    if (attribute->getId() == "inputShape")
        attribute->port().addInternalInput("globalTransform");
}

void transformDistribution::calcOut(Var& out, InputManager& manager) {
    PointData* points = distributions::pointsOf(out);
    if (!points)
        return;
    static const int inputShapeId = getAttrId(definition(), "inputShape");
    distributions::preparePoints(*points, 0);
    Attribute* inputShape = manager.internal(inputShapeId);
    if (!connected(inputShape)) {
        setNotificationFlag(0);
        return;
    }
    const SkMatrix transform = TransformNode::getGlobalTransform(inputShape->inputNode(), manager);
    points->positions.push_back({double(transform.getTranslateX()), double(transform.getTranslateY())});
}

std::vector<double> samplePathPoints(const orrery::Path& path, int n) {
    std::vector<double> samples;
    const int count = path.pointCount();
    if (count == 0 || n <= 0)
        return samples;
    samples.reserve(size_t(n) * 2);
    for (int i = 0; i < n; ++i) {
        const double s = double(count) * i / n;
        const double a = std::floor(s);
        const double t = s - a;
        const num2<double> p = path.pointAt(int(a));
        const num2<double> q = path.pointAt((int(a) + 1) % count);
        samples.push_back(p.x + (q.x - p.x) * t);
        samples.push_back(p.y + (q.y - p.y) * t);
    }
    return samples;
}
