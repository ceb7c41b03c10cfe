#include "src/raster/AnalyticEdgeList.h"

#include "include/core/SkPath.h"

#include <cstdlib>

namespace skc {

namespace {

// skia turns conics into quads within a quarter pixel before scan conversion.
constexpr SkScalar kConicTolerance = 0.25f;

} // namespace

void AnalyticEdgeList::build(const SkPath& path, const SkIRect& clip, bool clipEdges, bool cullRight) {
    fEdges.clear();
    fCurves.clear();
    EdgeClipper clipper(SkRect::Make(clip), cullRight, *this);
    const auto addQuad = [&](const SkPoint pts[3]) {
        if (clipEdges) {
            clipper.clipQuad(pts);
            return;
        }
        SkPoint monotonic[5];
        const int chops = SkChopQuadAtYExtrema(pts, monotonic);
        for (int i = 0; i <= chops; ++i) {
            this->quad(monotonic + 2 * i);
        }
    };
    SkPath::Iter iter(path, true);
    SkPoint pts[4];
    for (;;) {
        switch (iter.next(pts)) {
        case SkPath::kMove_Verb:
        case SkPath::kClose_Verb:
            break;
        case SkPath::kLine_Verb:
            if (clipEdges) {
                clipper.clipLine(pts[0], pts[1]);
            } else {
                this->line(pts[0], pts[1]);
            }
            break;
        case SkPath::kQuad_Verb:
            addQuad(pts);
            break;
        case SkPath::kConic_Verb: {
            const SkPoint* quads = fConicQuads.computeQuads(pts, iter.conicWeight(), kConicTolerance);
            for (int i = 0; i < fConicQuads.countQuads(); ++i) {
                addQuad(quads + 2 * i);
            }
            break;
        }
        case SkPath::kCubic_Verb:
            if (clipEdges) {
                clipper.clipCubic(pts);
            } else {
                SkPoint monotonic[10];
                const int chops = SkChopCubicAtYExtrema(pts, monotonic);
                for (int i = 0; i <= chops; ++i) {
                    this->cubic(monotonic + 3 * i);
                }
            }
            break;
        case SkPath::kDone_Verb:
            return;
        }
    }
}

void AnalyticEdgeList::line(SkPoint a, SkPoint b) {
    AnalyticEdge edge;
    if (!setLineEdge(edge, a, b)) {
        return;
    }
    if (edge.dx == 0 && !fEdges.empty() && this->combineVertical(edge, fEdges.back())) {
        if (fEdges.back().upperY == fEdges.back().lowerY) {
            fEdges.pop_back();
        }
        return;
    }
    fEdges.push_back(edge);
}

bool AnalyticEdgeList::combineVertical(const AnalyticEdge& edge, AnalyticEdge& last) {
    const auto near = [](Fixed a, Fixed b) { return std::abs(a - b) < 0x100; };
    if (last.curve >= 0 || last.dx != 0 || edge.x != last.x) {
        return false;
    }
    if (edge.winding == last.winding) {
        // One line continuing the other.
        if (edge.lowerY == last.upperY) {
            last.upperY = edge.upperY;
            last.y = last.upperY;
            return true;
        }
        if (near(edge.upperY, last.lowerY)) {
            last.lowerY = edge.lowerY;
            return true;
        }
        return false;
    }
    // Opposite lines cancel where they overlap.
    if (near(edge.upperY, last.upperY)) {
        if (near(edge.lowerY, last.lowerY)) {
            last.lowerY = last.upperY;
            return true;
        }
        if (edge.lowerY < last.lowerY) {
            last.upperY = edge.lowerY;
            last.y = last.upperY;
            return true;
        }
        last.upperY = last.lowerY;
        last.y = last.upperY;
        last.lowerY = edge.lowerY;
        last.winding = edge.winding;
        return true;
    }
    if (near(edge.lowerY, last.lowerY)) {
        if (edge.upperY > last.upperY) {
            last.lowerY = edge.upperY;
            return true;
        }
        last.lowerY = last.upperY;
        last.upperY = edge.upperY;
        last.y = last.upperY;
        last.winding = edge.winding;
        return true;
    }
    return false;
}

void AnalyticEdgeList::quad(const SkPoint pts[3]) {
    AnalyticEdge edge;
    CurveStepper stepper;
    if (setQuadEdge(edge, stepper, pts)) {
        edge.curve = static_cast<int32_t>(fCurves.size());
        fCurves.push_back(stepper);
        fEdges.push_back(edge);
    }
}

void AnalyticEdgeList::cubic(const SkPoint pts[4]) {
    AnalyticEdge edge;
    CurveStepper stepper;
    if (setCubicEdge(edge, stepper, pts)) {
        edge.curve = static_cast<int32_t>(fCurves.size());
        fCurves.push_back(stepper);
        fEdges.push_back(edge);
    }
}

} // namespace skc
