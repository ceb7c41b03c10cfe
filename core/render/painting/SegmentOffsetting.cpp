#include "core/render/painting/SegmentOffsetting.h"

#include "core/geometry/Intersections.h"
#include "core/geometry/VectorMath.h"
#include "core/render/painting/StrokeSegments.h"
#include "include/core/SkPath.h"

#include <cmath>
#include <numbers>

namespace orrery {

namespace {

constexpr double kHalfTurn = std::numbers::pi / 2.0;

num2<double> xy(const WidthPoint& p) {
    return {p.x, p.y};
}

bool same(const WidthPoint& a, const WidthPoint& b) {
    return a.x == b.x && a.y == b.y;
}

double angleOf(num2<double> v) {
    return std::atan2(v.y, v.x);
}

num2<double> direction(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

// The angle of leg k (0 to 2) of the cubic; a leg of coincident points takes the direction of the
// nearest distinct points around it.
double legAngle(const std::array<WidthPoint, 4>& p, int k) {
    if (k == 1 && same(p[3], p[0]) && same(p[2], p[1]))
        return angleOf(minus(xy(p[1]), xy(p[0]))) - kHalfTurn;
    int m = k;
    int n = k + 1;
    while (same(p[n], p[m]) && !(m == 0 && n == 3)) {
        m = std::max(m - 1, 0);
        n = std::min(n + 1, 3);
    }
    return angleOf(minus(xy(p[n]), xy(p[m])));
}

Line2D leftSide(const OffsetLeg& leg) {
    return {leg.leftStart, leg.leftEnd};
}

Line2D rightSide(const OffsetLeg& leg) {
    return {leg.rightStart, leg.rightEnd};
}

void startSide(OutlineRecorder& recorder, num2<double> point, bool firstPiece) {
    if (firstPiece)
        recorder.moveTo(point);
    else
        recorder.lineTo(point);
}

} // namespace

void OutlineRecorder::moveTo(num2<double> point) {
    commands.emplace_back(Move, static_cast<int32_t>(points.size()));
    points.push_back(point);
}

void OutlineRecorder::lineTo(num2<double> point) {
    commands.emplace_back(Line, static_cast<int32_t>(points.size()));
    points.push_back(point);
}

void OutlineRecorder::cubicTo(num2<double> control1, num2<double> control2, num2<double> end) {
    commands.emplace_back(Cubic, static_cast<int32_t>(points.size()));
    points.push_back(control1);
    points.push_back(control2);
    points.push_back(end);
}

void OutlineRecorder::appendTo(SkPath& path) const {
    const auto at = [this](int32_t index) {
        const num2<double>& p = points[static_cast<size_t>(index)];
        return SkPoint::Make(static_cast<float>(p.x), static_cast<float>(p.y));
    };
    for (const auto& [verb, index] : commands) {
        if (verb == Move)
            path.moveTo(at(index));
        else if (verb == Cubic)
            path.cubicTo(at(index), at(index + 1), at(index + 2));
        else
            path.lineTo(at(index));
    }
}

std::vector<WidthPoint> assignControlWidths(const std::vector<num2<double>>& points, double startHalfWidth,
                                            double endHalfWidth) {
    std::vector<double> cumulative(points.size(), 0.0);
    for (size_t i = 1; i < points.size(); ++i)
        cumulative[i] = cumulative[i - 1] + length(minus(points[i], points[i - 1]));
    const double total = points.empty() ? 0.0 : cumulative.back();
    std::vector<WidthPoint> result;
    result.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // A polygon without extent keeps the start width rather than dividing by zero.
        const double f = total > 0.0 ? cumulative[i] / total : 0.0;
        result.push_back({points[i].x, points[i].y, f * endHalfWidth + (1.0 - f) * startHalfWidth});
    }
    return result;
}

OffsetLeg makeOffsetLeg(num2<double> start, double startHalfWidth, num2<double> end, double endHalfWidth,
                        double angle) {
    OffsetLeg leg;
    leg.leftAngle = angle + kHalfTurn;
    leg.rightAngle = angle - kHalfTurn;
    const num2<double> leftNormal = direction(leg.leftAngle);
    const num2<double> rightNormal = direction(leg.rightAngle);
    leg.leftStart = plus(start, scaled(leftNormal, startHalfWidth));
    leg.leftEnd = plus(end, scaled(leftNormal, endHalfWidth));
    leg.rightStart = plus(start, scaled(rightNormal, startHalfWidth));
    leg.rightEnd = plus(end, scaled(rightNormal, endHalfWidth));
    leg.start = start;
    leg.startHalfWidth = startHalfWidth;
    leg.end = end;
    leg.endHalfWidth = endHalfWidth;
    return leg;
}

void offsetSegment(PieceEnds& result, OutlineRecorder& left, OutlineRecorder& right,
                   const std::vector<WidthPoint>& points, bool& firstPiece) {
    if (points.size() == 4) {
        offsetCubic(result, left, right, {points[0], points[1], points[2], points[3]}, 0, firstPiece);
        return;
    }
    for (size_t i = 1; i < points.size(); ++i) {
        const WidthPoint& a = points[i - 1];
        const WidthPoint& b = points[i];
        const OffsetLeg leg = makeOffsetLeg(xy(a), a.z, xy(b), b.z, angleOf(minus(xy(b), xy(a))));
        startSide(left, leg.leftStart, firstPiece);
        left.lineTo(leg.leftEnd);
        startSide(right, leg.rightStart, firstPiece);
        right.lineTo(leg.rightEnd);
        if (firstPiece)
            result.first = leg;
        result.last = leg;
        firstPiece = false;
    }
}

void offsetCubic(PieceEnds& result, OutlineRecorder& left, OutlineRecorder& right,
                 const std::array<WidthPoint, 4>& p, int depth, bool& firstPiece) {
    const OffsetLeg leg0 = makeOffsetLeg(xy(p[0]), p[0].z, xy(p[1]), p[1].z, legAngle(p, 0));
    const OffsetLeg leg1 = makeOffsetLeg(xy(p[1]), p[1].z, xy(p[2]), p[2].z, legAngle(p, 1));
    const OffsetLeg leg2 = makeOffsetLeg(xy(p[2]), p[2].z, xy(p[3]), p[3].z, legAngle(p, 2));
    if (firstPiece)
        result.first = leg0;
    result.last = leg2;
    auto left1 = intersectOffsetLegs(leftSide(leg0), leftSide(leg1), xy(p[1]));
    auto left2 = intersectOffsetLegs(leftSide(leg2), leftSide(leg1), xy(p[2]));
    auto right1 = intersectOffsetLegs(rightSide(leg0), rightSide(leg1), xy(p[1]));
    auto right2 = intersectOffsetLegs(rightSide(leg2), rightSide(leg1), xy(p[2]));
    if (!left1 || !left2 || !right1 || !right2)
        return;

    std::array<WidthPoint, 7> split;
    splitWidthCurve(p.data(), 4, 0.5, split.data());
    const WidthPoint& middle = split[3];
    num2<double> normal{-(split[4].y - split[2].y) * 3.0, (split[4].x - split[2].x) * 3.0};
    if (squaredLength(normal) >= 1e-16)
        normal = scaled(normal, 1.0 / length(normal));
    const bool leftFits = offsetMidpointFits({leg0.leftStart, *left1, *left2, leg2.leftEnd},
                                             plus(xy(middle), scaled(normal, middle.z)));
    const bool rightFits = offsetMidpointFits({leg0.rightStart, *right1, *right2, leg2.rightEnd},
                                              minus(xy(middle), scaled(normal, middle.z)));
    if ((!leftFits || !rightFits) && depth <= 3) {
        // The halves report their own legs; this piece reports those of the whole cubic.
        PieceEnds halves;
        offsetCubic(halves, left, right, {split[0], split[1], split[2], split[3]}, depth + 1, firstPiece);
        offsetCubic(halves, left, right, {split[3], split[4], split[5], split[6]}, depth + 1, firstPiece);
        return;
    }
    const num2<double> l1 = clampOffsetControl(leg0.leftStart, leg0.leftEnd, p[1].z, *left1);
    const num2<double> l2 = clampOffsetControl(leg2.leftEnd, leg2.leftStart, p[2].z, *left2);
    const num2<double> r1 = clampOffsetControl(leg0.rightStart, leg0.rightEnd, p[1].z, *right1);
    const num2<double> r2 = clampOffsetControl(leg2.rightEnd, leg2.rightStart, p[2].z, *right2);
    startSide(left, leg0.leftStart, firstPiece);
    left.cubicTo(l1, l2, leg2.leftEnd);
    startSide(right, leg0.rightStart, firstPiece);
    right.cubicTo(r1, r2, leg2.rightEnd);
    firstPiece = false;
}

std::optional<num2<double>> intersectOffsetLegs(const Line2D& a, const Line2D& b, num2<double> anchor) {
    if (a.start.x == a.end.x && a.start.y == a.end.y)
        return a.start;
    if (b.start.x == b.end.x && b.start.y == b.end.y)
        return b.start;
    if (auto crossing = findIntersectionInfinite(a, b))
        return crossing;
    // Parallel: move b's end nearer the anchor a little towards it, so that the sides meet close by.
    Line2D moved = b;
    num2<double>& near =
        length(minus(anchor, b.start)) < length(minus(anchor, b.end)) ? moved.start : moved.end;
    const num2<double> towards = minus(anchor, near);
    const num2<double> step =
        squaredLength(towards) < 1e-16 ? towards : scaled(towards, 1.0 / length(towards));
    near = plus(near, scaled(step, 0.0001));
    return findIntersectionInfinite(a, moved);
}

bool offsetMidpointFits(const std::array<num2<double>, 4>& cubic, num2<double> wanted) {
    std::array<num2<double>, 7> split;
    splitAtParameter(cubic.data(), 4, 0.5, split.data());
    const num2<double> centre = split[3];
    const double distance = length(minus(centre, wanted));
    if (distance >= 10.0)
        return false;
    if (distance < 1.0)
        return true;
    const num2<double> derivative = scaled(minus(split[4], split[2]), 3.0);
    const double r = length(derivative);
    if (!(r > 0.0))
        return false;
    // The curve may pass through the wanted point at a slightly different parameter.
    const num2<double> along = scaled(derivative, distance / r);
    return length(minus(minus(centre, along), wanted)) < 1.0 ||
           length(minus(plus(centre, along), wanted)) < 1.0;
}

num2<double> clampOffsetControl(num2<double> legStart, num2<double> legEnd, double halfWidth,
                                num2<double> point) {
    const num2<double> leg = minus(legEnd, legStart);
    const double legLength = length(leg);
    const num2<double> unit = scaled(leg, 1.0 / legLength);
    const num2<double> far = plus(legStart, scaled(unit, legLength + 1.5 * halfWidth));
    const num2<double> near = plus(legStart, scaled(unit, legLength - 1.5 * halfWidth));
    const bool alongX = std::abs(leg.x) > std::abs(leg.y);
    const auto parameter = [&](num2<double> q) {
        return alongX ? (q.x - legStart.x) / leg.x : (q.y - legStart.y) / leg.y;
    };
    if (parameter(far) < parameter(point))
        return far;
    if (parameter(near) > parameter(point))
        return near;
    return point;
}

void splitWidthCurve(const WidthPoint* points, int count, double t, WidthPoint* out) {
    for (int i = 0; i < count; ++i)
        out[2 * i] = points[i];
    for (int level = 1; level < count; ++level) {
        for (int slot = level; slot <= 2 * (count - 1) - level; slot += 2) {
            const WidthPoint& a = out[slot - 1];
            const WidthPoint& b = out[slot + 1];
            out[slot] = {(1.0 - t) * a.x + t * b.x, (1.0 - t) * a.y + t * b.y, (1.0 - t) * a.z + t * b.z};
        }
    }
}

} // namespace orrery
