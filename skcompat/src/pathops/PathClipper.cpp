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
    auto startPoint = [&](size_t i) {
        return hits[i] ? source.segment(hits[i]->segment).eval(hits[i]->t0) : source.toPoint(ring[i]);
    };
    dst->moveTo(startPoint(start));
    size_t done = 0;
    while (done < n) {
        const size_t i = (start + done) % n;
        size_t length = 1;
        while (done + length < n && continues((i + length - 1) % n, (i + length) % n)) {
            ++length;
        }
        const size_t last = (i + length - 1) % n;
        if (hits[i]) {
            source.segment(hits[i]->segment).appendRange(dst, hits[i]->t0, hits[last]->t1);
        } else {
            dst->lineTo(source.toPoint(ring[(i + 1) % n]));
        }
        done += length;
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
