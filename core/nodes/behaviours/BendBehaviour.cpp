#include "core/nodes/behaviours/BendBehaviour.h"

#include "core/geometry/PathResampling.h"
#include "core/geometry/PolyMesh.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/MeshWalk.h"
#include "core/nodes/behaviours/Pulled.h"

#include <cmath>

namespace {

struct Ids {
    int verticalPin = orrery::attrIdOf("bend", "verticalPin");
    int horizontalPin = orrery::attrIdOf("bend", "horizontalPin");
    int direction = orrery::attrIdOf("bend", "direction");
    int useLevels = orrery::attrIdOf("bend", "useLevels");
    int level = orrery::attrIdOf("bend", "level");
    int levelMode = orrery::attrIdOf("bend", "levelMode");
    int automaticResampling = orrery::attrIdOf("bend", "automaticResampling");
    int bendAngle = orrery::attrIdOf("bend", "bendAngle");
    int strength = orrery::attrIdOf("bend", "strength");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

struct bendBehaviour::Bend {
    InputManager* manager = nullptr;
    int index = 0;
    short verticalPin = 0;
    short horizontalPin = 0;
    short direction = 0;
};

namespace orrery {

int findPinPoint(const Path& path, int kind) {
    const int count = path.pointCount();
    if (count < 2)
        return 0;
    const num2<double> centre = [&path] {
        const Rect box = path.boundingRect();
        return box.position + box.size * 0.5;
    }();
    const auto squaredDistance = [&centre](num2<double> p) {
        return (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y);
    };
    int best = 0;
    num2<double> bestPoint = path.pointAt(0);
    for (int i = 1; i < count; ++i) {
        const num2<double> p = path.pointAt(i);
        bool better = false;
        switch (kind) {
        case 0:
            better = p.x < bestPoint.x;
            break;
        case 1:
            better = p.x > bestPoint.x;
            break;
        case 2:
            better = p.y > bestPoint.y;
            break;
        case 3:
            better = p.y < bestPoint.y;
            break;
        default:
            better = squaredDistance(p) < squaredDistance(bestPoint);
            break;
        }
        if (better) {
            best = i;
            bestPoint = p;
        }
    }
    return best;
}

void bendPath(Path& path, short pin, float angle, bool horizontal, const Rect& box) {
    const double x = box.position.x;
    const double y = box.position.y;
    const double w = box.size.x;
    const double h = box.size.y;
    // A box without extent along the bend has no arc to spread the angle over.
    if (std::abs(angle) < 0.001f || (horizontal ? w : h) == 0)
        return;
    const float b = pin == 2 ? (horizontal ? 1.0f : 0.0f) : pin == 1 ? (horizontal ? 0.0f : 1.0f) : 0.5f;
    const float pinX = float((x + w) * b + x * (1 - b));
    const float pinY = float((1 - b) * y + (y + h) * b);
    const float radius =
        float(double(float(horizontal ? w : h)) / (double(angle) / 360 * 2 * 3.141592653589793));
    const double radians = angle * 0.017453292519943295;
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    const double start = horizontal ? x : y;
    const double end = horizontal ? x + w : y + h;
    const double pinAt = horizontal ? pinX : pinY;

    const auto bent = [&](num2<double> p) -> num2<double> {
        const double value = horizontal ? p.x : p.y;
        float fraction = 0;
        if (b == 0.5f)
            fraction = value > pinAt ? float(0.5 * (value - pinAt) / (end - pinAt))
                                     : float(0.5 * (1 - (value - start) / (pinAt - start)));
        else if (b == 0.0f)
            fraction = float((value - start) / (end - start));
        else
            fraction = float(1 - (value - start) / (end - start));
        float theta = float(fraction * radians);
        if (pinAt > value)
            theta = -theta;
        const float sine = std::sin(theta);
        const float cosine = std::cos(theta);
        if (horizontal) {
            const float across = float(p.y - cy + radius);
            return {double(sine * across) + pinX, double(cosine * across) + radius - 2.0 * radius};
        }
        const float across = float(p.x - cx + radius);
        return {double(cosine * across) + radius - 2.0 * radius, double(sine * across) + pinY};
    };

    Path result;
    result.setFillRule(path.fillRule());
    for (SkPath::RawIter iter(path.path);;) {
        SkPoint points[4];
        const SkPath::Verb verb = iter.next(points);
        if (verb == SkPath::kDone_Verb)
            break;
        if (verb == SkPath::kMove_Verb)
            result.moveTo(bent({points[0].x(), points[0].y()}));
        else if (verb == SkPath::kLine_Verb)
            result.lineTo(bent({points[1].x(), points[1].y()}));
        else if (verb == SkPath::kClose_Verb)
            result.close();
    }
    path = result;
}

} // namespace orrery

void bendBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &bendBehaviour::bend);
}

void bendBehaviour::bend(Var& out, InputManager& manager) {
    using orrery::pulled;
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!isEnabled() || !mesh)
        return;
    Bend bend;
    bend.manager = &manager;
    bend.verticalPin = pulled<short>(manager, ids().verticalPin);
    bend.horizontalPin = pulled<short>(manager, ids().horizontalPin);
    bend.direction = pulled<short>(manager, ids().direction);
    const bool useLevels = pulled<bool>(manager, ids().useLevels);
    const int level = pulled<int>(manager, ids().level);
    const short levelMode = pulled<short>(manager, ids().levelMode);
    // Read for stored scenes; the geometry is always divided before it is bent.
    pulled<bool>(manager, ids().automaticResampling);
    const int depth = levelMode != 0 ? levelMode : level;
    if (useLevels) {
        const context::Scope<context::Count> count(manager, int(mesh->countAtDepth(depth)));
        orrery::forEachMeshAtDepth(*mesh, depth, [&](PolyMesh& piece) { bendMesh(bend, piece); });
        return;
    }
    const context::Scope<context::Count> count(manager, orrery::countMeshes(*mesh));
    bendMesh(bend, *mesh);
}

void bendBehaviour::bendMesh(Bend& bend, PolyMesh& mesh) {
    using orrery::pulled;
    InputManager& manager = *bend.manager;
    const context::Scope<context::Index> at(manager, bend.index++);
    const double angle =
        pulled<double>(manager, ids().bendAngle) * pulled<double>(manager, ids().strength) * 0.01;
    const orrery::Rect box = mesh.fullBoundingBox();
    orrery::forEachGeometryChildrenFirst(
        mesh, [](PolyMesh& each) { *each.geometry() = orrery::dividePath(*each.geometry(), 5.0); });
    const orrery::Path before = mesh.getFlattenedPath();
    const bool horizontal = bend.direction == 0;
    const short pin = horizontal ? bend.horizontalPin : bend.verticalPin;
    orrery::forEachGeometryChildrenFirst(mesh, [&](PolyMesh& each) {
        orrery::bendPath(*each.geometry(), pin, float(angle), horizontal, box);
    });
    const orrery::Path after = mesh.getFlattenedPath();
    const int kind = horizontal ? (pin == 0 ? 4 : pin == 1 ? 0 : 1) : (pin == 0 ? 4 : pin == 1 ? 2 : 3);
    const int i = orrery::findPinPoint(before, kind);
    if (i >= before.pointCount() || i >= after.pointCount())
        return;
    const num2<double> kept = before.pointAt(i);
    const num2<double> moved = after.pointAt(i);
    const num2<double> shift = kind != 4 && !horizontal ? num2<double>{kept.x - moved.x, 0} : kept - moved;
    mesh.setTransform(
        SkMatrix::Concat(mesh.totalTransform(), SkMatrix::Translate(float(shift.x), float(shift.y))));
}
