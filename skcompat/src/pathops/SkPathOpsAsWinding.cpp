#include "include/pathops/SkPathOps.h"

#include "src/pathops/OpSource.h"
#include "src/pathops/PathClipper.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kIntegerRange = 536870912.0;
constexpr double kMaxScale = 65536.0;
constexpr double kFlatTolerance = 0.01;

std::vector<SkPath> splitContours(const SkPath& path) {
    std::vector<SkPath> contours;
    SkPath::RawIter iter(path);
    SkPoint pts[4];
    for (SkPath::Verb verb; (verb = iter.next(pts)) != SkPath::kDone_Verb;) {
        if (verb == SkPath::kMove_Verb) {
            contours.emplace_back();
            contours.back().moveTo(pts[0]);
            continue;
        }
        SkPath& c = contours.back();
        switch (verb) {
        case SkPath::kLine_Verb:
            c.lineTo(pts[1]);
            break;
        case SkPath::kQuad_Verb:
            c.quadTo(pts[1], pts[2]);
            break;
        case SkPath::kConic_Verb:
            c.conicTo(pts[1], pts[2], iter.conicWeight());
            break;
        case SkPath::kCubic_Verb:
            c.cubicTo(pts[1], pts[2], pts[3]);
            break;
        case SkPath::kClose_Verb:
            c.close();
            break;
        default:
            break;
        }
    }
    return contours;
}

double areaOf(const ClipperLib::Paths& paths) {
    double area = 0;
    for (const ClipperLib::Path& p : paths) {
        area += std::abs(ClipperLib::Area(p));
    }
    return area;
}

// Whether the even-odd fill of evenOdd and the winding fill of winding cover the same area.
bool sameArea(const SkPath& evenOdd, const SkPath& winding, double scale) {
    skc::OpSource source(scale, std::max(kFlatTolerance, 4 / scale));
    const ClipperLib::Paths a = source.add(evenOdd);
    const ClipperLib::Paths b = source.add(winding);
    ClipperLib::Paths difference;
    try {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(a, ClipperLib::ptSubject, true);
        clipper.AddPaths(b, ClipperLib::ptClip, true);
        if (!clipper.Execute(ClipperLib::ctXor, difference, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero)) {
            return false;
        }
    } catch (...) {
        return false;
    }
    // Allow the slivers that rounding the two flattenings differently can leave.
    return areaOf(difference) <= 1e-6 * areaOf(a) + 16.0 * a.size();
}

} // namespace

bool AsWinding(const SkPath& path, SkPath* result) {
    if (!path.isFinite()) {
        result->reset();
        return false;
    }
    const SkPathFillType fill = path.getFillType();
    if (fill == SkPathFillType::kWinding || fill == SkPathFillType::kInverseWinding) {
        *result = path;
        return true;
    }
    const bool inverse = fill == SkPathFillType::kInverseEvenOdd;
    const SkRect& b = path.getBounds();
    const double maxAbs = std::max({std::abs(double(b.fLeft)), std::abs(double(b.fTop)),
                                    std::abs(double(b.fRight)), std::abs(double(b.fBottom))});
    const double scale = maxAbs > 0 ? std::min(kMaxScale, kIntegerRange / maxAbs) : kMaxScale;

    // Orient each contour by how deeply other contours nest it: even depth one way,
    // odd depth the other, which makes the winding fill match the even-odd fill.
    const std::vector<SkPath> contours = splitContours(path);
    std::vector<ClipperLib::Path> rings(contours.size());
    {
        skc::OpSource source(scale, std::max(kFlatTolerance, 4 / scale));
        for (size_t i = 0; i < contours.size(); ++i) {
            ClipperLib::Paths polys = source.add(contours[i]);
            if (!polys.empty()) {
                rings[i] = std::move(polys.front());
            }
        }
    }
    struct Box {
        ClipperLib::cInt left, top, right, bottom;
    };
    std::vector<Box> boxes(rings.size());
    for (size_t i = 0; i < rings.size(); ++i) {
        if (rings[i].empty()) {
            continue;
        }
        Box b{rings[i][0].X, rings[i][0].Y, rings[i][0].X, rings[i][0].Y};
        for (const ClipperLib::IntPoint& p : rings[i]) {
            b = {std::min(b.left, p.X), std::min(b.top, p.Y), std::max(b.right, p.X),
                 std::max(b.bottom, p.Y)};
        }
        boxes[i] = b;
    }
    auto boxInside = [&](size_t inner, size_t outer) {
        const Box& a = boxes[inner];
        const Box& b = boxes[outer];
        return a.left >= b.left && a.right <= b.right && a.top >= b.top && a.bottom <= b.bottom;
    };
    SkPath oriented;
    for (size_t i = 0; i < contours.size(); ++i) {
        const double area = rings[i].empty() ? 0 : ClipperLib::Area(rings[i]);
        if (area == 0) {
            oriented.addPath(contours[i]);
            continue;
        }
        int depth = 0;
        for (size_t j = 0; j < contours.size(); ++j) {
            // A contour can only nest inside one whose box holds its box.
            if (j == i || rings[j].empty() || !boxInside(i, j)) {
                continue;
            }
            // The first vertex of ours that is not on the other contour decides.
            for (const ClipperLib::IntPoint& p : rings[i]) {
                const int inside = ClipperLib::PointInPolygon(p, rings[j]);
                if (inside >= 0) {
                    depth += inside;
                    break;
                }
            }
        }
        const bool positive = area > 0;
        if (positive == (depth % 2 == 0)) {
            oriented.addPath(contours[i]);
        } else {
            oriented.reverseAddPath(contours[i]);
        }
    }
    oriented.setFillType(SkPathFillType::kWinding);
    SkPath plain = path;
    plain.setFillType(SkPathFillType::kEvenOdd);
    if (!sameArea(plain, oriented, scale)) {
        // Crossing contours: fall back to the simplified outline, whose holes already run
        // against their outer rings.
        if (!skc::clipPaths(plain, nullptr, 1, &oriented)) {
            result->reset();
            return false;
        }
        oriented.setFillType(SkPathFillType::kWinding);
    }
    if (inverse) {
        oriented.toggleInverseFillType();
    }
    result->swap(oriented);
    return true;
}
