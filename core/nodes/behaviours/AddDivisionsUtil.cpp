#include "core/nodes/behaviours/AddDivisionsUtil.h"

#include "core/geometry/Bezier.h"
#include "core/geometry/Path.h"
#include "core/geometry/PathResampling.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/FalloffEvaluation.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/MeshWalk.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/script/evaluation/TransformQueries.h"
#include "core/values/NumberConversion.h"

#include <algorithm>
#include <cmath>

namespace {

struct Ids {
    int divisions = orrery::attrIdOf("addDivisions", "divisions");
    int maxLength = orrery::attrIdOf("addDivisions", "maxLength");
    int strength = orrery::attrIdOf("behaviour", "strength");
    int mode = orrery::attrIdOf("addDivisions", "mode");
    int edgeLength = orrery::attrIdOf("addDivisions", "edgeLength");
    int keepOriginalPoints = orrery::attrIdOf("addDivisions", "keepOriginalPoints");
    int falloffs = orrery::attrIdOf("behaviourBase", "falloffs");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

num2<double> pointOf(const SkPoint& p) {
    return {double(p.x()), double(p.y())};
}

double distance(num2<double> a, num2<double> b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

// What divisions mode carries from mesh to mesh of one walk.
struct AddDivisionsUtil::Rebuild {
    int divisions = 0;
    double minimumLength = 0;
    double strength = 0;
    const std::vector<double>* weights = nullptr;
    int64_t base = 0;

    double factor(int64_t number) const {
        if (number >= 0 && number < int64_t(weights->size()))
            return strength * (*weights)[size_t(number)];
        return strength;
    }
};

void AddDivisionsUtil::setup() {
    setNodeOutput("out", &AddDivisionsUtil::calcOut);
    BehaviourNode::setup();
}

void AddDivisionsUtil::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!isEnabled() || !mesh)
        return;
    const int divisions = pulled<int>(manager, ids().divisions);
    const double maxLength = pulled<double>(manager, ids().maxLength);
    const double s = std::clamp(pulled<double>(manager, ids().strength) * 0.01, 0.0, 1.0);
    const short mode = pulled<short>(manager, ids().mode);
    const double edgeLength = pulled<double>(manager, ids().edgeLength);
    const bool keepOriginalPoints = pulled<bool>(manager, ids().keepOriginalPoints);
    if (s == 0)
        return;
    if (mode != 0) {
        divideBySpacing(*mesh, manager, edgeLength / s, keepOriginalPoints);
        return;
    }
    getFalloffs(out, manager);
    Rebuild rebuild;
    rebuild.divisions = divisions;
    rebuild.minimumLength = maxLength > 0.00001 ? maxLength : 0.00001;
    rebuild.strength = s;
    rebuild.weights = &falloffStrengths;
    orrery::forEachMeshChildrenFirst(*mesh, [&](PolyMesh& each) { divideEdges(each, rebuild); });
}

void AddDivisionsUtil::divideBySpacing(PolyMesh& mesh, InputManager& manager, double spacing,
                                       bool keepOriginalPoints) {
    const std::optional<SkMatrix> transform = getContextTransform(&manager);
    if (!transform)
        return;
    const Attribute* list = getActiveAttribute(ids().falloffs);
    const std::vector<Attribute*> entries = list ? list->getChildren() : std::vector<Attribute*>{};
    orrery::forEachMeshChildrenFirst(mesh, [&](PolyMesh& each) {
        const orrery::Rect box = each.fullBoundingBox();
        const SkPoint centre =
            transform->mapXY(float(box.position.x + box.size.x / 2), float(box.position.y + box.size.y / 2));
        if (orrery::evaluateFalloffs(manager, entries, pointOf(centre)) < 0.5)
            return;
        const orrery::Path& geometry = *each.geometry();
        *each.geometry() = keepOriginalPoints ? orrery::dividePath(geometry, spacing)
                                              : orrery::resamplePath(geometry, spacing);
    });
}

void AddDivisionsUtil::divideEdges(PolyMesh& mesh, Rebuild& rebuild) {
    const orrery::Path& source = *mesh.geometry();
    // The extra points of an edge of that length between the points of those numbers.
    const auto extraPoints = [&](double length, int64_t a, int64_t b) -> int64_t {
        if (!(length > rebuild.minimumLength))
            return 0;
        const double larger = std::max(rebuild.factor(a), rebuild.factor(b));
        const int64_t byStrength = std::max<int64_t>(0, orrery::truncateToInt(rebuild.divisions * larger));
        const double byLength = std::min(length / rebuild.minimumLength, double(edgePoints.limit()) + 1);
        return edgePoints.clamp(std::min(byStrength, int64_t(byLength)), *this);
    };
    const auto dividedLine = [](orrery::Path& path, num2<double> a, num2<double> b, int64_t n) {
        for (int64_t j = 1; j <= n; ++j) {
            const double t = double(j) / double(n + 1);
            path.lineTo({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
        path.lineTo(b);
    };

    orrery::Path result;
    result.setFillRule(source.fillRule());
    int64_t k = -1;
    int64_t start = 0;
    num2<double> startPoint{0, 0};
    num2<double> last{0, 0};
    for (SkPath::RawIter iter(source.path);;) {
        SkPoint points[4];
        const SkPath::Verb verb = iter.next(points);
        if (verb == SkPath::kDone_Verb)
            break;
        switch (verb) {
        case SkPath::kMove_Verb:
            k += 1;
            start = k;
            startPoint = last = pointOf(points[0]);
            result.moveTo(last);
            break;
        case SkPath::kLine_Verb: {
            k += 1;
            const num2<double> b = pointOf(points[1]);
            dividedLine(result, last, b,
                        extraPoints(distance(last, b), rebuild.base + k, rebuild.base + k - 1));
            last = b;
            break;
        }
        case SkPath::kQuad_Verb:
            k += 2;
            last = pointOf(points[2]);
            result.quadTo(pointOf(points[1]), last);
            break;
        case SkPath::kConic_Verb:
            // Carried over as its quadratic hull so that nothing of the outline is lost.
            k += 2;
            last = pointOf(points[2]);
            result.quadTo(pointOf(points[1]), last);
            break;
        case SkPath::kCubic_Verb: {
            k += 3;
            const num2<double> b = pointOf(points[3]);
            const int64_t n = extraPoints(distance(last, b), rebuild.base + k, rebuild.base + k - 1);
            Bezier rest = Bezier::Make(last, pointOf(points[1]), pointOf(points[2]), b);
            for (int64_t pieces = n + 1; pieces > 1; --pieces) {
                const double t = rest.tAtLength(rest.length() / double(pieces));
                const Bezier piece = rest.slice(0, t);
                result.cubicTo(piece.p1, piece.p2, piece.p3);
                rest = rest.slice(t, 1);
            }
            result.cubicTo(rest.p1, rest.p2, rest.p3);
            last = b;
            break;
        }
        case SkPath::kClose_Verb:
            if (std::abs(last.x - startPoint.x) >= 0.001 || std::abs(last.y - startPoint.y) >= 0.001) {
                dividedLine(result, last, startPoint,
                            extraPoints(distance(last, startPoint), rebuild.base + k, rebuild.base + start));
                last = startPoint;
            }
            result.close();
            break;
        default:
            break;
        }
    }
    rebuild.base += source.pointCount();
    *mesh.geometry() = result;
}
