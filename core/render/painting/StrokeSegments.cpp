#include "core/render/painting/StrokeSegments.h"

#include "core/geometry/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace orrery {

namespace {

// Deep enough for any finite cubic to become flat; bounds the work for pathological ones.
constexpr int kMaxDepth = 16;

bool allFinite(const CubicPoints& points) {
    return std::all_of(points.begin(), points.end(),
                       [](const num2<double>& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

struct Flatness {
    double chord;
    double polygon;

    // Flat enough when the control polygon is within the tolerance of the chord.
    bool flat(double tolerance) const {
        const double ratio = chord == 0.0 ? polygon : polygon / chord;
        return 2.0 * tolerance > ratio - 1.0;
    }
    double estimate() const { return (polygon + chord) / 2.0; }
};

Flatness flatness(const CubicPoints& p) {
    return {length(minus(p[3], p[0])),
            length(minus(p[1], p[0])) + length(minus(p[2], p[1])) + length(minus(p[3], p[2]))};
}

std::pair<CubicPoints, CubicPoints> halves(const CubicPoints& p) {
    std::array<num2<double>, 7> split;
    splitAtParameter(p.data(), 4, 0.5, split.data());
    return {{split[0], split[1], split[2], split[3]}, {split[3], split[4], split[5], split[6]}};
}

double cubicLengthAt(const CubicPoints& points, double tolerance, int depth) {
    const Flatness f = flatness(points);
    if ((depth >= 2 && f.flat(tolerance)) || depth >= kMaxDepth)
        return f.estimate();
    const auto [first, second] = halves(points);
    return cubicLengthAt(first, tolerance, depth + 1) + cubicLengthAt(second, tolerance, depth + 1);
}

double tableAt(const CubicPoints& points, double tolerance, double span, int depth, LengthTable& table) {
    const Flatness f = flatness(points);
    if ((span <= 0.25 && f.flat(tolerance)) || depth >= kMaxDepth) {
        table.emplace_back(f.estimate(), span);
        return f.estimate();
    }
    const auto [first, second] = halves(points);
    const double firstLength = tableAt(first, tolerance, span / 2.0, depth + 1, table);
    return firstLength + tableAt(second, tolerance, span / 2.0, depth + 1, table);
}

} // namespace

double segmentLength(SkPath::Verb verb, const std::array<num2<double>, 4>& points) {
    double measured = 0.0;
    if (verb == SkPath::kCubic_Verb)
        measured = cubicLength(points, kStrokeLengthTolerance, 0);
    else if (verb == SkPath::kLine_Verb)
        measured = length(minus(points[1], points[0]));
    // Points so far out that the length overflows count as not finite too.
    return std::isfinite(measured) ? measured : 0.0;
}

double cubicLength(const CubicPoints& points, double tolerance, int depth) {
    // A point that is not finite never becomes flat: such a cubic measures nothing.
    if (!allFinite(points))
        return 0.0;
    return cubicLengthAt(points, tolerance, depth);
}

double buildLengthTable(const CubicPoints& points, double tolerance, double span, LengthTable& table) {
    if (!allFinite(points)) {
        table.emplace_back(0.0, span);
        return 0.0;
    }
    return tableAt(points, tolerance, span, 0, table);
}

double parameterAtFraction(const CubicPoints& points, double fraction, double tolerance) {
    LengthTable table;
    const double total = buildLengthTable(points, tolerance, 1.0, table);
    double target = total * fraction;
    double t = 0.0;
    for (const auto& [pieceLength, span] : table) {
        if (pieceLength > target)
            return t + target * span / pieceLength;
        target -= pieceLength;
        t += span;
    }
    return 1.0;
}

void splitAtParameter(const num2<double>* points, int n, double t, num2<double>* out) {
    for (int i = 0; i < n; ++i)
        out[2 * i] = points[i];
    // Each level fills the slots halfway between two filled neighbours, narrowing towards the middle.
    for (int level = 1; level < n; ++level) {
        for (int slot = level; slot <= 2 * (n - 1) - level; slot += 2)
            out[slot] = plus(scaled(out[slot - 1], 1.0 - t), scaled(out[slot + 1], t));
    }
}

std::pair<StrokeSegment, StrokeSegment> splitSegment(const StrokeSegment& segment, double fraction) {
    const int n = static_cast<int>(segment.points.size());
    double t = fraction;
    if (n == 4) {
        t = parameterAtFraction({segment.points[0], segment.points[1], segment.points[2], segment.points[3]},
                                fraction, kStrokeLengthTolerance);
    }
    std::vector<num2<double>> split(static_cast<size_t>(2 * n - 1));
    splitAtParameter(segment.points.data(), n, t, split.data());
    StrokeSegment first{fraction * segment.length, {split.begin(), split.begin() + n}};
    StrokeSegment second{(1.0 - fraction) * segment.length, {split.begin() + (n - 1), split.end()}};
    return {std::move(first), std::move(second)};
}

std::vector<SegmentRun> splitIntoRuns(const SegmentRun& run, const std::vector<double>& positions) {
    if (positions.empty())
        return {run};
    std::vector<SegmentRun> runs(1);
    size_t next = 0;
    double cut = positions[0] * run.length;
    bool cutLeft = true;
    double consumed = 0.0;
    const auto append = [&runs, &consumed](StrokeSegment&& segment) {
        runs.back().length += segment.length;
        consumed += segment.length;
        runs.back().segments.push_back(std::move(segment));
    };
    for (const StrokeSegment& segment : run.segments) {
        StrokeSegment current = segment;
        while (cutLeft && cut < consumed + current.length) {
            if (cut - consumed > 0.0) {
                auto [first, second] = splitSegment(current, (cut - consumed) / current.length);
                append(std::move(first));
                current = std::move(second);
            }
            runs.emplace_back();
            if (++next < positions.size())
                cut = positions[next] * run.length;
            else
                cutLeft = false;
        }
        append(std::move(current));
    }
    return runs;
}

} // namespace orrery
