#include "src/pathops/PathClipper.h"

#include "src/pathops/OpSource.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace skc {
namespace {

using ClipperLib::IntPoint;

// Coordinates map to integers below 2^29, where Clipper stays in 64-bit arithmetic.
constexpr double kIntegerRange = 536870912.0;
constexpr double kMaxScale = 65536.0;
// Flattening error in path units, and relative to the coordinates' magnitude.
constexpr double kFlatTolerance = 0.01;
constexpr double kRelativeTolerance = 1e-6;

ClipperLib::PolyFillType clipperFill(const SkPath& path) {
    switch (path.getFillType()) {
    case SkPathFillType::kEvenOdd:
    case SkPathFillType::kInverseEvenOdd:
        return ClipperLib::pftEvenOdd;
    default:
        return ClipperLib::pftNonZero;
    }
}

double largestCoordinate(const SkRect& r) {
    return std::max({std::abs(double(r.fLeft)), std::abs(double(r.fTop)), std::abs(double(r.fRight)),
                     std::abs(double(r.fBottom))});
}

// Consecutive output edges along one source segment, with the parameters of their ends.
struct Run {
    size_t firstEdge;
    std::optional<OpEdgeHit> hit;
};

// Moves t on the curve so that the curve meets the line through a and b, by a few secant
// steps; false (t unchanged) when that does not settle close by.
bool meetLine(const OpSegment& curve, const SkPoint& a, const SkPoint& b, double* t) {
    const double dx = double(b.fX) - a.fX;
    const double dy = double(b.fY) - a.fY;
    auto f = [&](double u) {
        const SkPoint p = curve.eval(u);
        return dx * (double(p.fY) - a.fY) - dy * (double(p.fX) - a.fX);
    };
    double t0 = *t;
    double t1 = std::clamp(*t + (*t < 0.5 ? 1e-3 : -1e-3), 0.0, 1.0);
    double f0 = f(t0);
    double f1 = f(t1);
    for (int step = 0; step < 12 && f1 != f0; ++step) {
        const double t2 = t1 - f1 * (t1 - t0) / (f1 - f0);
        if (!(t2 >= 0 && t2 <= 1) || std::abs(t2 - *t) > 0.05) {
            return false;
        }
        t0 = t1;
        f0 = f1;
        t1 = t2;
        f1 = f(t1);
        if (std::abs(t1 - t0) < 1e-9) {
            break;
        }
    }
    if (std::abs(f1) > std::abs(f(*t))) {
        return false;
    }
    *t = t1;
    return true;
}

// Moves s on a and t on b to where the two curves cross, by Newton steps on both
// parameters; false (both unchanged) when that does not settle close by.
bool meetCurve(const OpSegment& a, const OpSegment& b, double* s, double* t) {
    auto diff = [&](double u, double w, double* fx, double* fy) {
        const SkPoint p = a.eval(u);
        const SkPoint q = b.eval(w);
        *fx = double(p.fX) - q.fX;
        *fy = double(p.fY) - q.fY;
    };
    double u = *s, w = *t;
    double fx, fy;
    diff(u, w, &fx, &fy);
    const double start = std::hypot(fx, fy);
    constexpr double h = 1e-4;
    for (int step = 0; step < 8; ++step) {
        const SkPoint a0 = a.eval(std::max(0.0, u - h)), a1 = a.eval(std::min(1.0, u + h));
        const SkPoint b0 = b.eval(std::max(0.0, w - h)), b1 = b.eval(std::min(1.0, w + h));
        const double du = std::min(1.0, u + h) - std::max(0.0, u - h);
        const double dw = std::min(1.0, w + h) - std::max(0.0, w - h);
        const double jax = (a1.fX - a0.fX) / du, jay = (a1.fY - a0.fY) / du;
        const double jbx = -(b1.fX - b0.fX) / dw, jby = -(b1.fY - b0.fY) / dw;
        const double det = jax * jby - jbx * jay;
        if (det == 0) {
            break;
        }
        u -= (fx * jby - jbx * fy) / det;
        w -= (jax * fy - fx * jay) / det;
        if (!(u >= 0 && u <= 1 && w >= 0 && w <= 1) || std::abs(u - *s) > 0.05 || std::abs(w - *t) > 0.05) {
            return false;
        }
        diff(u, w, &fx, &fy);
    }
    if (!(std::hypot(fx, fy) < start)) {
        return false;
    }
    *s = u;
    *t = w;
    return true;
}

// The point where run p ends and run q starts (near the output vertex v): exact for two
// lines, and on both operands for curves too where refining the crossing settles.
SkPoint junction(Run& p, Run& q, const IntPoint& v, const OpSource& source) {
    if (!p.hit && !q.hit) {
        return source.toPoint(v);
    }
    if (!p.hit) {
        return source.segment(q.hit->segment).eval(q.hit->t0);
    }
    if (!q.hit) {
        return source.segment(p.hit->segment).eval(p.hit->t1);
    }
    const OpSegment& sp = source.segment(p.hit->segment);
    const OpSegment& sq = source.segment(q.hit->segment);
    const bool lineP = sp.verb == SkPath::kLine_Verb;
    const bool lineQ = sq.verb == SkPath::kLine_Verb;
    const SkPoint approx = source.toPoint(v);
    const double slop = source.tolerance() + 2 / source.scale();
    auto near = [&](const SkPoint& pt) { return std::hypot(pt.fX - approx.fX, pt.fY - approx.fY) <= slop; };
    if (lineP && lineQ) {
        const double ax = sp.pts[1].fX - sp.pts[0].fX, ay = sp.pts[1].fY - sp.pts[0].fY;
        const double bx = sq.pts[1].fX - sq.pts[0].fX, by = sq.pts[1].fY - sq.pts[0].fY;
        const double denom = ax * by - ay * bx;
        if (denom != 0) {
            const double s =
                ((sq.pts[0].fX - sp.pts[0].fX) * by - (sq.pts[0].fY - sp.pts[0].fY) * bx) / denom;
            const SkPoint hit = {static_cast<SkScalar>(sp.pts[0].fX + s * ax),
                                 static_cast<SkScalar>(sp.pts[0].fY + s * ay)};
            if (near(hit)) {
                return hit;
            }
        }
        return sq.eval(q.hit->t0);
    }
    if (lineP != lineQ) {
        const OpSegment& line = lineP ? sp : sq;
        const OpSegment& curve = lineP ? sq : sp;
        double* t = lineP ? &q.hit->t0 : &p.hit->t1;
        double refined = *t;
        if (meetLine(curve, line.pts[0], line.pts[1], &refined) && near(curve.eval(refined))) {
            *t = refined;
        }
        return curve.eval(*t);
    }
    if (p.hit->segment != q.hit->segment) {
        double s = p.hit->t1;
        double t = q.hit->t0;
        if (meetCurve(sp, sq, &s, &t) && near(sp.eval(s))) {
            p.hit->t1 = s;
            q.hit->t0 = t;
        }
    }
    return sp.eval(p.hit->t1);
}

// Rebuilds one output ring: consecutive edges along one source segment become one piece
// of that segment, so curves come back as curves. Like skia, the ring ends with an
// explicit segment back to its start before the close.
void rebuildRing(const ClipperLib::Path& ring, const OpSource& source, SkPath* dst) {
    const size_t n = ring.size();
    if (n < 3) {
        return;
    }
    std::vector<std::optional<OpEdgeHit>> hits(n);
    int prefer = -1;
    for (size_t i = 0; i < n; ++i) {
        OpEdgeHit hit;
        if (source.findEdge(ring[i], ring[(i + 1) % n], prefer, &hit)) {
            hits[i] = hit;
            prefer = hit.segment;
        } else {
            prefer = -1;
        }
    }
    if (hits[n - 1] && hits[0] && hits[0]->segment != hits[n - 1]->segment) {
        // The first edge may have matched a coincident segment of the other operand.
        OpEdgeHit hit;
        if (source.findEdge(ring[0], ring[1], hits[n - 1]->segment, &hit)) {
            hits[0] = hit;
        }
    }
    auto continues = [&](size_t prev, size_t next) {
        const auto& a = hits[prev];
        const auto& b = hits[next];
        if (!a || !b || a->segment != b->segment) {
            return false;
        }
        const bool forwardA = a->t1 >= a->t0;
        const bool forwardB = b->t1 >= b->t0;
        return forwardA == forwardB && std::abs(a->t1 - b->t0) < 1e-6;
    };
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!continues((i + n - 1) % n, i)) {
            start = i;
            break;
        }
    }
    std::vector<Run> runs;
    for (size_t done = 0; done < n;) {
        const size_t i = (start + done) % n;
        size_t length = 1;
        while (done + length < n && continues((i + length - 1) % n, (i + length) % n)) {
            ++length;
        }
        Run run{i, std::nullopt};
        if (hits[i]) {
            run.hit = OpEdgeHit{hits[i]->segment, hits[i]->t0, hits[(i + length - 1) % n]->t1};
        }
        runs.push_back(run);
        done += length;
    }
    // Where consecutive runs meet; refining the meeting point moves the runs' ends onto it.
    std::vector<SkPoint> corners(runs.size());
    for (size_t r = 0; r < runs.size(); ++r) {
        corners[r] =
            junction(runs[(r + runs.size() - 1) % runs.size()], runs[r], ring[runs[r].firstEdge], source);
    }
    dst->moveTo(corners[0]);
    for (size_t r = 0; r < runs.size(); ++r) {
        const SkPoint& end = corners[(r + 1) % runs.size()];
        const Run& run = runs[r];
        if (run.hit && source.segment(run.hit->segment).verb != SkPath::kLine_Verb) {
            source.segment(run.hit->segment).appendRange(dst, run.hit->t0, run.hit->t1, &end);
        } else {
            dst->lineTo(end);
        }
    }
    dst->close();
}

} // namespace

bool clipPaths(const SkPath& one, const SkPath* two, int rule, SkPath* result) {
    SkPath out;
    out.setFillType(SkPathFillType::kEvenOdd);
    if (!one.isFinite() || (two && !two->isFinite())) {
        return false;
    }
    double maxAbs = largestCoordinate(one.getBounds());
    if (two) {
        maxAbs = std::max(maxAbs, largestCoordinate(two->getBounds()));
    }
    const double scale = maxAbs > 0 ? std::min(kMaxScale, kIntegerRange / maxAbs) : kMaxScale;
    const double tolerance = std::max({kFlatTolerance, maxAbs * kRelativeTolerance, 4 / scale});

    OpSource source(scale, tolerance);
    const ClipperLib::Paths a = source.add(one);
    const ClipperLib::Paths b = two ? source.add(*two) : ClipperLib::Paths();
    const ClipperLib::PolyFillType fillA = clipperFill(one);
    const ClipperLib::PolyFillType fillB = two ? clipperFill(*two) : ClipperLib::pftNonZero;

    const ClipperLib::Paths* subject = &a;
    const ClipperLib::Paths* clip = &b;
    ClipperLib::PolyFillType subjectFill = fillA;
    ClipperLib::PolyFillType clipFill = fillB;
    ClipperLib::ClipType type = ClipperLib::ctUnion;
    const ClipperLib::Paths none;
    switch (rule) {
    case 0:
        result->swap(out);
        return true;
    case 1: // one minus two
        type = ClipperLib::ctDifference;
        break;
    case 2: // two minus one
        type = ClipperLib::ctDifference;
        std::swap(subject, clip);
        std::swap(subjectFill, clipFill);
        break;
    case 3:
        type = ClipperLib::ctXor;
        break;
    case 4:
        type = ClipperLib::ctIntersection;
        break;
    case 5: // one alone
        clip = &none;
        break;
    case 6: // two alone
        subject = &b;
        subjectFill = fillB;
        clip = &none;
        break;
    default:
        break;
    }
    ClipperLib::Paths solution;
    if (subject->empty() && clip->empty()) {
        // Nothing to combine; Clipper reports an empty run as a failure.
        result->swap(out);
        return true;
    }
    try {
        ClipperLib::Clipper clipper;
        // Keep every flattened vertex, so output edges map back onto source edges.
        clipper.PreserveCollinear(true);
        clipper.AddPaths(*subject, ClipperLib::ptSubject, true);
        clipper.AddPaths(*clip, ClipperLib::ptClip, true);
        if (!clipper.Execute(type, solution, subjectFill, clipFill)) {
            return false;
        }
    } catch (...) {
        return false;
    }
    source.buildIndex();
    for (const ClipperLib::Path& ring : solution) {
        rebuildRing(ring, source, &out);
    }
    result->swap(out);
    return true;
}

} // namespace skc
