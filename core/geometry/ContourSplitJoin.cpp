#include "core/geometry/ContourSplitJoin.h"

#include "core/geometry/Path.h"
#include "core/geometry/PathPoints.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace orrery {

namespace {

struct Segment {
    SkPath::Verb verb;
    std::array<SkPoint, 4> points;
};

// Hands out the contours of path with their index, in order.
template <typename Visitor> void visitIndexedContours(const SkPath& path, const Visitor& visitor) {
    int index = 0;
    visitContours(Path(path), [&](Path&& contour) { visitor(index++, contour.path); });
}

// Where the path ends; the origin while it is empty.
num2<double> lastPoint(const Path& path) {
    return path.empty() ? num2<double>{0, 0} : path.pointAt(path.pointCount() - 1);
}

// Moves to p on an empty path, otherwise draws a line to it.
void continueTo(Path& path, const num2<double>& p) {
    if (path.empty()) {
        path.moveTo(p);
    } else {
        path.lineTo(p);
    }
}

void replaceContours(SkPath& path, const Path& front, const SkPath& rest) {
    path.rewind();
    path.addPath(front.path);
    path.addPath(rest, SkMatrix::I(), SkPath::kAppend_AddPathMode);
}

} // namespace

ClosestInfo getClosestPointIndex(const SkPath& path, const SkPoint& point) {
    ClosestInfo result;
    float best = std::numeric_limits<float>::max();
    int32_t contour = -1;
    int32_t verb = 0;
    int32_t verbInContour = 0;
    const auto distance = [&point](const SkPoint& p) {
        return SkPoint::Length(point.fX - p.fX, point.fY - p.fY);
    };
    SkPath::Iter iter(path, false);
    SkPoint pts[4];
    for (SkPath::Verb v = iter.next(pts); v != SkPath::kDone_Verb; v = iter.next(pts)) {
        float d = 0.0f;
        switch (v) {
        case SkPath::kMove_Verb:
            d = distance(pts[0]);
            verbInContour = 0;
            ++contour;
            break;
        case SkPath::kLine_Verb:
            d = distance(pts[1]);
            break;
        case SkPath::kQuad_Verb:
        case SkPath::kConic_Verb:
            d = std::min(distance(pts[2]), distance(pts[1]));
            break;
        case SkPath::kCubic_Verb:
            d = std::min(distance(pts[3]), std::min(distance(pts[1]), distance(pts[2])));
            break;
        default:
            ++verb;
            ++verbInContour;
            continue;
        }
        if (d < best) {
            result = {contour, verb, verbInContour};
            best = d;
        }
        ++verb;
        ++verbInContour;
    }
    return result;
}

void reshapeSkPath(SkPath& path, ClosestInfo first, ClosestInfo second) {
    if (first.contour == second.contour) {
        splitContours(path, first, second);
    } else {
        joinContours(path, first, second);
    }
}

SkPath rotateContour(const SkPath& contour, unsigned index) {
    if (index == 0) {
        return contour;
    }
    std::vector<Segment> segments;
    bool closed = false;
    SkPath::Iter iter(contour, false);
    SkPoint pts[4];
    for (SkPath::Verb v = iter.next(pts); v != SkPath::kDone_Verb; v = iter.next(pts)) {
        if (v == SkPath::kClose_Verb) {
            closed = true;
        } else if (v != SkPath::kMove_Verb) {
            segments.push_back({v, {pts[0], pts[1], pts[2], pts[3]}});
        }
    }
    const int k = static_cast<int>(index);
    if (k < 0 || static_cast<size_t>(k) >= segments.size()) {
        return contour;
    }
    std::rotate(segments.begin(), segments.begin() + k, segments.end());
    // Every conic takes the weight of the last one the iterator passed; without conics there is
    // no weight to read.
    const bool hasConics = std::any_of(segments.begin(), segments.end(),
                                       [](const Segment& s) { return s.verb == SkPath::kConic_Verb; });
    const SkScalar weight = hasConics ? iter.conicWeight() : 1.0f;
    Path out;
    out.moveTo(widen(segments.front().points[0]));
    for (const Segment& s : segments) {
        if (s.verb == SkPath::kConic_Verb) {
            out.path.conicTo(s.points[1], s.points[2], weight);
        } else {
            addToPath(out, s.verb,
                      {widen(s.points[0]), widen(s.points[1]), widen(s.points[2]), widen(s.points[3])});
        }
    }
    if (closed) {
        out.close();
    }
    return out.path;
}

void joinContours(SkPath& path, ClosestInfo first, ClosestInfo second) {
    SkPath selected;
    SkPath rest;
    visitIndexedContours(path, [&](int index, const SkPath& contour) {
        if (index == first.contour) {
            selected.addPath(rotateContour(contour, static_cast<unsigned>(first.verbInContour)));
        } else if (index == second.contour) {
            selected.addPath(rotateContour(contour, static_cast<unsigned>(second.verbInContour)));
        } else {
            rest.addPath(contour);
        }
    });
    // Later moves become lines, so the contours run on into one; closes and conics go.
    Path joined;
    SkPath::Iter iter(selected, false);
    SkPoint pts[4];
    for (SkPath::Verb v = iter.next(pts); v != SkPath::kDone_Verb; v = iter.next(pts)) {
        if (v == SkPath::kMove_Verb) {
            continueTo(joined, widen(pts[0]));
        } else if (v != SkPath::kClose_Verb) {
            addToPath(joined, v, widen(pts));
        }
    }
    replaceContours(path, joined, rest);
}

void splitContours(SkPath& path, ClosestInfo first, ClosestInfo second) {
    SkPath selected;
    SkPath rest;
    visitIndexedContours(path, [&](int index, const SkPath& contour) {
        (index == first.contour ? selected : rest).addPath(contour);
    });
    Path a;
    Path b;
    int32_t i = 0;
    bool started = false;
    bool finished = false;
    num2<double> cutStart{0, 0};
    SkPath::Iter iter(selected, false);
    SkPoint pts[4];
    for (SkPath::Verb v = iter.next(pts); v != SkPath::kDone_Verb; v = iter.next(pts)) {
        // A cut at the move starts the stretch right at the contour's start point.
        if (i == first.verbInContour && a.empty()) {
            cutStart = widen(pts[0]);
            started = true;
        }
        // Conics are dropped from both pieces, closes from the cut-out one.
        if (finished || !started) {
            if (v == SkPath::kMove_Verb) {
                continueTo(a, widen(pts[0]));
            } else {
                addToPath(a, v, widen(pts));
            }
        } else if (v != SkPath::kClose_Verb) {
            addToPath(b, v, widen(pts));
        }
        if (i != 0 && i == first.verbInContour) {
            cutStart = lastPoint(a);
            b.moveTo(cutStart);
            started = true;
        }
        if (i == second.verbInContour) {
            const num2<double> cutEnd = lastPoint(b);
            b.lineTo(cutStart);
            continueTo(a, cutEnd);
            finished = true;
        }
        if (v != SkPath::kClose_Verb) {
            ++i;
        }
    }
    a.close();
    b.close();
    a.append(b);
    replaceContours(path, a, rest);
}

} // namespace orrery
