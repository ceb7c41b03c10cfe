#include "core/geometry/PathResampling.h"

#include "core/geometry/Bezier.h"
#include "core/geometry/PathMeasure.h"
#include "core/geometry/PathPoints.h"

#include <algorithm>
#include <cmath>

namespace orrery {

namespace {

using Points = std::array<num2<double>, 4>;

double distance(const num2<double>& a, const num2<double>& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The rounding of the piece counts: halves away from zero.
int roundedCount(double value) {
    return static_cast<int>(std::lround(value));
}

void appendCurveAsLines(const Bezier& curve, Path& out, int count) {
    if (count <= 1) {
        out.lineTo(curve.p3);
        return;
    }
    const double step = 1.0 / count;
    for (int i = 1; i <= count; ++i) {
        out.lineTo(curve.getPointAtT(i * step));
    }
}

void appendCurveAsCurves(const Bezier& curve, Path& out, int count) {
    if (count <= 1) {
        out.cubicTo(curve.p1, curve.p2, curve.p3);
        return;
    }
    const double step = 1.0 / count;
    for (int i = 1; i <= count; ++i) {
        const Bezier piece = curve.slice((i - 1) * step, i * step);
        out.cubicTo(piece.p1, piece.p2, piece.p3);
    }
}

// n inner points make n + 1 equal pieces.
void appendDividedLine(Path& out, const num2<double>& start, const num2<double>& end, int n) {
    const double step = 1.0 / (n + 1);
    for (int k = 1; k <= n; ++k) {
        const double f = step * k;
        out.lineTo({start.x * (1.0 - f) + end.x * f, start.y * (1.0 - f) + end.y * f});
    }
    out.lineTo(end);
}

template <typename CurveStep> Path rebuildCurves(const Path& source, CurveStep curveStep) {
    Path out;
    std::vector<uint8_t> verbs(static_cast<size_t>(source.verbCount()));
    source.path.getVerbs(verbs.data(), source.verbCount());
    int p = 0;
    for (const uint8_t raw : verbs) {
        const auto verb = static_cast<SkPath::Verb>(raw);
        switch (verb) {
        case SkPath::kMove_Verb:
            out.moveTo(source.pointAt(p));
            break;
        case SkPath::kLine_Verb:
            out.lineTo(source.pointAt(p));
            break;
        case SkPath::kQuad_Verb:
            curveStep(Bezier::MakeFromQuad(source.pointAt(p - 1), source.pointAt(p), source.pointAt(p + 1)),
                      out);
            break;
        case SkPath::kCubic_Verb:
            curveStep(Bezier::Make(source.pointAt(p - 1), source.pointAt(p), source.pointAt(p + 1),
                                   source.pointAt(p + 2)),
                      out);
            break;
        case SkPath::kClose_Verb:
            out.close();
            break;
        default:
            break;
        }
        p += pointsAdded(verb);
    }
    return out;
}

void divideContour(const Path& contour, double spacing, Path& out) {
    SkPath::RawIter iter(contour.path);
    SkPoint pts[4];
    int index = -1;
    int start = 0;
    for (SkPath::Verb verb = iter.next(pts); verb != SkPath::kDone_Verb; verb = iter.next(pts)) {
        index += pointsAdded(verb);
        switch (verb) {
        case SkPath::kMove_Verb:
            out.moveTo(widen(pts[0]));
            start = index;
            break;
        case SkPath::kLine_Verb: {
            const num2<double> a = widen(pts[0]);
            const num2<double> b = widen(pts[1]);
            const double d = distance(a, b);
            if (d < spacing) {
                out.lineTo(b);
            } else {
                appendDividedLine(out, a, b, std::max(2, roundedCount(d / spacing)));
            }
            break;
        }
        case SkPath::kQuad_Verb:
        case SkPath::kCubic_Verb: {
            const Bezier curve =
                verb == SkPath::kQuad_Verb
                    ? Bezier::MakeFromQuad(widen(pts[0]), widen(pts[1]), widen(pts[2]))
                    : Bezier::Make(widen(pts[0]), widen(pts[1]), widen(pts[2]), widen(pts[3]));
            appendCurveAsLines(curve, out, std::max(2, roundedCount(curve.length() / spacing)));
            break;
        }
        case SkPath::kClose_Verb: {
            const num2<double> last = contour.pointAt(index);
            const num2<double> first = contour.pointAt(start);
            if (!(last == first)) {
                appendDividedLine(out, last, first,
                                  std::max(2, roundedCount(distance(last, first) / spacing)));
            }
            out.close();
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

void visitCommands(const orrery::Path& path,
                   std::function<void(SkPath::Verb, const std::array<num2<double>, 4>&, int)> visitor) {
    static const Points zeros{};
    SkPath::RawIter iter(path.path);
    int index = -1;
    int start = 0;
    while (true) {
        SkPoint pts[4] = {};
        const SkPath::Verb verb = iter.next(pts);
        if (verb == SkPath::kDone_Verb) {
            return;
        }
        index += pointsAdded(verb);
        switch (verb) {
        case SkPath::kMove_Verb:
            start = index;
            visitor(verb, {widen(pts[0]), {}, {}, {}}, 1);
            break;
        case SkPath::kLine_Verb:
            visitor(verb, {widen(pts[0]), widen(pts[1]), {}, {}}, 2);
            break;
        case SkPath::kQuad_Verb:
        case SkPath::kConic_Verb:
            visitor(verb, {widen(pts[0]), widen(pts[1]), widen(pts[2]), {}}, 3);
            break;
        case SkPath::kCubic_Verb:
            visitor(verb, widen(pts), 4);
            break;
        case SkPath::kClose_Verb: {
            const num2<double> last = path.pointAt(index);
            const num2<double> first = path.pointAt(start);
            if (!(last == first)) {
                visitor(SkPath::kLine_Verb, {last, first, {}, {}}, 2);
            }
            visitor(verb, zeros, 0);
            break;
        }
        default:
            break;
        }
    }
}

Path quadToCubic(const orrery::Path& path) {
    Path out;
    SkPath::RawIter iter(path.path);
    SkPoint pts[4];
    for (SkPath::Verb verb = iter.next(pts); verb != SkPath::kDone_Verb; verb = iter.next(pts)) {
        if (verb == SkPath::kQuad_Verb) {
            const Bezier curve = Bezier::MakeFromQuad(widen(pts[0]), widen(pts[1]), widen(pts[2]));
            out.cubicTo(curve.p1, curve.p2, curve.p3);
        } else {
            addToPath(out, verb, widen(pts));
        }
    }
    return out;
}

Path curveToLines(int count, const orrery::Path& path) {
    return rebuildCurves(path,
                         [count](const Bezier& curve, Path& out) { appendCurveAsLines(curve, out, count); });
}

Path curveToCurves(int count, const orrery::Path& path) {
    return rebuildCurves(path,
                         [count](const Bezier& curve, Path& out) { appendCurveAsCurves(curve, out, count); });
}

Path splitLongCurves(int aspectThreshold, const orrery::Path& path) {
    const orrery::Rect bounds = path.boundingRect();
    const double width = bounds.size.x;
    const double height = bounds.size.y;
    if (width == 0.0 || height == 0.0) {
        return path;
    }
    const double ratio = std::max(width / height, height / width);
    if (static_cast<double>(aspectThreshold) > ratio) {
        return path;
    }
    return curveToCurves(10, path);
}

Path resamplePath(const orrery::Path& path, double spacing) {
    // A spacing of 0 or less would ask for an unbounded number of samples.
    if (!(spacing > 0.0)) {
        return path;
    }
    Path out;
    visitContours(path, [&](Path&& contour) {
        PathMeasure measure(contour);
        const double length = measure.length();
        const double samples = length / spacing;
        const double step = length / (samples - 1.0);
        Path sampled;
        for (long long i = 0; i < samples; ++i) {
            // The first sample is the contour's start, also when a single sample makes the step
            // infinite.
            const double at = i == 0 ? 0.0 : i * step;
            const num2<double> q = measure.pointAtPercent(measure.percentAtLength(at));
            if (i == 0) {
                sampled.moveTo(q);
            } else {
                sampled.lineTo(q);
            }
        }
        out.append(sampled);
    });
    return out;
}

Path dividePath(const orrery::Path& path, double spacing) {
    if (spacing <= 0.0) {
        return path;
    }
    Path out;
    visitContours(path, [&](Path&& contour) {
        Path divided;
        divideContour(contour, spacing, divided);
        out.append(divided);
    });
    return out;
}

void subdividePoints(std::vector<num2<double>>& points, int maxDivisions, double spacing, bool closed) {
    if (maxDivisions <= 0 || points.empty()) {
        return;
    }
    const size_t count = points.size();
    const size_t c = closed ? 1 : 0;
    std::vector<num2<double>> out;
    out.reserve((count + c) * (static_cast<size_t>(maxDivisions) + 1));
    for (size_t f = 1; f <= count + c - 1; ++f) {
        const num2<double>& start = points[f - 1];
        const num2<double>& end = points[f % count];
        const double d = distance(start, end);
        out.push_back(start);
        if (d > spacing) {
            // A spacing of 0 asks for as many points as allowed; a negative one for none.
            const double ratio = d / spacing;
            const int n =
                !(ratio >= 0.0) ? 0 : (ratio >= maxDivisions ? maxDivisions : static_cast<int>(ratio));
            const double sx = (end.x - start.x) / (n + 1);
            const double sy = (end.y - start.y) / (n + 1);
            for (int k = 1; k <= n; ++k) {
                out.push_back({start.x + sx * k, start.y + sy * k});
            }
        }
    }
    if (!closed) {
        out.push_back(points.back());
    }
    points = std::move(out);
}

} // namespace orrery
