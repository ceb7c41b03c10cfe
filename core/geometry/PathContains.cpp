#include "core/geometry/PathContains.h"

#include "core/geometry/Intersections.h"
#include "core/geometry/PathResampling.h"

#include <algorithm>

namespace orrery {

namespace {

// Whether p lies in the box of any contour's points, as each contour's controlPointRect() would
// say; computed in one walk so that no contour is copied per query.
bool insideAnyContourBox(const SkPath& path, const num2<double>& p) {
    SkPath::RawIter iter(path);
    SkPoint pts[4];
    bool open = false;
    SkRect box = SkRect::MakeEmpty();
    const auto test = [&] {
        if (!open) {
            return false;
        }
        orrery::Rect rect;
        rect.position = num2<double>{box.fLeft, box.fTop};
        rect.size = num2<double>{static_cast<double>(box.fRight - box.fLeft),
                                 static_cast<double>(box.fBottom - box.fTop)};
        return rect.contains(p);
    };
    const auto include = [&](const SkPoint& q) {
        box.fLeft = std::min(box.fLeft, q.fX);
        box.fTop = std::min(box.fTop, q.fY);
        box.fRight = std::max(box.fRight, q.fX);
        box.fBottom = std::max(box.fBottom, q.fY);
    };
    for (SkPath::Verb verb = iter.next(pts); verb != SkPath::kDone_Verb; verb = iter.next(pts)) {
        switch (verb) {
        case SkPath::kMove_Verb:
            if (test()) {
                return true;
            }
            open = true;
            box = SkRect::MakeLTRB(pts[0].fX, pts[0].fY, pts[0].fX, pts[0].fY);
            break;
        case SkPath::kLine_Verb:
            include(pts[1]);
            break;
        case SkPath::kQuad_Verb:
            include(pts[1]);
            include(pts[2]);
            break;
        case SkPath::kCubic_Verb:
            include(pts[1]);
            include(pts[2]);
            include(pts[3]);
            break;
        default:
            break;
        }
    }
    return test();
}

} // namespace

PathContains::PathContains(const orrery::Path& source, double spacing) : path(source) {
    buildIndex(spacing);
}

void PathContains::buildIndex(double spacing) {
    path = resamplePath(path, spacing);
}

bool PathContains::contains(const num2<double>& p) const {
    if (!insideAnyContourBox(path.path, p)) {
        return false;
    }
    std::vector<num2<double>> crossings;
    findIntersections(crossings, path, Line2D{p, num2<double>{p.x + 64000.0, p.y}});
    return crossings.size() % 2 == 1;
}

} // namespace orrery
