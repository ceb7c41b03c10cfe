#include "core/geometry/PathMeasure.h"

#include "core/geometry/PathPoints.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orrery {

namespace {

constexpr float kFlatness = 0.1f;

SkPoint half(const SkPoint& a, const SkPoint& b) {
    return SkPoint::Make((a.fX + b.fX) * 0.5f, (a.fY + b.fY) * 0.5f);
}

// Larger absolute component of p1/2 - (p0 + p2)/4.
float deviation(const SkPoint& p0, const SkPoint& p1, const SkPoint& p2) {
    const float x = p1.fX * 0.5f - (p0.fX + p2.fX) * 0.25f;
    const float y = p1.fY * 0.5f - (p0.fY + p2.fY) * 0.25f;
    return std::max(std::abs(x), std::abs(y));
}

float chord(const SkPoint& a, const SkPoint& b) {
    return SkPoint::Length(a.fX - b.fX, a.fY - b.fY);
}

void addQuadLength(const SkPoint& p0, const SkPoint& p1, const SkPoint& p2, float& sum) {
    if (deviation(p0, p1, p2) > kFlatness) {
        const SkPoint a = half(p0, p1);
        const SkPoint b = half(p1, p2);
        const SkPoint m = half(a, b);
        addQuadLength(p0, a, m, sum);
        addQuadLength(m, b, p2, sum);
        return;
    }
    sum += chord(p0, p2);
}

void addCubicLength(const SkPoint& p0, const SkPoint& p1, const SkPoint& p2, const SkPoint& p3, float& sum) {
    if (std::max(deviation(p0, p1, p2), deviation(p1, p2, p3)) > kFlatness) {
        const SkPoint a = half(p0, p1);
        const SkPoint b = half(p1, p2);
        const SkPoint c = half(p2, p3);
        const SkPoint ab = half(a, b);
        const SkPoint bc = half(b, c);
        const SkPoint m = half(ab, bc);
        addCubicLength(p0, a, ab, m, sum);
        addCubicLength(m, bc, c, p3, sum);
        return;
    }
    sum += chord(p0, p3);
}

} // namespace

PathMeasure::PathMeasure(const orrery::Path& source) : path(source.path) {}

void PathMeasure::calculateTotalLength() {
    // The walk is the one the segment list takes, so the step after a conic is measured from
    // the conic's end point in both and the percent scale agrees with the segments.
    SkPath::Iter iter(path, false);
    SkPoint pts[4];
    float contour = 0.0f;
    totalLength = 0.0f;
    for (SkPath::Verb verb = iter.next(pts); verb != SkPath::kDone_Verb; verb = iter.next(pts)) {
        switch (verb) {
        case SkPath::kMove_Verb:
            totalLength += contour;
            contour = 0.0f;
            break;
        case SkPath::kLine_Verb:
            contour += chord(pts[0], pts[1]);
            break;
        case SkPath::kQuad_Verb:
            addQuadLength(pts[0], pts[1], pts[2], contour);
            break;
        case SkPath::kCubic_Verb:
            addCubicLength(pts[0], pts[1], pts[2], pts[3], contour);
            break;
        default:
            break;
        }
    }
    totalLength += contour;
    totalLengthValid = true;
}

double PathMeasure::length() {
    if (!totalLengthValid) {
        calculateTotalLength();
    }
    return totalLength;
}

void PathMeasure::calculateSegments() {
    const double total = length();
    SkPath::Iter iter(path, false);
    SkPoint pts[4];
    double sum = 0.0;
    int32_t step = 0;
    for (SkPath::Verb verb = iter.next(pts); verb != SkPath::kDone_Verb; verb = iter.next(pts), ++step) {
        Segment segment;
        switch (verb) {
        case SkPath::kLine_Verb:
            static_cast<Bezier&>(segment) = Bezier::MakeFromLine(widen(pts[0]), widen(pts[1]));
            segment.length = chord(pts[0], pts[1]);
            segment.degree = 1;
            break;
        case SkPath::kQuad_Verb:
            static_cast<Bezier&>(segment) = Bezier::MakeFromQuad(widen(pts[0]), widen(pts[1]), widen(pts[2]));
            segment.length = segment.Bezier::length();
            segment.degree = 2;
            break;
        case SkPath::kCubic_Verb:
            static_cast<Bezier&>(segment) =
                Bezier::Make(widen(pts[0]), widen(pts[1]), widen(pts[2]), widen(pts[3]));
            segment.length = segment.Bezier::length();
            segment.degree = 3;
            break;
        default:
            continue;
        }
        segment.verbIndex = step;
        if (total != 0.0) {
            segment.startPercent = sum / total;
            segment.endPercent = (sum + segment.length) / total;
        }
        sum += segment.length;
        segments.push_back(std::move(segment));
    }
    segmentsValid = true;
}

std::pair<int, double> PathMeasure::segmentIdxAndTAtT(double percent) {
    if (!segmentsValid) {
        calculateSegments();
    }
    if (percent < 0.0) {
        percent = 0.0;
    }
    if (percent > 1.0) {
        percent = 1.0;
    }
    double remaining = length() * percent;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        if (segment.length >= remaining) {
            double t = 0.0;
            if (segment.length > 0.0) {
                t = segment.degree == 1 ? remaining / segment.length
                                        : segment.tAtPercentLT(remaining / segment.length);
            }
            return {static_cast<int>(i), t};
        }
        remaining -= segment.length;
    }
    return {static_cast<int>(segments.size()) - 1, 1.0};
}

num2<double> PathMeasure::pointAtPercent(double percent) {
    const auto [index, t] = segmentIdxAndTAtT(percent);
    if (index < 0) {
        return num2<double>{0.0, 0.0};
    }
    return segments[static_cast<size_t>(index)].getPointAtT(t);
}

num2<double> PathMeasure::tangentAtPercent(double percent) {
    const auto [index, t] = segmentIdxAndTAtT(percent);
    if (index < 0) {
        return num2<double>{1.0, 0.0};
    }
    return segments[static_cast<size_t>(index)].getTangent(t);
}

double PathMeasure::angleAtPercent(double percent) {
    const auto [index, t] = segmentIdxAndTAtT(percent);
    if (index < 0) {
        return 0.0;
    }
    const num2<double> tangent = segments[static_cast<size_t>(index)].getTangent(t);
    double angle = std::atan2(tangent.y, tangent.x) * 180.0 / 3.141592653589793;
    if (angle < 0.0) {
        angle += 360.0;
    }
    if (std::abs(angle - 360.0) < std::numeric_limits<double>::epsilon()) {
        return 0.0;
    }
    return angle;
}

std::pair<PathMeasure::Segment*, double> PathMeasure::segmentAtPercent(double percent) {
    const auto [index, t] = segmentIdxAndTAtT(percent);
    if (index < 0) {
        return {nullptr, 0.0};
    }
    return {&segments[static_cast<size_t>(index)], t};
}

double PathMeasure::percentAtLength(double distance) {
    if (distance <= 0.0) {
        return 0.0;
    }
    const double total = length();
    if (total == 0.0) {
        return 0.0;
    }
    if (distance > total) {
        return 1.0;
    }
    return distance / total;
}

void PathMeasure::populateBoundingBoxes() {
    segmentBoxes.reserve(segments.size());
    for (size_t i = 0; i < segments.size(); ++i) {
        const orrery::Rect box = segments[i].boundingBox();
        const float left = static_cast<float>(box.position.x);
        const float top = static_cast<float>(box.position.y);
        const float width = static_cast<float>(box.size.x);
        const float height = static_cast<float>(box.size.y);
        segmentBoxes.push_back(
            {SkRect::MakeLTRB(left, top, left + width, top + height), static_cast<int32_t>(i)});
    }
}

PathMeasure::ClosestPointInfo PathMeasure::findClosestPoint(const num2<double>& point, double minPercent) {
    if (!segmentsValid) {
        calculateSegments();
    }
    if (segmentBoxes.empty()) {
        populateBoundingBoxes();
    }
    double best = std::numeric_limits<double>::max();
    int32_t bestIndex = -1;
    for (const SegmentBox& box : segmentBoxes) {
        const Segment& segment = segments[static_cast<size_t>(box.index)];
        if (segment.startPercent < minPercent) {
            continue;
        }
        const num2<double> c = segment.closestPointOnBezier(point).first;
        const double d = std::hypot(c.x - point.x, c.y - point.y);
        if (d < best) {
            best = d;
            bestIndex = box.index;
        }
    }
    ClosestPointInfo info;
    if (bestIndex < 0) {
        return info;
    }
    const Segment& segment = segments[static_cast<size_t>(bestIndex)];
    const auto [c, t] = segment.closestPointOnBezier(point);
    info.point = c;
    info.normal = segment.getNormal(t);
    info.tangent = segment.getTangent(t);
    info.percent = segment.startPercent + (segment.endPercent - segment.startPercent) * t;
    return info;
}

} // namespace orrery
