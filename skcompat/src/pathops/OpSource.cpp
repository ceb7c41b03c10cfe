#include "src/pathops/OpSource.h"

#include "src/geometry/SkGeometry.h"

#include <algorithm>
#include <cmath>

namespace skc {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;

// How far (in integer units) an output vertex may sit from the source edge it lies on:
// Clipper rounds intersections to the nearest integer.
constexpr double kOnEdgeSlop = 1.5;
constexpr int kMaxPieces = 4096;

SkPoint lerp(const SkPoint& a, const SkPoint& b, double t) {
    return {static_cast<SkScalar>(a.fX + (b.fX - a.fX) * t), static_cast<SkScalar>(a.fY + (b.fY - a.fY) * t)};
}

// The control points of the part of a quad or cubic between lo and hi (de Casteljau).
void chopRange(const SkPoint* src, int degree, double lo, double hi, SkPoint* dst) {
    SkPoint tmp0[7], tmp1[7];
    if (degree == 2) {
        SkChopQuadAt(src, tmp0, static_cast<SkScalar>(hi));
        if (lo <= 0) {
            std::copy(tmp0, tmp0 + 3, dst);
            return;
        }
        SkChopQuadAt(tmp0, tmp1, static_cast<SkScalar>(lo / hi));
        std::copy(tmp1 + 2, tmp1 + 5, dst);
        return;
    }
    SkChopCubicAt(src, tmp0, static_cast<SkScalar>(hi));
    if (lo <= 0) {
        std::copy(tmp0, tmp0 + 4, dst);
        return;
    }
    SkChopCubicAt(tmp0, tmp1, static_cast<SkScalar>(lo / hi));
    std::copy(tmp1 + 3, tmp1 + 7, dst);
}

// Pieces of uniform parameter steps keeping the chords within tolerance of the curve.
int piecesFor(const OpSegment& s, double tolerance) {
    auto secondDiff = [](const SkPoint& a, const SkPoint& b, const SkPoint& c) {
        return std::hypot(double(a.fX) - 2.0 * b.fX + c.fX, double(a.fY) - 2.0 * b.fY + c.fY);
    };
    double bound = 0;
    switch (s.verb) {
    case SkPath::kQuad_Verb:
        bound = 0.25 * secondDiff(s.pts[0], s.pts[1], s.pts[2]);
        break;
    case SkPath::kConic_Verb:
        bound = 0.5 * std::max(1.0, double(s.weight)) * secondDiff(s.pts[0], s.pts[1], s.pts[2]);
        break;
    case SkPath::kCubic_Verb:
        bound = 0.75 *
                std::max(secondDiff(s.pts[0], s.pts[1], s.pts[2]), secondDiff(s.pts[1], s.pts[2], s.pts[3]));
        break;
    default:
        return 1;
    }
    const double n = std::ceil(std::sqrt(bound / tolerance));
    if (!(n >= 2)) {
        return 2;
    }
    return static_cast<int>(std::min<double>(n, kMaxPieces));
}

} // namespace

SkPoint OpSegment::eval(double t) const {
    const SkScalar ft = static_cast<SkScalar>(t);
    switch (verb) {
    case SkPath::kQuad_Verb:
        if (t <= 0 || t >= 1) {
            return t <= 0 ? pts[0] : pts[2];
        }
        return SkEvalQuadAt(pts, ft);
    case SkPath::kConic_Verb:
        if (t <= 0 || t >= 1) {
            return t <= 0 ? pts[0] : pts[2];
        }
        return SkConic(pts, weight).evalAt(ft);
    case SkPath::kCubic_Verb: {
        if (t <= 0 || t >= 1) {
            return t <= 0 ? pts[0] : pts[3];
        }
        SkPoint p;
        SkEvalCubicAt(pts, ft, &p, nullptr, nullptr);
        return p;
    }
    default:
        if (t <= 0 || t >= 1) {
            return t <= 0 ? pts[0] : pts[1];
        }
        return lerp(pts[0], pts[1], t);
    }
}

void OpSegment::appendRange(SkPath* dst, double t0, double t1, const SkPoint* end) const {
    const bool reverse = t0 > t1;
    const double lo = std::clamp(std::min(t0, t1), 0.0, 1.0);
    const double hi = std::clamp(std::max(t0, t1), 0.0, 1.0);
    if (verb == SkPath::kLine_Verb || hi - lo < 1e-7) {
        dst->lineTo(end ? *end : this->eval(t1));
        return;
    }
    SkPoint c[4];
    switch (verb) {
    case SkPath::kQuad_Verb:
        chopRange(pts, 2, lo, hi, c);
        if (reverse) {
            dst->quadTo(c[1], end ? *end : c[0]);
        } else {
            dst->quadTo(c[1], end ? *end : c[2]);
        }
        break;
    case SkPath::kCubic_Verb:
        chopRange(pts, 3, lo, hi, c);
        if (reverse) {
            dst->cubicTo(c[2], c[1], end ? *end : c[0]);
        } else {
            dst->cubicTo(c[1], c[2], end ? *end : c[3]);
        }
        break;
    case SkPath::kConic_Verb: {
        SkConic part = SkConic(pts, weight);
        if (lo > 0 || hi < 1) {
            SkConic(pts, weight).chopAt(static_cast<SkScalar>(lo), static_cast<SkScalar>(hi), &part);
        }
        if (reverse) {
            dst->conicTo(part.fPts[1], end ? *end : part.fPts[0], part.fW);
        } else {
            dst->conicTo(part.fPts[1], end ? *end : part.fPts[2], part.fW);
        }
    } break;
    default:
        break;
    }
}

OpSource::OpSource(double scale, double tolerance) : fScale(scale), fTolerance(tolerance) {}

SkPoint OpSource::toPoint(const IntPoint& p) const {
    return {static_cast<SkScalar>(p.X / fScale), static_cast<SkScalar>(p.Y / fScale)};
}

ClipperLib::Paths OpSource::add(const SkPath& path) {
    struct Vertex {
        IntPoint p;
        int segment;
        double t;
    };
    ClipperLib::Paths polygons;
    std::vector<Vertex> ring;
    auto toInt = [this](const SkPoint& p) {
        return IntPoint(static_cast<cInt>(std::llround(p.fX * fScale)),
                        static_cast<cInt>(std::llround(p.fY * fScale)));
    };
    auto push = [&ring](const IntPoint& p, int segment, double t) {
        // Of two equal consecutive points keep the later, which starts the following edge.
        if (!ring.empty() && ring.back().p == p) {
            ring.pop_back();
        }
        ring.push_back({p, segment, t});
    };
    auto finishRing = [&]() {
        while (ring.size() > 1 && ring.back().p == ring.front().p) {
            ring.pop_back();
        }
        if (ring.size() >= 3) {
            ClipperLib::Path polygon;
            polygon.reserve(ring.size());
            for (size_t i = 0; i < ring.size(); ++i) {
                const Vertex& v = ring[i];
                const Vertex& w = ring[(i + 1) % ring.size()];
                polygon.push_back(v.p);
                const bool sameSegment = w.segment == v.segment && w.t > v.t;
                fEdges.push_back({v.p, w.p, v.segment, v.t, sameSegment ? w.t : 1.0});
            }
            polygons.push_back(std::move(polygon));
        }
        ring.clear();
    };

    SkPath::Iter iter(path, true);
    SkPoint pts[4];
    for (SkPath::Verb verb; (verb = iter.next(pts)) != SkPath::kDone_Verb;) {
        switch (verb) {
        case SkPath::kMove_Verb:
            finishRing();
            break;
        case SkPath::kLine_Verb:
        case SkPath::kQuad_Verb:
        case SkPath::kConic_Verb:
        case SkPath::kCubic_Verb: {
            OpSegment s;
            s.verb = verb;
            std::copy(pts, pts + 4, s.pts);
            s.weight = verb == SkPath::kConic_Verb ? iter.conicWeight() : 1;
            const int index = static_cast<int>(fSegments.size());
            fSegments.push_back(s);
            const int pieces = piecesFor(s, fTolerance);
            for (int i = 0; i < pieces; ++i) {
                const double t = double(i) / pieces;
                push(toInt(s.eval(t)), index, t);
            }
        } break;
        case SkPath::kClose_Verb:
            finishRing();
            break;
        case SkPath::kDone_Verb:
            break;
        }
    }
    finishRing();
    return polygons;
}

int OpSource::cellOf(double x, double y) const {
    const int cx = std::clamp(static_cast<int>((x - fMinX) / fCellSize), 0, fCellsX - 1);
    const int cy = std::clamp(static_cast<int>((y - fMinY) / fCellSize), 0, fCellsY - 1);
    return cy * fCellsX + cx;
}

void OpSource::buildIndex() {
    if (fEdges.empty()) {
        return;
    }
    double maxX = fEdges[0].p.X, maxY = fEdges[0].p.Y;
    fMinX = maxX;
    fMinY = maxY;
    for (const FlatEdge& e : fEdges) {
        fMinX = std::min<double>(fMinX, e.p.X);
        fMinY = std::min<double>(fMinY, e.p.Y);
        maxX = std::max<double>(maxX, e.p.X);
        maxY = std::max<double>(maxY, e.p.Y);
    }
    const double extent = std::max(maxX - fMinX, maxY - fMinY) + 1;
    const int cells = std::clamp(static_cast<int>(std::sqrt(double(fEdges.size()))), 1, 512);
    fCellSize = extent / cells + 1;
    fCellsX = static_cast<int>((maxX - fMinX) / fCellSize) + 1;
    fCellsY = static_cast<int>((maxY - fMinY) / fCellSize) + 1;

    // Each edge goes into the cells of samples half a cell apart along it.
    std::vector<std::pair<int, int>> entries; // (cell, edge)
    for (int i = 0; i < static_cast<int>(fEdges.size()); ++i) {
        const FlatEdge& e = fEdges[i];
        const double dx = double(e.q.X) - e.p.X;
        const double dy = double(e.q.Y) - e.p.Y;
        const int steps = static_cast<int>(std::hypot(dx, dy) / (fCellSize * 0.5)) + 1;
        int last = -1;
        for (int s = 0; s <= steps; ++s) {
            const double u = double(s) / steps;
            const int cell = this->cellOf(e.p.X + dx * u, e.p.Y + dy * u);
            if (cell != last) {
                entries.emplace_back(cell, i);
                last = cell;
            }
        }
    }
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    fCellStart.assign(static_cast<size_t>(fCellsX) * fCellsY + 1, 0);
    for (const auto& entry : entries) {
        fCellStart[entry.first + 1]++;
    }
    for (size_t c = 1; c < fCellStart.size(); ++c) {
        fCellStart[c] += fCellStart[c - 1];
    }
    fCellEdges.resize(entries.size());
    for (size_t k = 0; k < entries.size(); ++k) {
        fCellEdges[k] = entries[k].second;
    }
}

bool OpSource::onEdge(const FlatEdge& e, const IntPoint& v, double* t) const {
    const double ex = double(e.q.X) - e.p.X;
    const double ey = double(e.q.Y) - e.p.Y;
    const double vx = double(v.X) - e.p.X;
    const double vy = double(v.Y) - e.p.Y;
    const double len = std::hypot(ex, ey);
    if (len == 0) {
        return false;
    }
    const double along = (vx * ex + vy * ey) / len;
    const double across = std::abs(vx * ey - vy * ex) / len;
    if (across > kOnEdgeSlop || along < -kOnEdgeSlop || along > len + kOnEdgeSlop) {
        return false;
    }
    const double u = std::clamp(along / len, 0.0, 1.0);
    *t = e.t0 + (e.t1 - e.t0) * u;
    return true;
}

bool OpSource::findEdge(const IntPoint& a, const IntPoint& b, int prefer, OpEdgeHit* hit) const {
    if (fCellStart.empty()) {
        return false;
    }
    const int home = this->cellOf(double(a.X), double(a.Y));
    const int hx = home % fCellsX;
    const int hy = home / fCellsX;
    bool found = false;
    for (int cy = std::max(0, hy - 1); cy <= std::min(fCellsY - 1, hy + 1); ++cy) {
        for (int cx = std::max(0, hx - 1); cx <= std::min(fCellsX - 1, hx + 1); ++cx) {
            const int cell = cy * fCellsX + cx;
            for (int k = fCellStart[cell]; k < fCellStart[cell + 1]; ++k) {
                const FlatEdge& e = fEdges[fCellEdges[k]];
                if (found && e.segment != prefer) {
                    continue;
                }
                double ta, tb;
                if (this->onEdge(e, a, &ta) && this->onEdge(e, b, &tb)) {
                    *hit = {e.segment, ta, tb};
                    if (e.segment == prefer) {
                        return true;
                    }
                    found = true;
                }
            }
        }
    }
    return found;
}

} // namespace skc
