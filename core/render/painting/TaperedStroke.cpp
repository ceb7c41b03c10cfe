#include "core/render/painting/TaperedStroke.h"

#include "core/geometry/Intersections.h"
#include "core/geometry/MeshUtils.h"
#include "core/geometry/Path.h"
#include "core/geometry/PathResampling.h"
#include "core/geometry/Stroke.h"
#include "core/geometry/VectorMath.h"
#include "core/render/painting/SegmentOffsetting.h"
#include "core/render/painting/StrokeSegments.h"
#include "include/core/SkPaint.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace orrery {

namespace {

constexpr double kFullTurn = 2.0 * std::numbers::pi;

// One stretch of the profile: positions as fractions of the contour's length, widths in percent of the
// paint's stroke width.
struct TaperSpan {
    double startPosition;
    double startWidth;
    double endPosition;
    double endWidth;
};

double halfWidth(double percent, double strokeWidth) {
    return percent * strokeWidth * 0.5 / 100.0;
}

double angleOf(num2<double> v) {
    return std::atan2(v.y, v.x);
}

SkPoint toSk(num2<double> p) {
    return SkPoint::Make(static_cast<float>(p.x), static_cast<float>(p.y));
}

// The arc's cubics about the centre, from the path's current point.
void appendArcPieces(SkPath& path, const std::vector<num2<double>>& points, num2<double> centre,
                     bool reverse) {
    const size_t pieces = points.empty() ? 0 : (points.size() - 1) / 3;
    const auto at = [&](size_t i) { return toSk(plus(points[i], centre)); };
    for (size_t k = 0; k < pieces; ++k) {
        const size_t piece = reverse ? pieces - 1 - k : k;
        const size_t base = piece * 3;
        if (reverse)
            path.cubicTo(at(base + 2), at(base + 1), at(base));
        else
            path.cubicTo(at(base + 1), at(base + 2), at(base + 3));
    }
}

void arcForward(SkPath& path, double from, double to, num2<double> centre, double radius) {
    if (!std::isfinite(from) || !std::isfinite(to))
        return;
    while (to < from)
        to += kFullTurn;
    appendArcPieces(path, MeshUtils::arcToBeziers(from, to, radius), centre, false);
}

void arcBackward(SkPath& path, double from, double to, num2<double> centre, double radius) {
    if (!std::isfinite(from) || !std::isfinite(to))
        return;
    while (from < to)
        from += kFullTurn;
    appendArcPieces(path, MeshUtils::arcToBeziers(to, from, radius), centre, true);
}

enum class Side { Left, Right };

// A join on the outer side of the turn from leg a (ending at the join) to leg c (starting after it).
void addJoin(SkPath& target, const Line2D& previous, const Line2D& current, num2<double> centre,
             double radius, Side side, SkPaint::Join join, double miterLimit) {
    if (length(minus(current.start, previous.end)) < 0.001)
        return;
    const num2<double> p = minus(previous.end, previous.start);
    const num2<double> q = minus(current.end, current.start);
    const double turn = cross(p, q);
    if (!(side == Side::Left ? turn < 0.0 : turn > 0.0))
        return;
    if (join == SkPaint::kRound_Join) {
        const double from = angleOf(minus(previous.end, centre));
        const double to = angleOf(minus(current.start, centre));
        if (side == Side::Left)
            arcBackward(target, from, to, centre, radius);
        else
            arcForward(target, from, to, centre, radius);
    } else if (join == SkPaint::kMiter_Join) {
        if (miterLimit < 0.001)
            return;
        const double angle = std::asin(std::abs(turn) / (length(p) * length(q)));
        if (2.0 * std::asin(1.0 / miterLimit) > angle)
            return;
        if (auto miter = findIntersectionInfinite(previous, current))
            target.lineTo(toSk(*miter));
    }
}

// The circle that touches both ending sides where they end, or else the fallback arc.
void addRoundCap(SkPath& path, const Line2D& a, const Line2D& c, num2<double> centre, double radius,
                 double from, double to) {
    const num2<double> ab = minus(a.end, a.start);
    const num2<double> cd = minus(c.end, c.start);
    const Line2D throughB{a.end, plus(a.end, {ab.y, -ab.x})};
    const Line2D throughD{c.end, plus(c.end, {-cd.y, cd.x})};
    if (auto x = findIntersectionInfinite(throughB, throughD)) {
        const double toB = length(minus(a.end, *x));
        const double toD = length(minus(c.end, *x));
        if (std::abs(toB - toD) < 0.001) {
            arcBackward(path, angleOf(minus(a.end, *x)), angleOf(minus(c.end, *x)), *x, toB);
            return;
        }
    }
    arcBackward(path, from, to, centre, radius);
}

// The source's segments backwards onto the target, whose current point is the source's last point.
void appendReversed(const SkPath& source, SkPath& target) {
    struct Element {
        SkPath::Verb verb;
        SkPoint points[4];
    };
    std::vector<Element> elements;
    SkPath::RawIter iter(source);
    Element element{};
    while ((element.verb = iter.next(element.points)) != SkPath::kDone_Verb)
        elements.push_back(element);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const SkPoint* p = it->points;
        if (it->verb == SkPath::kCubic_Verb)
            target.cubicTo(p[2], p[1], p[0]);
        else if (it->verb == SkPath::kQuad_Verb)
            target.quadTo(p[1], p[0]);
        else if (it->verb == SkPath::kLine_Verb)
            target.lineTo(p[0]);
    }
}

enum class CapSide { Start, End };

// Pulls back an end wider than its neighbourhood by where a circle of its half-width meets the taper's
// slope, less the cap-centre share.
void shortenRunForCap(double strokeWidth, const Stroke& stroke, TaperSpan& span, SegmentRun& run,
                      CapSide side) {
    const bool start = side == CapSide::Start;
    double& capPosition = start ? span.startPosition : span.endPosition;
    double& capWidth = start ? span.startWidth : span.endWidth;
    const double farPosition = start ? span.endPosition : span.startPosition;
    const double farWidth = start ? span.endWidth : span.startWidth;
    const double capHalf = halfWidth(capWidth, strokeWidth);
    const double farHalf = halfWidth(farWidth, strokeWidth);
    const double runLength = run.length;
    double inset = 0.0;
    if (!(capHalf - farHalf < 0.0 || runLength == 0.0)) {
        const double theta = std::atan2(capHalf - farHalf, runLength);
        inset = std::sin(theta) * std::cos(theta) * capHalf;
    }
    inset *= 1.0 - stroke.capCentres / 100.0;
    if (!(inset > 0.0) || !(inset < runLength))
        return;
    const double h = (runLength - inset) / runLength;
    std::vector<SegmentRun> parts = splitIntoRuns(run, {start ? 1.0 - h : h});
    run = start ? std::move(parts.back()) : std::move(parts.front());
    capPosition = capPosition * h + farPosition * (1.0 - h);
    capWidth = capWidth * h + farWidth * (1.0 - h);
}

// The first point at a distance from the recorder's first point, or none.
std::optional<Line2D> firstLeg(const OutlineRecorder& recorder) {
    const num2<double> start = recorder.points.front();
    for (size_t i = 1; i < recorder.points.size(); ++i) {
        if (length(minus(recorder.points[i], start)) > 0.0)
            return Line2D{start, recorder.points[i]};
    }
    return std::nullopt;
}

// From the nearest earlier point at a distance to the recorder's last point; a point leg without one.
Line2D lastLeg(const OutlineRecorder& recorder) {
    const num2<double> end = recorder.points.back();
    for (size_t i = recorder.points.size() - 1; i-- > 0;) {
        if (length(minus(end, recorder.points[i])) > 0.0)
            return {recorder.points[i], end};
    }
    return {end, end};
}

} // namespace

void strokeAContour(SkPath& outline, const orrery::Path& contour, const Stroke& stroke,
                    const SkPaint& paint) {
    if (stroke.taperProfile.size() < 2)
        return;
    const double strokeWidth = paint.getStrokeWidth();
    const double miterLimit = paint.getStrokeMiter();
    const SkPaint::Join join = paint.getStrokeJoin();
    const bool capped = paint.getStrokeCap() != SkPaint::kButt_Cap;

    SegmentRun whole;
    visitCommands(contour, [&whole](SkPath::Verb verb, const std::array<num2<double>, 4>& points, int count) {
        if (count < 1 || verb == SkPath::kMove_Verb)
            return;
        const double measured = segmentLength(verb, points);
        if (count < 2 || measured < 0.001)
            return;
        whole.segments.push_back({measured, {points.begin(), points.begin() + count}});
        whole.length += measured;
    });

    const auto& profile = stroke.taperProfile;
    std::vector<TaperSpan> spans;
    std::vector<double> cuts;
    for (size_t i = 1; i < profile.size(); ++i) {
        spans.push_back({profile[i - 1].first, profile[i - 1].second, profile[i].first, profile[i].second});
        if (i >= 2)
            cuts.push_back(profile[i - 1].first);
    }
    std::vector<SegmentRun> runs = splitIntoRuns(whole, cuts);
    if (capped) {
        shortenRunForCap(strokeWidth, stroke, spans.back(), runs.back(), CapSide::End);
        shortenRunForCap(strokeWidth, stroke, spans.front(), runs.front(), CapSide::Start);
    }

    SkPath rightOutline;
    bool firstPiece = true;
    Line2D lastLeft;
    Line2D lastRight;
    PieceEnds startRecord;
    bool startSaved = false;
    OffsetLeg endRecord;
    for (size_t i = 0; i < runs.size(); ++i) {
        const SegmentRun& run = runs[i];
        const double h0 = halfWidth(spans[i].startWidth, strokeWidth);
        const double h1 = halfWidth(spans[i].endWidth, strokeWidth);
        double before = 0.0;
        for (const StrokeSegment& segment : run.segments) {
            const double f0 = run.length > 0.0 ? before / run.length : 0.0;
            const double f1 = run.length > 0.0 ? (before + segment.length) / run.length : 0.0;
            const std::vector<WidthPoint> points =
                assignControlWidths(segment.points, (1.0 - f0) * h0 + f0 * h1, (1.0 - f1) * h0 + f1 * h1);
            OutlineRecorder left;
            OutlineRecorder right;
            PieceEnds ends;
            offsetSegment(ends, left, right, points, firstPiece);
            if (!left.points.empty()) {
                const num2<double> centre{points.front().x, points.front().y};
                const double radius = points.front().z;
                if (join != SkPaint::kBevel_Join && outline.countVerbs() > 0) {
                    if (auto leg = firstLeg(left))
                        addJoin(outline, lastLeft, *leg, centre, radius, Side::Left, join, miterLimit);
                    if (auto leg = firstLeg(right))
                        addJoin(rightOutline, lastRight, *leg, centre, radius, Side::Right, join, miterLimit);
                }
                left.appendTo(outline);
                right.appendTo(rightOutline);
                lastLeft = lastLeg(left);
                lastRight = lastLeg(right);
            }
            if (!startSaved && !firstPiece) {
                startRecord = ends;
                startSaved = true;
            }
            endRecord = ends.last;
            before += segment.length;
        }
    }

    if (rightOutline.countVerbs() == 0) {
        if (capped && contour.pointCount() > 0) {
            const double first = halfWidth(profile.front().second, strokeWidth);
            const double last = halfWidth(profile.back().second, strokeWidth);
            const num2<double> at =
                first > last ? contour.pointAt(0) : contour.pointAt(contour.pointCount() - 1);
            outline.addCircle(static_cast<float>(at.x), static_cast<float>(at.y),
                              static_cast<float>(first > last ? first : last), SkPathDirection::kCW);
        }
        return;
    }
    if (capped && endRecord.endHalfWidth > 0.0) {
        addRoundCap(outline, {endRecord.leftStart, endRecord.leftEnd},
                    {endRecord.rightStart, endRecord.rightEnd}, endRecord.end, endRecord.endHalfWidth,
                    endRecord.leftAngle, endRecord.rightAngle);
    } else {
        SkPoint last;
        rightOutline.getLastPt(&last);
        outline.lineTo(last);
    }
    appendReversed(rightOutline, outline);
    const OffsetLeg& first = startRecord.first;
    if (capped && startSaved && first.startHalfWidth > 0.0) {
        addRoundCap(outline, {first.rightEnd, first.rightStart}, {first.leftEnd, first.leftStart},
                    first.start, first.startHalfWidth, first.rightAngle, first.leftAngle);
    }
    outline.close();
}

SkPath taperedStrokePath(const orrery::Path& path, const Stroke& stroke, const SkPaint& paint) {
    SkPath outline;
    visitContours(path, [&](orrery::Path&& contour) { strokeAContour(outline, contour, stroke, paint); });
    return outline;
}

} // namespace orrery
