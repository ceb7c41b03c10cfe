#include "core/geometry/Intersections.h"

#include "core/geometry/PathPoints.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orrery {

namespace {

bool inRange(double v, double lo, double hi) {
    return (lo <= v && v <= hi) || isNearlyZero(v - lo) || isNearlyZero(v - hi);
}

bool inSegmentBox(const num2<double>& p, const Line2D& s) {
    return inRange(p.x, std::min(s.start.x, s.end.x), std::max(s.start.x, s.end.x)) &&
           inRange(p.y, std::min(s.start.y, s.end.y), std::max(s.start.y, s.end.y));
}

bool near(const num2<double>& a, const num2<double>& b) {
    return std::abs(a.x - b.x) < 0.001 && std::abs(a.y - b.y) < 0.001;
}

// The crossing of the infinite lines and the fraction s along a at which it lies.
std::optional<std::pair<num2<double>, double>> lineCrossing(const Line2D& a, const Line2D& b) {
    const double d1x = a.end.x - a.start.x;
    const double d1y = a.end.y - a.start.y;
    const double d2x = b.end.x - b.start.x;
    const double d2y = b.end.y - b.start.y;
    const double den = d2y * d1x - d2x * d1y;
    if (den == 0.0) {
        return std::nullopt;
    }
    const double wx = b.start.x - a.start.x;
    const double wy = b.start.y - a.start.y;
    const double s = (d2y * wx - d2x * wy) / den;
    return std::make_pair(num2<double>{a.start.x + d1x * s, a.start.y + d1y * s}, s);
}

std::optional<std::pair<num2<double>, double>> segmentCrossing(const Line2D& a, const Line2D& b) {
    auto crossing = lineCrossing(a, b);
    if (crossing && inSegmentBox(crossing->first, a) && inSegmentBox(crossing->first, b)) {
        return crossing;
    }
    return std::nullopt;
}

struct CurvePiece {
    Bezier curve;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    double t0 = 0.0, t1 = 1.0;

    static CurvePiece Make(const Bezier& curve, double t0, double t1) {
        CurvePiece piece;
        piece.curve = Bezier::Make(curve.p0, curve.p1, curve.p2, curve.p3);
        piece.minX = std::min({curve.p0.x, curve.p1.x, curve.p2.x, curve.p3.x});
        piece.minY = std::min({curve.p0.y, curve.p1.y, curve.p2.y, curve.p3.y});
        piece.maxX = std::max({curve.p0.x, curve.p1.x, curve.p2.x, curve.p3.x});
        piece.maxY = std::max({curve.p0.y, curve.p1.y, curve.p2.y, curve.p3.y});
        piece.t0 = t0;
        piece.t1 = t1;
        return piece;
    }

    double size() const { return std::max(maxX - minX, maxY - minY); }

    std::pair<CurvePiece, CurvePiece> halve() const {
        const Bezier left = curve.slice(0.0, 0.5);
        const Bezier right = curve.slice(0.5, 1.0);
        const double middle = (t0 + t1) * 0.5;
        return {Make(left, t0, middle), Make(right, middle, t1)};
    }
};

void collectCurveIntersections(const CurvePiece& a, const CurvePiece& b, std::vector<double>& out) {
    if (!(b.maxX > a.minX && a.maxX > b.minX && b.maxY > a.minY && a.maxY > b.minY)) {
        return;
    }
    const double sizeA = a.size();
    const double sizeB = b.size();
    if (sizeA < 1.0 && sizeB < 1.0) {
        const auto crossing = segmentCrossing({a.curve.p0, a.curve.p3}, {b.curve.p0, b.curve.p3});
        if (crossing) {
            const double s = crossing->second;
            out.push_back(s * a.t1 + (1.0 - s) * a.t0);
        }
        return;
    }
    if (sizeA > sizeB) {
        const auto [first, second] = a.halve();
        collectCurveIntersections(first, b, out);
        collectCurveIntersections(second, b, out);
    } else {
        const auto [first, second] = b.halve();
        collectCurveIntersections(a, first, out);
        collectCurveIntersections(a, second, out);
    }
}

// Walks the path's pieces: lines (closing lines included) as Line2D, quadratics and cubics as
// Bezier; conics are skipped and leave the current point where it was.
template <typename OnLine, typename OnCurve>
void forEachPiece(const orrery::Path& path, OnLine onLine, OnCurve onCurve) {
    SkPath::RawIter iter(path.path);
    SkPoint pts[4];
    num2<double> move{0.0, 0.0};
    num2<double> current{0.0, 0.0};
    for (SkPath::Verb verb = iter.next(pts); verb != SkPath::kDone_Verb; verb = iter.next(pts)) {
        switch (verb) {
        case SkPath::kMove_Verb:
            move = current = widen(pts[0]);
            break;
        case SkPath::kLine_Verb:
            onLine(Line2D{widen(pts[0]), widen(pts[1])});
            current = widen(pts[1]);
            break;
        case SkPath::kQuad_Verb:
            onCurve(Bezier::MakeFromQuad(widen(pts[0]), widen(pts[1]), widen(pts[2])));
            current = widen(pts[2]);
            break;
        case SkPath::kCubic_Verb:
            onCurve(Bezier::Make(widen(pts[0]), widen(pts[1]), widen(pts[2]), widen(pts[3])));
            current = widen(pts[3]);
            break;
        case SkPath::kClose_Verb:
            if (!near(current, move)) {
                onLine(Line2D{current, move});
            }
            break;
        default:
            break;
        }
    }
}

} // namespace

std::optional<num2<double>> findIntersectionInfinite(const Line2D& a, const Line2D& b) {
    const auto crossing = lineCrossing(a, b);
    if (!crossing) {
        return std::nullopt;
    }
    return crossing->first;
}

std::optional<num2<double>> findIntersection(const Line2D& a, const Line2D& b) {
    const auto crossing = segmentCrossing(a, b);
    if (!crossing) {
        return std::nullopt;
    }
    return crossing->first;
}

std::vector<double> realCubicRoots(double a, double b, double c, double d) {
    if (isNearlyZero(a)) {
        return realQuadraticRoots(b, c, d);
    }
    const double bn = b / a;
    const double cn = c / a;
    const double dn = d / a;
    const double p = (3.0 * cn - bn * bn) / 3.0;
    const double q = (27.0 * dn + (-9.0 * bn * cn + 2.0 * bn * bn * bn)) / 27.0;
    const double shift = bn / 3.0;
    const bool pZero = isNearlyZero(p);
    const bool qZero = isNearlyZero(q);
    if (pZero && qZero) {
        return {-shift};
    }
    if (pZero) {
        return {-std::cbrt(q) - shift};
    }
    if (qZero) {
        if (p < 0.0) {
            const double root = std::sqrt(-p);
            return {-shift, root - shift, -root - shift};
        }
        return {-shift};
    }
    const double h = q / 2.0;
    const double e = (p / 3.0) * (p / 3.0) * (p / 3.0);
    const double disc = h * h + e;
    if (isNearlyZero(disc)) {
        const double o = h < 0.0 ? std::cbrt(-h) : -std::cbrt(h);
        return {2.0 * o - shift, -o - shift};
    }
    if (disc < 0.0) {
        const double r = std::sqrt(-e);
        const double phi = std::acos(std::clamp(-q / (2.0 * r), -1.0, 1.0));
        const double k = 2.0 * std::cbrt(r);
        return {k * std::cos(phi / 3.0) - shift, k * std::cos((phi + 6.283185307179586) / 3.0) - shift,
                k * std::cos((phi + 12.566370614359172) / 3.0) - shift};
    }
    const double s = std::sqrt(disc);
    return {std::cbrt(s - h) - std::cbrt(h + s) - shift};
}

std::vector<double> lineCrossingParameters(const Bezier& curve, const Line2D& line) {
    const double theta = std::atan2(line.end.y - line.start.y, line.end.x - line.start.x);
    const double cosT = std::cos(theta);
    const double sinT = std::sin(theta);
    const auto rotatedY = [&](const num2<double>& p) {
        const double vx = p.x - line.start.x;
        const double vy = p.y - line.start.y;
        return cosT * vy - sinT * vx;
    };
    const double y0 = rotatedY(curve.p0);
    const double y1 = rotatedY(curve.p1);
    const double y2 = rotatedY(curve.p2);
    const double y3 = rotatedY(curve.p3);
    std::vector<double> roots = realCubicRoots(3.0 * y1 - y0 - 3.0 * y2 + y3, 3.0 * y0 - 6.0 * y1 + 3.0 * y2,
                                               3.0 * y1 - 3.0 * y0, y0);
    std::erase_if(roots, [](double t) { return !inRange(t, 0.0, 1.0); });
    return roots;
}

void findIntersections(std::vector<num2<double>>& out, const Bezier& curve, const Line2D& line) {
    const double minX = std::min(line.start.x, line.end.x);
    const double maxX = std::max(line.start.x, line.end.x);
    const double minY = std::min(line.start.y, line.end.y);
    const double maxY = std::max(line.start.y, line.end.y);
    const num2<double> low{minX, minY};
    const bool isPoint = near(low, num2<double>{maxX, maxY});
    for (const double t : lineCrossingParameters(curve, line)) {
        const num2<double> p = curve.getPointAtT(t);
        if (isPoint) {
            if (near(p, low)) {
                out.push_back(p);
            }
            continue;
        }
        // An axis on which the segment has no extent is not tested.
        if ((minX == maxX || inRange(p.x, minX, maxX)) && (minY == maxY || inRange(p.y, minY, maxY))) {
            out.push_back(p);
        }
    }
}

void findIntersections(std::vector<num2<double>>& out, const Bezier& curve, const orrery::Rect& rect) {
    const double x = rect.position.x;
    const double y = rect.position.y;
    const double w = rect.size.x;
    const double h = rect.size.y;
    findIntersections(out, curve, Line2D{{x, y}, {x, y + h}});
    findIntersections(out, curve, Line2D{{x, y + h}, {x + w, y + h}});
    findIntersections(out, curve, Line2D{{x + w, y + h}, {x + w, y}});
    findIntersections(out, curve, Line2D{{x + w, y}, {x, y}});
}

void findIntersections(std::vector<num2<double>>& out, const orrery::Path& path, const Line2D& line) {
    forEachPiece(
        path,
        [&](const Line2D& piece) {
            if (const auto p = findIntersection(piece, line)) {
                out.push_back(*p);
            }
        },
        [&](const Bezier& piece) { findIntersections(out, piece, line); });
}

void findIntersections(std::vector<num2<double>>& out, const orrery::Path& path, const Bezier& curve) {
    forEachPiece(
        path, [&](const Line2D& piece) { findIntersections(out, curve, piece); },
        [&](const Bezier& piece) { findCurveIntersections(out, curve, piece); });
}

void findIntersections(std::vector<num2<double>>& out, const orrery::Path& path, const orrery::Path& other) {
    forEachPiece(
        path, [&](const Line2D& piece) { findIntersections(out, other, piece); },
        [&](const Bezier& piece) { findIntersections(out, other, piece); });
}

void findCurveIntersections(std::vector<num2<double>>& out, const Bezier& a, const Bezier& b) {
    std::vector<double> params;
    collectCurveIntersections(CurvePiece::Make(a, 0.0, 1.0), CurvePiece::Make(b, 0.0, 1.0), params);
    std::sort(params.begin(), params.end());
    for (const double t : params) {
        out.push_back(a.getPointAtT(t));
    }
}

} // namespace orrery
