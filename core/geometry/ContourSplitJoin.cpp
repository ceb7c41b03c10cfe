#include "geometry/ContourSplitJoin.h"

#include "geometry/Path.h"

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

void copySegment(SkPath& out, SkPath::Verb verb, const SkPoint (&pts)[4]) {
    switch (verb) {
    case SkPath::kLine_Verb:
        out.lineTo(pts[1]);
        break;
    case SkPath::kQuad_Verb:
        out.quadTo(pts[1], pts[2]);
        break;
    case SkPath::kCubic_Verb:
        out.cubicTo(pts[1], pts[2], pts[3]);
        break;
    default:
        break;
    }
}

SkPoint lastPoint(const SkPath& path) {
    SkPoint p = SkPoint::Make(0, 0);
    path.getLastPt(&p);
    return p;
}

void replaceContours(SkPath& path, const SkPath& front, const SkPath& rest) {
    path.rewind();
    path.addPath(front);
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
    SkPath out;
    out.moveTo(segments.front().points[0]);
    for (const Segment& s : segments) {
        if (s.verb == SkPath::kConic_Verb) {
            out.conicTo(s.points[1], s.points[2], weight);
        } else {
            const SkPoint p[4] = {s.points[0], s.points[1], s.points[2], s.points[3]};
            copySegment(out, s.verb, p);
        }
    }
    if (closed) {
        out.close();
    }
    return out;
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
    SkPath joined;
    bool started = false;
    SkPath::Iter iter(selected, false);
    SkPoint pts[4];
    for (SkPath::Verb v = iter.next(pts); v != SkPath::kDone_Verb; v = iter.next(pts)) {
        if (v == SkPath::kMove_Verb) {
            if (started) {
                joined.lineTo(pts[0]);
            } else {
                joined.moveTo(pts[0]);
                started = true;
            }
        } else {
            copySegment(joined, v, pts);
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
    SkPath a;
    SkPath b;
    int32_t i = 0;
    bool started = false;
    bool finished = false;
    SkPoint cutStart = SkPoint::Make(0, 0);
    SkPath::Iter iter(selected, false);
    SkPoint pts[4];
    for (SkPath::Verb v = iter.next(pts); v != SkPath::kDone_Verb; v = iter.next(pts)) {
        // A cut at the move starts the stretch right at the contour's start point.
        if (i == first.verbInContour && a.isEmpty()) {
            cutStart = pts[0];
            started = true;
        }
        if (finished || !started) {
            if (v == SkPath::kMove_Verb) {
                a.isEmpty() ? a.moveTo(pts[0]) : a.lineTo(pts[0]);
            } else if (v == SkPath::kClose_Verb) {
                a.close();
            } else if (v != SkPath::kConic_Verb) {
                copySegment(a, v, pts);
            }
        } else if (v == SkPath::kMove_Verb) {
            b.moveTo(pts[0]);
        } else if (v != SkPath::kClose_Verb && v != SkPath::kConic_Verb) {
            copySegment(b, v, pts);
        }
        if (i != 0 && i == first.verbInContour) {
            cutStart = lastPoint(a);
            b.moveTo(cutStart);
            started = true;
        }
        if (i == second.verbInContour) {
            const SkPoint cutEnd = lastPoint(b);
            b.lineTo(cutStart);
            a.isEmpty() ? a.moveTo(cutEnd) : a.lineTo(cutEnd);
            finished = true;
        }
        if (v != SkPath::kClose_Verb) {
            ++i;
        }
    }
    a.close();
    b.close();
    a.addPath(b, SkMatrix::I(), SkPath::kAppend_AddPathMode);
    replaceContours(path, a, rest);
}

} // namespace orrery
