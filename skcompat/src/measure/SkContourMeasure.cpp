#include "include/core/SkContourMeasure.h"

#include "include/core/SkMatrix.h"
#include "src/geometry/SkGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

enum SegType { kLine_SegType, kQuad_SegType, kCubic_SegType, kConic_SegType };

// Curves are subdivided until their chord is this close to the curve, in device units.
constexpr SkScalar kCheapDistLimit = 0.5f;
constexpr int kMaxTValue = 0x3FFFFFFF;

bool tspanBigEnough(int tspan) {
    return (tspan >> 10) != 0;
}

SkScalar tValueToScalar(int t) {
    constexpr SkScalar kMaxTReciprocal = 1.0f / (SkScalar)kMaxTValue;
    return t * kMaxTReciprocal;
}

bool quadTooCurvy(const SkPoint pts[3], SkScalar tolerance) {
    // The distance between the quad's midpoint and its chord's midpoint.
    SkScalar dx = SkScalarHalf(pts[1].fX) - SkScalarHalf(SkScalarHalf(pts[0].fX + pts[2].fX));
    SkScalar dy = SkScalarHalf(pts[1].fY) - SkScalarHalf(SkScalarHalf(pts[0].fY + pts[2].fY));
    return std::max(SkScalarAbs(dx), SkScalarAbs(dy)) > tolerance;
}

bool conicTooCurvy(const SkPoint& first, const SkPoint& mid, const SkPoint& last, SkScalar tolerance) {
    SkPoint midEnds = {(first.fX + last.fX) * 0.5f, (first.fY + last.fY) * 0.5f};
    SkVector d = mid - midEnds;
    return std::max(SkScalarAbs(d.fX), SkScalarAbs(d.fY)) > tolerance;
}

bool cheapDistExceedsLimit(const SkPoint& pt, SkScalar x, SkScalar y, SkScalar tolerance) {
    return std::max(SkScalarAbs(x - pt.fX), SkScalarAbs(y - pt.fY)) > tolerance;
}

bool cubicTooCurvy(const SkPoint pts[4], SkScalar tolerance) {
    return cheapDistExceedsLimit(pts[1], SkScalarInterp(pts[0].fX, pts[3].fX, 1.0f / 3),
                                 SkScalarInterp(pts[0].fY, pts[3].fY, 1.0f / 3), tolerance) ||
           cheapDistExceedsLimit(pts[2], SkScalarInterp(pts[0].fX, pts[3].fX, 2.0f / 3),
                                 SkScalarInterp(pts[0].fY, pts[3].fY, 2.0f / 3), tolerance);
}

void computePosTan(const SkPoint pts[], unsigned segType, SkScalar t, SkPoint* pos, SkVector* tangent) {
    switch (segType) {
    case kLine_SegType:
        if (pos) {
            pos->set(SkScalarInterp(pts[0].fX, pts[1].fX, t), SkScalarInterp(pts[0].fY, pts[1].fY, t));
        }
        if (tangent) {
            tangent->setNormalize(pts[1].fX - pts[0].fX, pts[1].fY - pts[0].fY);
        }
        break;
    case kQuad_SegType:
        SkEvalQuadAt(pts, t, pos, tangent);
        if (tangent) {
            tangent->normalize();
        }
        break;
    case kConic_SegType:
        SkConic(pts[0], pts[2], pts[3], pts[1].fX).evalAt(t, pos, tangent);
        if (tangent) {
            tangent->normalize();
        }
        break;
    case kCubic_SegType:
        SkEvalCubicAt(pts, t, pos, tangent, nullptr);
        if (tangent) {
            tangent->normalize();
        }
        break;
    }
}

// Appends the part of one measured curve between two parameters.
void segTo(const SkPoint pts[], unsigned segType, SkScalar startT, SkScalar stopT, SkPath* dst) {
    if (startT == stopT) {
        // A zero-length piece becomes a zero-length line so the stroker can cap it.
        if (!dst->isEmpty()) {
            SkPoint lastPt;
            if (dst->getLastPt(&lastPt)) {
                dst->lineTo(lastPt);
            }
        }
        return;
    }
    SkPoint tmp0[7], tmp1[7];
    switch (segType) {
    case kLine_SegType:
        if (stopT == 1) {
            dst->lineTo(pts[1]);
        } else {
            dst->lineTo(SkScalarInterp(pts[0].fX, pts[1].fX, stopT),
                        SkScalarInterp(pts[0].fY, pts[1].fY, stopT));
        }
        break;
    case kQuad_SegType:
        if (startT == 0) {
            if (stopT == 1) {
                dst->quadTo(pts[1], pts[2]);
            } else {
                SkChopQuadAt(pts, tmp0, stopT);
                dst->quadTo(tmp0[1], tmp0[2]);
            }
        } else {
            SkChopQuadAt(pts, tmp0, startT);
            if (stopT == 1) {
                dst->quadTo(tmp0[3], tmp0[4]);
            } else {
                SkChopQuadAt(&tmp0[2], tmp1, (stopT - startT) / (1 - startT));
                dst->quadTo(tmp1[1], tmp1[2]);
            }
        }
        break;
    case kConic_SegType: {
        SkConic conic(pts[0], pts[2], pts[3], pts[1].fX);
        if (startT == 0) {
            if (stopT == 1) {
                dst->conicTo(conic.fPts[1], conic.fPts[2], conic.fW);
            } else {
                SkConic tmp[2];
                if (conic.chopAt(stopT, tmp)) {
                    dst->conicTo(tmp[0].fPts[1], tmp[0].fPts[2], tmp[0].fW);
                }
            }
        } else if (stopT == 1) {
            SkConic tmp[2];
            if (conic.chopAt(startT, tmp)) {
                dst->conicTo(tmp[1].fPts[1], tmp[1].fPts[2], tmp[1].fW);
            }
        } else {
            SkConic tmp;
            conic.chopAt(startT, stopT, &tmp);
            dst->conicTo(tmp.fPts[1], tmp.fPts[2], tmp.fW);
        }
    } break;
    case kCubic_SegType:
        if (startT == 0) {
            if (stopT == 1) {
                dst->cubicTo(pts[1], pts[2], pts[3]);
            } else {
                SkChopCubicAt(pts, tmp0, stopT);
                dst->cubicTo(tmp0[1], tmp0[2], tmp0[3]);
            }
        } else {
            SkChopCubicAt(pts, tmp0, startT);
            if (stopT == 1) {
                dst->cubicTo(tmp0[4], tmp0[5], tmp0[6]);
            } else {
                SkChopCubicAt(&tmp0[3], tmp1, (stopT - startT) / (1 - startT));
                dst->cubicTo(tmp1[1], tmp1[2], tmp1[3]);
            }
        }
        break;
    }
}

} // namespace

SkScalar SkContourMeasure::Segment::getScalarT() const {
    return tValueToScalar(fTValue);
}

const SkContourMeasure::Segment* SkContourMeasure::NextSegment(const Segment* seg) {
    const unsigned ptIndex = seg->fPtIndex;
    do {
        ++seg;
    } while (seg->fPtIndex == ptIndex);
    return seg;
}

SkContourMeasure::SkContourMeasure(std::vector<Segment>&& segs, std::vector<SkPoint>&& pts, SkScalar length,
                                   bool isClosed)
    : fSegments(std::move(segs)), fPts(std::move(pts)), fLength(length), fIsClosed(isClosed) {}

const SkContourMeasure::Segment* SkContourMeasure::distanceToSegment(SkScalar distance, SkScalar* t) const {
    auto it = std::lower_bound(fSegments.begin(), fSegments.end(), distance,
                               [](const Segment& s, SkScalar d) { return s.fDistance < d; });
    if (it == fSegments.end()) {
        --it;
    }
    const Segment* seg = &*it;
    const size_t index = it - fSegments.begin();
    // Interpolate the parameter from the previous piece of the same curve, if any.
    SkScalar startT = 0, startD = 0;
    if (index > 0) {
        startD = seg[-1].fDistance;
        if (seg[-1].fPtIndex == seg->fPtIndex) {
            startT = seg[-1].getScalarT();
        }
    }
    *t = startT + (seg->getScalarT() - startT) * (distance - startD) / (seg->fDistance - startD);
    return seg;
}

bool SkContourMeasure::getPosTan(SkScalar distance, SkPoint* pos, SkVector* tangent) const {
    if (SkScalarIsNaN(distance)) {
        return false;
    }
    distance = std::clamp(distance, 0.0f, fLength);
    SkScalar t;
    const Segment* seg = this->distanceToSegment(distance, &t);
    if (SkScalarIsNaN(t)) {
        return false;
    }
    computePosTan(&fPts[seg->fPtIndex], seg->fType, t, pos, tangent);
    return true;
}

bool SkContourMeasure::getMatrix(SkScalar distance, SkMatrix* matrix, MatrixFlags flags) const {
    SkPoint position;
    SkVector tangent;
    if (!this->getPosTan(distance, &position, &tangent)) {
        return false;
    }
    if (matrix) {
        if (flags & kGetTangent_MatrixFlag) {
            matrix->setSinCos(tangent.fY, tangent.fX, 0, 0);
        } else {
            matrix->reset();
        }
        if (flags & kGetPosition_MatrixFlag) {
            matrix->postTranslate(position.fX, position.fY);
        }
    }
    return true;
}

bool SkContourMeasure::getSegment(SkScalar startD, SkScalar stopD, SkPath* dst, bool startWithMoveTo) const {
    if (startD < 0) {
        startD = 0;
    }
    if (stopD > fLength) {
        stopD = fLength;
    }
    if (!(startD <= stopD) || fSegments.empty()) { // NaN fails too
        return false;
    }
    SkScalar startT, stopT;
    const Segment* seg = this->distanceToSegment(startD, &startT);
    if (!SkScalarIsFinite(startT)) {
        return false;
    }
    const Segment* stopSeg = this->distanceToSegment(stopD, &stopT);
    if (!SkScalarIsFinite(stopT)) {
        return false;
    }
    if (startWithMoveTo) {
        SkPoint p;
        computePosTan(&fPts[seg->fPtIndex], seg->fType, startT, &p, nullptr);
        dst->moveTo(p);
    }
    if (seg->fPtIndex == stopSeg->fPtIndex) {
        segTo(&fPts[seg->fPtIndex], seg->fType, startT, stopT, dst);
    } else {
        do {
            segTo(&fPts[seg->fPtIndex], seg->fType, startT, 1, dst);
            seg = NextSegment(seg);
            startT = 0;
        } while (seg->fPtIndex < stopSeg->fPtIndex);
        segTo(&fPts[seg->fPtIndex], seg->fType, 0, stopT, dst);
    }
    return true;
}

class SkContourMeasureIter::Impl {
public:
    Impl(const SkPath& path, bool forceClosed, SkScalar resScale)
        : fPath(path.isFinite() ? path : SkPath()), fIter(fPath), fTolerance(kCheapDistLimit / resScale),
          fForceClosed(forceClosed) {
        fVerb = fIter.next(fVerbPts);
    }

    bool hasNextSegments() const { return fVerb != SkPath::kDone_Verb; }
    SkContourMeasure* buildSegments();

private:
    SkScalar computeLineSeg(SkPoint p0, SkPoint p1, SkScalar distance, unsigned ptIndex);
    SkScalar computeQuadSegs(const SkPoint pts[3], SkScalar distance, int mint, int maxt, unsigned ptIndex);
    SkScalar computeConicSegs(const SkConic& conic, SkScalar distance, int mint, const SkPoint& minPt,
                              int maxt, const SkPoint& maxPt, unsigned ptIndex);
    SkScalar computeCubicSegs(const SkPoint pts[4], SkScalar distance, int mint, int maxt, unsigned ptIndex);
    void addSegment(SkScalar distance, unsigned ptIndex, SegType type, int tValue);

    SkPath fPath;
    SkPath::RawIter fIter;
    SkPath::Verb fVerb = SkPath::kDone_Verb;
    SkPoint fVerbPts[4];
    SkScalar fTolerance;
    bool fForceClosed;

    std::vector<SkContourMeasure::Segment> fSegments;
    std::vector<SkPoint> fPts;
};

void SkContourMeasureIter::Impl::addSegment(SkScalar distance, unsigned ptIndex, SegType type, int tValue) {
    SkContourMeasure::Segment seg;
    seg.fDistance = distance;
    seg.fPtIndex = ptIndex;
    seg.fType = type;
    seg.fTValue = tValue;
    fSegments.push_back(seg);
}

SkScalar SkContourMeasureIter::Impl::computeLineSeg(SkPoint p0, SkPoint p1, SkScalar distance,
                                                    unsigned ptIndex) {
    const SkScalar prevD = distance;
    distance += SkPoint::Distance(p0, p1);
    // A tiny step may vanish in a long running distance; only real growth makes a segment.
    if (distance > prevD) {
        this->addSegment(distance, ptIndex, kLine_SegType, kMaxTValue);
    }
    return distance;
}

SkScalar SkContourMeasureIter::Impl::computeQuadSegs(const SkPoint pts[3], SkScalar distance, int mint,
                                                     int maxt, unsigned ptIndex) {
    if (tspanBigEnough(maxt - mint) && quadTooCurvy(pts, fTolerance)) {
        SkPoint tmp[5];
        const int halft = (mint + maxt) >> 1;
        SkChopQuadAtHalf(pts, tmp);
        distance = this->computeQuadSegs(tmp, distance, mint, halft, ptIndex);
        distance = this->computeQuadSegs(&tmp[2], distance, halft, maxt, ptIndex);
    } else {
        const SkScalar prevD = distance;
        distance += SkPoint::Distance(pts[0], pts[2]);
        if (distance > prevD) {
            this->addSegment(distance, ptIndex, kQuad_SegType, maxt);
        }
    }
    return distance;
}

SkScalar SkContourMeasureIter::Impl::computeConicSegs(const SkConic& conic, SkScalar distance, int mint,
                                                      const SkPoint& minPt, int maxt, const SkPoint& maxPt,
                                                      unsigned ptIndex) {
    const int halft = (mint + maxt) >> 1;
    const SkPoint halfPt = conic.evalAt(tValueToScalar(halft));
    if (!halfPt.isFinite()) {
        return distance;
    }
    if (tspanBigEnough(maxt - mint) && conicTooCurvy(minPt, halfPt, maxPt, fTolerance)) {
        distance = this->computeConicSegs(conic, distance, mint, minPt, halft, halfPt, ptIndex);
        distance = this->computeConicSegs(conic, distance, halft, halfPt, maxt, maxPt, ptIndex);
    } else {
        const SkScalar prevD = distance;
        distance += SkPoint::Distance(minPt, maxPt);
        if (distance > prevD) {
            this->addSegment(distance, ptIndex, kConic_SegType, maxt);
        }
    }
    return distance;
}

SkScalar SkContourMeasureIter::Impl::computeCubicSegs(const SkPoint pts[4], SkScalar distance, int mint,
                                                      int maxt, unsigned ptIndex) {
    if (tspanBigEnough(maxt - mint) && cubicTooCurvy(pts, fTolerance)) {
        SkPoint tmp[7];
        const int halft = (mint + maxt) >> 1;
        SkChopCubicAtHalf(pts, tmp);
        distance = this->computeCubicSegs(tmp, distance, mint, halft, ptIndex);
        distance = this->computeCubicSegs(&tmp[3], distance, halft, maxt, ptIndex);
    } else {
        const SkScalar prevD = distance;
        distance += SkPoint::Distance(pts[0], pts[3]);
        if (distance > prevD) {
            this->addSegment(distance, ptIndex, kCubic_SegType, maxt);
        }
    }
    return distance;
}

SkContourMeasure* SkContourMeasureIter::Impl::buildSegments() {
    int ptIndex = -1;
    SkScalar distance = 0;
    bool haveSeenClose = fForceClosed;
    bool haveSeenMoveTo = false;
    fSegments.clear();
    fPts.clear();

    for (; fVerb != SkPath::kDone_Verb; fVerb = fIter.next(fVerbPts)) {
        const SkPoint* pts = fVerbPts;
        if (haveSeenMoveTo && fVerb == SkPath::kMove_Verb) {
            break;
        }
        switch (fVerb) {
        case SkPath::kMove_Verb:
            ptIndex += 1;
            fPts.push_back(pts[0]);
            haveSeenMoveTo = true;
            break;
        case SkPath::kLine_Verb: {
            const SkScalar prevD = distance;
            distance = this->computeLineSeg(pts[0], pts[1], distance, ptIndex);
            if (distance > prevD) {
                fPts.push_back(pts[1]);
                ptIndex++;
            }
        } break;
        case SkPath::kQuad_Verb: {
            const SkScalar prevD = distance;
            distance = this->computeQuadSegs(pts, distance, 0, kMaxTValue, ptIndex);
            if (distance > prevD) {
                fPts.insert(fPts.end(), pts + 1, pts + 3);
                ptIndex += 2;
            }
        } break;
        case SkPath::kConic_Verb: {
            const SkConic conic(pts, fIter.conicWeight());
            const SkScalar prevD = distance;
            distance =
                this->computeConicSegs(conic, distance, 0, conic.fPts[0], kMaxTValue, conic.fPts[2], ptIndex);
            if (distance > prevD) {
                // The weight rides in the point after the start: (start, (w, 0), control, end).
                fPts.push_back({conic.fW, 0});
                fPts.insert(fPts.end(), pts + 1, pts + 3);
                ptIndex += 3;
            }
        } break;
        case SkPath::kCubic_Verb: {
            const SkScalar prevD = distance;
            distance = this->computeCubicSegs(pts, distance, 0, kMaxTValue, ptIndex);
            if (distance > prevD) {
                fPts.insert(fPts.end(), pts + 1, pts + 4);
                ptIndex += 3;
            }
        } break;
        case SkPath::kClose_Verb:
            haveSeenClose = true;
            break;
        case SkPath::kDone_Verb:
            break;
        }
    }

    if (!SkScalarIsFinite(distance) || fSegments.empty()) {
        return nullptr;
    }
    if (haveSeenClose) {
        const SkScalar prevD = distance;
        const SkPoint firstPt = fPts[0];
        distance = this->computeLineSeg(fPts[ptIndex], firstPt, distance, ptIndex);
        if (distance > prevD) {
            fPts.push_back(firstPt);
        }
    }
    return new SkContourMeasure(std::move(fSegments), std::move(fPts), distance, haveSeenClose);
}

SkContourMeasureIter::SkContourMeasureIter() = default;

SkContourMeasureIter::SkContourMeasureIter(const SkPath& path, bool forceClosed, SkScalar resScale) {
    this->reset(path, forceClosed, resScale);
}

SkContourMeasureIter::~SkContourMeasureIter() = default;
SkContourMeasureIter::SkContourMeasureIter(SkContourMeasureIter&&) = default;
SkContourMeasureIter& SkContourMeasureIter::operator=(SkContourMeasureIter&&) = default;

void SkContourMeasureIter::reset(const SkPath& path, bool forceClosed, SkScalar resScale) {
    if (!(resScale > 0) || !SkScalarIsFinite(resScale)) {
        resScale = 1;
    }
    fImpl = std::make_unique<Impl>(path, forceClosed, resScale);
}

sk_sp<SkContourMeasure> SkContourMeasureIter::next() {
    if (!fImpl) {
        return nullptr;
    }
    while (fImpl->hasNextSegments()) {
        if (SkContourMeasure* cm = fImpl->buildSegments()) {
            return sk_sp<SkContourMeasure>(cm);
        }
    }
    return nullptr;
}
