#include "core/nodes/behaviours/DeformMeshAlongPath.h"

#include "core/geometry/Line2D.h"
#include "core/geometry/PathMeasure.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/CompoundGraphSampler.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

namespace orrery {

namespace {

void visitTree(PolyMesh& mesh, const std::function<void(PolyMesh&)>& visit) {
    for (PolyMesh& submesh : mesh.submeshes)
        visitTree(submesh, visit);
    visit(mesh);
}

// The union of the tree's geometry bounds, each widened to a sliver where it has no width or height.
Rect treeBounds(PolyMesh& mesh) {
    Rect bounds;
    visitTree(mesh, [&bounds](PolyMesh& each) {
        Rect rect = each.geometry()->boundingRect();
        if (rect.size.x == 0) {
            rect.position.x -= 0.0001;
            rect.size.x += 0.0002;
        }
        if (rect.size.y == 0) {
            rect.position.y -= 0.0001;
            rect.size.y += 0.0002;
        }
        if (bounds.size.x == 0 && bounds.size.y == 0) {
            bounds = rect;
            return;
        }
        bounds.expandToInclude(rect.position);
        bounds.expandToInclude(rect.position + rect.size);
    });
    return bounds;
}

// The first point moved towards the second to that length along their line; the second point when the
// two coincide.
num2<double> carry(num2<double> from, num2<double> towards, double length) {
    Line2D line{from, towards};
    line.setLength(length);
    return line.end;
}

double degreesOf(num2<double> direction) {
    double degrees = std::atan2(direction.y, direction.x) * 180.0 / std::numbers::pi;
    if (degrees < 0)
        degrees += 360.0;
    return std::abs(degrees - 360.0) < std::numeric_limits<double>::epsilon() ? 0.0 : degrees;
}

num2<double> rotated(num2<double> offset, double degrees) {
    const SkPoint point = SkMatrix::RotateDeg(float(degrees)).mapXY(float(offset.x), float(offset.y));
    return {point.x(), point.y()};
}

num2<double> unitOf(num2<double> v) {
    const double squared = v.x * v.x + v.y * v.y;
    return squared < 1e-16 ? v : v * (1.0 / std::sqrt(squared));
}

} // namespace

void deformMeshAlongPath(const Path& path, PolyMesh& mesh, double travel, double extraScale,
                         const CompoundGraphSampler& thickness, bool keepSide, bool stretch, bool keepSign,
                         bool loop) {
    const Rect bounds = treeBounds(mesh);
    const bool vertical = bounds.size.x <= bounds.size.y;
    double extent = bounds.size.y > bounds.size.x ? bounds.size.y : bounds.size.x;
    PathMeasure measure(path);
    const double length = measure.length();
    if (length == 0 || extent == 0)
        return;
    if (extent > length || stretch)
        extent = length - 0.01;

    const auto at = [&measure](double fraction) { return measure.pointAtPercent(fraction); };
    visitTree(mesh, [&](PolyMesh& each) {
        Path& geometry = *each.geometry();
        geometry.setFillRule(SkPathFillType::kWinding);
        const int count = geometry.pointCount();
        std::vector<double> along(static_cast<size_t>(count));
        std::vector<double> place(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const num2<double> p = geometry.pointAt(i);
            double a = vertical ? (p.y - bounds.position.y) / bounds.size.y
                                : (p.x - bounds.position.x) / bounds.size.x;
            if ((vertical ? bounds.size.y : bounds.size.x) == 0)
                a = 0;
            along[size_t(i)] = a;
            place[size_t(i)] = std::min(measure.percentAtLength(extent - (1 - a) * extent), 0.999);
        }
        std::vector<num2<double>> moved(static_cast<size_t>(count));
        for (int j = 0; j < count; ++j) {
            const double pos = place[size_t(j)];
            const double s = travel + pos;
            const double f = std::fmod(s, 1.0);
            const bool onPath = loop || (s > 0 && s < 1);
            num2<double> point;
            if (onPath)
                point = at(f);
            else if (s >= 1)
                point = carry(at(0.9999), at(1), std::trunc((s - 1) * length));
            else
                point = carry(at(0), at(0.0001), std::trunc(s * length));

            const double g = thickness.getValueAtPosition(along[size_t(j)]);
            const num2<double> before = geometry.pointAt(j);
            num2<double> offset =
                vertical ? num2<double>{-2 * g * before.x, 0} : num2<double>{0, 2 * g * before.y};
            if (!vertical && !keepSign)
                offset = -offset;

            const double h = pos - 0.001;
            num2<double> from;
            num2<double> to;
            if (onPath) {
                if (h <= 0) {
                    from = point;
                    to = at(std::fmod(pos + 0.001 + travel, 1.0));
                } else {
                    from = at(std::fmod(h + travel, 1.0));
                    to = point;
                }
            } else if (s <= 0) {
                from = point;
                to = carry(at(0), at(0.001), std::abs(std::fmod(h, 1.0)) * length);
            } else if (s > 1) {
                from = carry(at(0.999), at(0.998), std::fmod(h, 1.0) * length);
                to = point;
            } else {
                from = at(std::fmod(h + travel, 1.0));
                to = point;
            }
            const double rotation = degreesOf(to - from) + (vertical ? 90.0 : 0.0) + (keepSide ? 0.0 : 180.0);
            num2<double> result = point + rotated(offset, rotation);
            if (extraScale != 0) {
                const num2<double> tangent = unitOf(to - from);
                result = result + num2<double>{-tangent.y, tangent.x} * (extraScale * length);
            }
            moved[size_t(j)] = result;
        }
        for (int j = 0; j < count; ++j)
            geometry.setPoint(j, moved[size_t(j)]);
    });
}

} // namespace orrery
