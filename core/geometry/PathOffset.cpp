#include "core/geometry/PathOffset.h"

#include <clipper.hpp>

namespace orrery {

namespace {

// The offsetter works on integers; thousandths keep the geometry to 0.001.
constexpr double kScale = 1000.0;
constexpr double kMiterLimit = 2.0;

ClipperLib::IntPoint toClipper(const num2<double>& p) {
    return {static_cast<ClipperLib::cInt>(p.x * kScale), static_cast<ClipperLib::cInt>(p.y * kScale)};
}

num2<double> fromClipper(const ClipperLib::IntPoint& p) {
    return {static_cast<double>(p.X) * 0.001, static_cast<double>(p.Y) * 0.001};
}

} // namespace

Path offsetPath(const Path& path, double distance, bool roundJoins, bool perContour) {
    Path result;
    if (perContour) {
        visitContours(path, [&](Path&& contour) { offsetContours(result, contour, distance, roundJoins); });
    } else {
        offsetContours(result, path, distance, roundJoins);
    }
    result.setFillRule(path.fillRule());
    return result;
}

void offsetContours(Path& target, const Path& source, double distance, bool roundJoins) {
    const SkPathDirection direction = source.direction();
    ClipperLib::ClipperOffset offsetter(kMiterLimit);
    Path open;
    for (std::vector<num2<double>>& polygon : source.toSubpathPolygons()) {
        if (polygon.empty()) {
            continue;
        }
        if (!(polygon.front() == polygon.back())) {
            open.addPolygon(polygon);
            continue;
        }
        ClipperLib::Path ring;
        ring.reserve(polygon.size() - 1);
        for (size_t i = 0; i + 1 < polygon.size(); ++i) {
            ring.push_back(toClipper(polygon[i]));
        }
        offsetter.AddPath(ring, roundJoins ? ClipperLib::jtRound : ClipperLib::jtSquare,
                          ClipperLib::etClosedPolygon);
    }
    ClipperLib::Paths solution;
    offsetter.Execute(solution, distance * kScale);
    size_t reserve = 0;
    for (const ClipperLib::Path& ring : solution) {
        reserve += ring.size() + 1;
    }
    target.incReserve(reserve);
    for (const ClipperLib::Path& ring : solution) {
        if (ring.empty()) {
            continue;
        }
        target.moveTo(fromClipper(ring.front()));
        for (size_t i = 1; i < ring.size(); ++i) {
            target.lineTo(fromClipper(ring[i]));
        }
        target.close();
    }
    target.append(open);
    if (target.direction() != direction) {
        target = target.reversed();
    }
    offsetter.Clear();
}

} // namespace orrery
