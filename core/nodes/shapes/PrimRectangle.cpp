#include "core/geometry/PathResampling.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/shapes/CountLimits.h"
#include "core/nodes/shapes/PrimitiveGenerators.h"
#include "include/core/SkRRect.h"

#include <array>

namespace {

struct RectangleIds {
    int dimensions = orrery::attrIdOf("rectangleShape", "dimensions");
    int edgeDivisions = orrery::attrIdOf("rectangleShape", "edgeDivisions");
    int divisions = orrery::attrIdOf("rectangleShape", "divisions");
    int vectorize = orrery::attrIdOf("rectangleShape", "vectorize");
    int radiusMode = orrery::attrIdOf("rectangleShape", "radiusMode");
    int radiusTop = orrery::attrIdOf("rectangleShape", "radiusTop");
    int radiusBottom = orrery::attrIdOf("rectangleShape", "radiusBottom");
    int cornerRadius = orrery::attrIdOf("rectangleShape", "cornerRadius");
    int chamfer = orrery::attrIdOf("rectangleShape", "chamfer");
};

const RectangleIds& ids() {
    static const RectangleIds table;
    return table;
}

// Circle arcs as cubics: the control points lie this fraction of the way to the corner.
constexpr double kArcHandle = 0.552284749831;

num2<double> lerp(num2<double> a, num2<double> b, double t) {
    return {(1.0 - t) * a.x + t * b.x, (1.0 - t) * a.y + t * b.y};
}

// The intermediate points of one straight edge, without its end.
void addEdgePoints(orrery::Path& path, num2<double> from, num2<double> to, int count, double step) {
    for (int j = 1; j <= count; ++j)
        path.lineTo(lerp(from, to, j * step));
}

} // namespace

void primRectangle::setup() {
    setNodeOutput("out", &primRectangle::calcOut);
}

void primRectangle::calcOut(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    const RectangleIds& id = ids();
    const auto size = in.value<num2<double>>(in.internal(id.dimensions));
    const auto edgeDivisions = in.value<num2<int>>(in.internal(id.edgeDivisions));
    const int divisions = in.value<int>(in.internal(id.divisions));
    const bool vectorize = in.value<bool>(in.internal(id.vectorize));
    const int radiusMode = in.value<int>(in.internal(id.radiusMode));
    const auto radiusTop = in.value<num2<double>>(in.internal(id.radiusTop));
    const auto radiusBottom = in.value<num2<double>>(in.internal(id.radiusBottom));
    const double cornerRadius = in.value<double>(in.internal(id.cornerRadius));
    const bool chamfer = in.value<bool>(in.internal(id.chamfer));

    constexpr int kEdgeLimit = orrery::kMaxContourPoints / 4;
    const int ex = orrery::clampCount(*this, "edgeDivisions", edgeDivisions.x, 0, kEdgeLimit);
    const int ey = orrery::clampCount(*this, "edgeDivisions", edgeDivisions.y, 0, kEdgeLimit);

    const float L = float(-0.5 * size.x);
    const float T = float(-0.5 * size.y);
    const float R = float(size.x) + L;
    const float B = float(size.y) + T;

    double limit = size.y / 2.0 < size.x / 2.0 ? size.y / 2.0 : size.x / 2.0;
    if (radiusMode == 0 && cornerRadius > 0.0 && limit == 0.0)
        limit = 0.01;
    // Corners in the order (L, T), (R, T), (R, B), (L, B).
    std::array<double, 4> requested{cornerRadius, cornerRadius, cornerRadius, cornerRadius};
    if (radiusMode != 0)
        requested = {radiusBottom.x, radiusBottom.y, radiusTop.y, radiusTop.x};
    std::array<float, 4> radii{};
    for (size_t i = 0; i < 4; ++i)
        radii[i] = float(limit < requested[i] ? limit : requested[i]);

    const double sx = 1.0 / (ex + 1.0);
    const double sy = 1.0 / (ey + 1.0);
    mesh->clear();
    orrery::Path path;
    if (radii[0] + radii[1] + radii[2] + radii[3] == 0.0f) {
        const std::array<num2<double>, 4> p{{{L, T}, {R, T}, {R, B}, {L, B}}};
        path.moveTo(p[0]);
        for (size_t i = 0; i < 4; ++i) {
            const bool horizontal = i % 2 == 0;
            addEdgePoints(path, p[i], p[(i + 1) % 4], horizontal ? ex : ey, horizontal ? sx : sy);
            if (i < 3)
                path.lineTo(p[i + 1]);
            else
                path.close();
        }
        mesh->setGeometry(path);
        return;
    }

    SkRRect rounded;
    const SkVector skRadii[4] = {
        {radii[0], radii[0]}, {radii[1], radii[1]}, {radii[2], radii[2]}, {radii[3], radii[3]}};
    rounded.setRectRadii(SkRect::MakeLTRB(L, T, R, B), skRadii);
    const SkRect& box = rounded.rect();
    const SkVector ul = rounded.radii(SkRRect::kUpperLeft_Corner);
    const SkVector ur = rounded.radii(SkRRect::kUpperRight_Corner);
    const SkVector lr = rounded.radii(SkRRect::kLowerRight_Corner);
    const SkVector ll = rounded.radii(SkRRect::kLowerLeft_Corner);
    const double l = box.fLeft, t = box.fTop, r = box.fRight, b = box.fBottom;
    const std::array<num2<double>, 8> P{{{l + ul.fX, t},
                                         {r - ur.fX, t},
                                         {r, t + ur.fY},
                                         {r, b - lr.fY},
                                         {r - lr.fX, b},
                                         {l + ll.fX, b},
                                         {l, b - ll.fY},
                                         {l, t + ul.fY}}};
    const std::array<num2<double>, 4> C{{{l, t}, {r, t}, {r, b}, {l, b}}};
    path.moveTo(P[0]);
    for (size_t i = 0; i < 4; ++i) {
        const bool horizontal = i % 2 == 0;
        addEdgePoints(path, P[2 * i], P[2 * i + 1], horizontal ? ex : ey, horizontal ? sx : sy);
        path.lineTo(P[2 * i + 1]);
        const num2<double> corner = C[(i + 1) % 4];
        const num2<double> from = P[2 * i + 1];
        const num2<double> to = P[(2 * i + 2) % 8];
        if (chamfer)
            path.lineTo(to);
        else
            path.cubicTo(lerp(from, corner, kArcHandle), lerp(to, corner, kArcHandle), to);
    }
    path.close();
    mesh->setGeometry(path);
    if (vectorize && divisions > 0)
        orrery::vectorizeMeshCurves(
            *mesh, orrery::clampCount(*this, "divisions", divisions, 0, orrery::kMaxContourPoints / 4));
}

namespace orrery {

void vectorizeMeshCurves(PolyMesh& mesh, int divisions) {
    mesh.setGeometry(curveToLines(divisions, *mesh.geometry()));
    for (PolyMesh& child : mesh.submeshes)
        vectorizeMeshCurves(child, divisions);
}

} // namespace orrery
