#include "src/stroke/PathStroker.h"

#include "include/core/SkPath.h"
#include "src/geometry/SkGeometry.h"
#include "src/path/ScratchPath.h"
#include "src/stroke/StrokeCapsJoins.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace skc {
namespace {

// Recursion limits, about three times the depths seen on ordinary curves.
enum { kTangent_RecursiveLimit, kCubic_RecursiveLimit, kConic_RecursiveLimit, kQuad_RecursiveLimit };
constexpr int kRecursiveLimits[] = {5 * 3, 26 * 3, 11 * 3, 11 * 3};

bool canNormalize(SkScalar dx, SkScalar dy) {
    return SkScalarsAreFinite(dx, dy) && (dx || dy);
}
bool degenerateVector(const SkVector& v) {
    return !canNormalize(v.fX, v.fY);
}
SkScalar lengthSqd(const SkVector& v) {
    return v.fX * v.fX + v.fY * v.fY;
}
SkScalar distanceToSqd(const SkPoint& a, const SkPoint& b) {
    return lengthSqd(a - b);
}

void rotateCCW(SkVector* v) {
    *v = {v->fY, -v->fX};
}

bool setNormalUnitNormal(const SkPoint& before, const SkPoint& after, SkScalar scale, SkScalar radius,
                         SkVector* normal, SkVector* unitNormal) {
    if (!unitNormal->setNormalize((after.fX - before.fX) * scale, (after.fY - before.fY) * scale)) {
        return false;
    }
    rotateCCW(unitNormal);
    unitNormal->scale(radius, normal);
    return true;
}

bool setNormalUnitNormal(const SkVector& vec, SkScalar radius, SkVector* normal, SkVector* unitNormal) {
    if (!unitNormal->setNormalize(vec.fX, vec.fY)) {
        return false;
    }
    rotateCCW(unitNormal);
    unitNormal->scale(radius, normal);
    return true;
}

// The piece of offset curve being built: a quad parallel to the source between two parameters.
struct QuadConstruct {
    SkPoint fQuad[3];
    SkPoint fTangentStart; // a point on the tangent through fQuad[0]
    SkPoint fTangentEnd;   // a point on the tangent through fQuad[2]
    SkScalar fStartT;
    SkScalar fMidT;
    SkScalar fEndT;
    bool fStartSet;
    bool fEndSet;
    bool fOppositeTangents;

    // False when start and end are too close to have a distinct middle.
    bool init(SkScalar start, SkScalar end) {
        fStartT = start;
        fMidT = SkScalarAve(start, end);
        fEndT = end;
        fStartSet = fEndSet = false;
        return fStartT < fMidT && fMidT < fEndT;
    }

    bool initWithStart(QuadConstruct* parent) {
        if (!init(parent->fStartT, parent->fMidT)) {
            return false;
        }
        fQuad[0] = parent->fQuad[0];
        fTangentStart = parent->fTangentStart;
        fStartSet = true;
        return true;
    }

    bool initWithEnd(QuadConstruct* parent) {
        if (!init(parent->fMidT, parent->fEndT)) {
            return false;
        }
        fQuad[2] = parent->fQuad[2];
        fTangentEnd = parent->fTangentEnd;
        fEndSet = true;
        return true;
    }
};

// Squared distance from pt to the segment lineStart-lineEnd (to lineStart past the ends).
SkScalar ptToLine(const SkPoint& pt, const SkPoint& lineStart, const SkPoint& lineEnd) {
    const SkVector dxy = lineEnd - lineStart;
    const SkVector ab0 = pt - lineStart;
    const SkScalar numer = dxy.dot(ab0);
    const SkScalar denom = dxy.dot(dxy);
    const SkScalar t = numer / denom;
    if (t >= 0 && t <= 1) {
        SkPoint hit;
        hit.fX = lineStart.fX * (1 - t) + lineEnd.fX * t;
        hit.fY = lineStart.fY * (1 - t) + lineEnd.fY * t;
        return distanceToSqd(hit, pt);
    }
    return distanceToSqd(pt, lineStart);
}

// Whether the inner control points lie close to the line through the two farthest points.
bool cubicInLine(const SkPoint cubic[4]) {
    SkScalar ptMax = -1;
    int outer1 = 0;
    int outer2 = 1;
    for (int index = 0; index < 3; ++index) {
        for (int inner = index + 1; inner < 4; ++inner) {
            const SkVector testDiff = cubic[inner] - cubic[index];
            const SkScalar testMax = std::max(SkScalarAbs(testDiff.fX), SkScalarAbs(testDiff.fY));
            if (ptMax < testMax) {
                outer1 = index;
                outer2 = inner;
                ptMax = testMax;
            }
        }
    }
    // The smaller remaining index, then the last one.
    const int mid1 = (1 + (2 >> outer2)) >> outer1;
    const int mid2 = outer1 ^ outer2 ^ mid1;
    const SkScalar lineSlop = ptMax * ptMax * 0.00001f;
    return ptToLine(cubic[mid1], cubic[outer1], cubic[outer2]) <= lineSlop &&
           ptToLine(cubic[mid2], cubic[outer1], cubic[outer2]) <= lineSlop;
}

bool quadInLine(const SkPoint quad[3]) {
    SkScalar ptMax = -1;
    int outer1 = 0;
    int outer2 = 1;
    for (int index = 0; index < 2; ++index) {
        for (int inner = index + 1; inner < 3; ++inner) {
            const SkVector testDiff = quad[inner] - quad[index];
            const SkScalar testMax = std::max(SkScalarAbs(testDiff.fX), SkScalarAbs(testDiff.fY));
            if (ptMax < testMax) {
                outer1 = index;
                outer2 = inner;
                ptMax = testMax;
            }
        }
    }
    const int mid = outer1 ^ outer2 ^ 3;
    constexpr float kCurvatureSlop = 0.000005f;
    const SkScalar lineSlop = ptMax * ptMax * kCurvatureSlop;
    return ptToLine(quad[mid], quad[outer1], quad[outer2]) <= lineSlop;
}

bool pointsWithinDist(const SkPoint& nearPt, const SkPoint& farPt, SkScalar limit) {
    return distanceToSqd(nearPt, farPt) <= limit * limit;
}

bool sharpAngle(const SkPoint quad[3]) {
    SkVector smaller = quad[1] - quad[0];
    SkVector larger = quad[1] - quad[2];
    const SkScalar smallerLen = lengthSqd(smaller);
    SkScalar largerLen = lengthSqd(larger);
    if (smallerLen > largerLen) {
        std::swap(smaller, larger);
        largerLen = smallerLen;
    }
    if (!smaller.setLength(largerLen)) {
        return false;
    }
    return smaller.dot(larger) > 0;
}

// Parameters where the line through line[0], line[1] crosses the quad.
int intersectQuadRay(const SkPoint line[2], const SkPoint quad[3], SkScalar roots[2]) {
    const SkVector vec = line[1] - line[0];
    SkScalar r[3];
    for (int n = 0; n < 3; ++n) {
        r[n] = (quad[n].fY - line[0].fY) * vec.fX - (quad[n].fX - line[0].fX) * vec.fY;
    }
    SkScalar a = r[2];
    SkScalar b = r[1];
    const SkScalar c = r[0];
    a += c - 2 * b;
    b -= c;
    return SkFindUnitQuadRoots(a, 2 * b, c, roots);
}

// Appends path's last contour to dst backwards, from its end to its start, without a move.
void reversePathTo(SkPath* dst, const SkPath& path) {
    struct Seg {
        SkPath::Verb verb;
        SkPoint pts[4];
        SkScalar weight;
    };
    // Kept per thread so that stroking does not allocate once it has warmed up.
    thread_local std::vector<Seg> segs;
    segs.clear();
    SkPath::RawIter iter(path);
    SkPoint pts[4];
    for (SkPath::Verb verb; (verb = iter.next(pts)) != SkPath::kDone_Verb;) {
        if (verb == SkPath::kMove_Verb) {
            segs.clear();
        } else if (verb != SkPath::kClose_Verb) {
            Seg seg{
                verb, {pts[0], pts[1], pts[2], pts[3]}, verb == SkPath::kConic_Verb ? iter.conicWeight() : 1};
            segs.push_back(seg);
        }
    }
    for (auto it = segs.rbegin(); it != segs.rend(); ++it) {
        switch (it->verb) {
        case SkPath::kLine_Verb:
            dst->lineTo(it->pts[0]);
            break;
        case SkPath::kQuad_Verb:
            dst->quadTo(it->pts[1], it->pts[0]);
            break;
        case SkPath::kConic_Verb:
            dst->conicTo(it->pts[1], it->pts[0], it->weight);
            break;
        case SkPath::kCubic_Verb:
            dst->cubicTo(it->pts[2], it->pts[1], it->pts[0]);
            break;
        default:
            break;
        }
    }
}

// True when every point of path from index start on equals the first of them.
bool isZeroLengthSincePoint(const SkPath& path, int start) {
    const int count = path.countPoints() - start;
    if (count < 2) {
        return true;
    }
    const SkPoint first = path.getPoint(start);
    for (int i = 1; i < count; ++i) {
        if (first != path.getPoint(start + i)) {
            return false;
        }
    }
    return true;
}

bool hasValidTangent(const SkPath::Iter* iter) {
    SkPath::Iter copy = *iter;
    SkPoint pts[4];
    for (SkPath::Verb verb; (verb = copy.next(pts)) != SkPath::kDone_Verb;) {
        switch (verb) {
        case SkPath::kMove_Verb:
            return false;
        case SkPath::kLine_Verb:
            if (pts[0] == pts[1]) {
                continue;
            }
            return true;
        case SkPath::kQuad_Verb:
        case SkPath::kConic_Verb:
            if (pts[0] == pts[1] && pts[0] == pts[2]) {
                continue;
            }
            return true;
        case SkPath::kCubic_Verb:
            if (pts[0] == pts[1] && pts[0] == pts[2] && pts[0] == pts[3]) {
                continue;
            }
            return true;
        case SkPath::kClose_Verb:
        case SkPath::kDone_Verb:
            return false;
        }
    }
    return false;
}

class Stroker {
public:
    // The outline is built in the storage of dst (empty), which done() fills.
    Stroker(const SkPath& src, SkPath* dst, SkScalar radius, SkScalar miterLimit, SkPaint::Cap cap,
            SkPaint::Join join, SkScalar resScale, bool canIgnoreCenter);

    bool hasOnlyMoveTo() const { return 0 == fSegmentCount; }
    SkPoint moveToPt() const { return fFirstPt; }

    void moveTo(const SkPoint& pt);
    void lineTo(const SkPoint& pt, const SkPath::Iter* iter = nullptr);
    void quadTo(const SkPoint& pt1, const SkPoint& pt2);
    void conicTo(const SkPoint& pt1, const SkPoint& pt2, SkScalar weight);
    void cubicTo(const SkPoint& pt1, const SkPoint& pt2, const SkPoint& pt3);
    void close(bool isLine) { this->finishContour(true, isLine); }

    void done(SkPath* dst, bool isLine) {
        this->finishContour(false, isLine);
        dst->swap(fOuter);
    }

    bool isCurrentContourEmpty() const {
        return isZeroLengthSincePoint(fInner, 0) &&
               isZeroLengthSincePoint(fOuter, fFirstOuterPtIndexInContour);
    }

private:
    enum StrokeType { kOuter_StrokeType = 1, kInner_StrokeType = -1 };
    enum ResultType { kSplit_ResultType, kDegenerate_ResultType, kQuad_ResultType };
    enum ReductionType {
        kPoint_ReductionType,
        kLine_ReductionType,
        kQuad_ReductionType,
        kDegenerate_ReductionType,
        kDegenerate2_ReductionType,
        kDegenerate3_ReductionType
    };
    enum IntersectRayType { kCtrlPt_RayType, kResultType_RayType };

    static ReductionType checkConicLinear(const SkConic& conic, SkPoint* reduction);
    static ReductionType checkCubicLinear(const SkPoint cubic[4], SkPoint reduction[3],
                                          const SkPoint** tangentPt);
    static ReductionType checkQuadLinear(const SkPoint quad[3], SkPoint* reduction);

    void finishContour(bool close, bool isLine);
    bool preJoinTo(const SkPoint& pt, SkVector* normal, SkVector* unitNormal, bool isLine);
    void postJoinTo(const SkPoint& pt, const SkVector& normal, const SkVector& unitNormal);
    void lineToOffsets(const SkPoint& pt, const SkVector& normal);
    void lineThrough(const SkPoint reductions[], int count, const SkPoint& end);
    bool strokedAsLines(ReductionType reductionType, const SkPoint reduction[], const SkPoint& end);
    // Strokes a quad or conic from fPrevPt through pts[1] to pts[2]; strokeCurve offsets it for
    // the side that quadPts is set up for.
    template <typename StrokeCurve>
    void strokeQuadLike(const SkPoint pts[3], ReductionType reductionType, const SkPoint& reduction,
                        StrokeCurve&& strokeCurve);

    void init(StrokeType strokeType, QuadConstruct* quadPts, SkScalar tStart, SkScalar tEnd);
    void setRayPts(const SkPoint& tPt, SkVector* dxy, SkPoint* onPt, SkPoint* tangent) const;
    void conicPerpRay(const SkConic& conic, SkScalar t, SkPoint* tPt, SkPoint* onPt, SkPoint* tangent) const;
    void conicQuadEnds(const SkConic& conic, QuadConstruct* quadPts) const;
    void cubicPerpRay(const SkPoint cubic[4], SkScalar t, SkPoint* tPt, SkPoint* onPt,
                      SkPoint* tangent) const;
    void cubicQuadEnds(const SkPoint cubic[4], QuadConstruct* quadPts) const;
    void quadPerpRay(const SkPoint quad[3], SkScalar t, SkPoint* tPt, SkPoint* onPt, SkPoint* tangent) const;
    ResultType intersectRay(QuadConstruct* quadPts, IntersectRayType intersectRayType) const;
    ResultType strokeCloseEnough(const SkPoint stroke[3], const SkPoint ray[2], QuadConstruct* quadPts) const;
    bool ptInQuadBounds(const SkPoint quad[3], const SkPoint& pt) const;
    ResultType compareQuadCubic(const SkPoint cubic[4], QuadConstruct* quadPts);
    ResultType compareQuadConic(const SkConic& conic, QuadConstruct* quadPts) const;
    ResultType compareQuadQuad(const SkPoint quad[3], QuadConstruct* quadPts);
    bool cubicMidOnLine(const SkPoint cubic[4], const QuadConstruct* quadPts) const;
    bool cubicStroke(const SkPoint cubic[4], QuadConstruct* quadPts);
    bool conicStroke(const SkConic& conic, QuadConstruct* quadPts);
    bool quadStroke(const SkPoint quad[3], QuadConstruct* quadPts);
    template <typename StrokeHalf>
    bool addOrSplit(ResultType resultType, QuadConstruct* quadPts, int recursiveLimit, StrokeHalf strokeHalf);
    void addDegenerateLine(const QuadConstruct* quadPts);
    void addQuad(const QuadConstruct* quadPts);
    void setQuadEndNormal(const SkPoint quad[3], const SkVector& normalAB, const SkVector& unitNormalAB,
                          SkVector* normalBC, SkVector* unitNormalBC);
    void setCubicEndNormal(const SkPoint cubic[4], const SkVector& normalAB, const SkVector& unitNormalAB,
                           SkVector* normalCD, SkVector* unitNormalCD);

    SkScalar fRadius;
    SkScalar fInvMiterLimit = 0;
    SkScalar fResScale;
    SkScalar fInvResScale;
    SkScalar fInvResScaleSquared;

    SkVector fFirstNormal{}, fPrevNormal{}, fFirstUnitNormal{}, fPrevUnitNormal{};
    SkPoint fFirstPt{}, fPrevPt{}; // on the source path
    SkPoint fFirstOuterPt{};
    int fFirstOuterPtIndexInContour = 0;
    int fSegmentCount = -1;
    bool fPrevIsLine = false;
    bool fCanIgnoreCenter;

    CapProc fCapper;
    JoinProc fJoiner;

    // fOuter collects the answer (in the destination's storage); fInner one contour's other side.
    ScratchPath fInnerStorage, fCusperStorage;
    SkPath& fInner = *fInnerStorage;
    SkPath& fCusper = *fCusperStorage;
    SkPath fOuter;

    StrokeType fStrokeType = kOuter_StrokeType;
    int fRecursionDepth = 0;
    bool fFoundTangents = false; // cubics: the end tangents have been seen to meet
    bool fJoinCompleted = false; // the previous join was not degenerate
};

Stroker::Stroker(const SkPath& src, SkPath* dst, SkScalar radius, SkScalar miterLimit, SkPaint::Cap cap,
                 SkPaint::Join join, SkScalar resScale, bool canIgnoreCenter)
    : fRadius(radius), fResScale(resScale), fCanIgnoreCenter(canIgnoreCenter) {
    fOuter.swap(*dst);
    if (join == SkPaint::kMiter_Join) {
        if (miterLimit <= 1) {
            join = SkPaint::kBevel_Join;
        } else {
            fInvMiterLimit = SkScalarInvert(miterLimit);
        }
    }
    fCapper = capFactory(cap);
    fJoiner = joinFactory(join);
    fOuter.incReserve(src.countPoints() * 3);
    fInner.incReserve(src.countPoints());
    // The 4 matches the error term of the fill scan converter.
    fInvResScale = SkScalarInvert(resScale * 4);
    fInvResScaleSquared = fInvResScale * fInvResScale;
}

bool Stroker::preJoinTo(const SkPoint& currPt, SkVector* normal, SkVector* unitNormal, bool currIsLine) {
    const SkScalar prevX = fPrevPt.fX;
    const SkScalar prevY = fPrevPt.fY;
    if (!setNormalUnitNormal(fPrevPt, currPt, fResScale, fRadius, normal, unitNormal)) {
        if (capFactory(SkPaint::kButt_Cap) == fCapper) {
            return false;
        }
        // Square and round caps draw a zero-length segment too; it points upright.
        normal->set(fRadius, 0);
        unitNormal->set(1, 0);
    }
    if (fSegmentCount == 0) {
        fFirstNormal = *normal;
        fFirstUnitNormal = *unitNormal;
        fFirstOuterPt.set(prevX + normal->fX, prevY + normal->fY);
        fOuter.moveTo(fFirstOuterPt.fX, fFirstOuterPt.fY);
        fInner.moveTo(prevX - normal->fX, prevY - normal->fY);
    } else {
        fJoiner(&fOuter, &fInner, fPrevUnitNormal, fPrevPt, *unitNormal, fRadius, fInvMiterLimit, fPrevIsLine,
                currIsLine);
    }
    fPrevIsLine = currIsLine;
    return true;
}

void Stroker::postJoinTo(const SkPoint& currPt, const SkVector& normal, const SkVector& unitNormal) {
    fJoinCompleted = true;
    fPrevPt = currPt;
    fPrevUnitNormal = unitNormal;
    fPrevNormal = normal;
    fSegmentCount += 1;
}

void Stroker::finishContour(bool close, bool currIsLine) {
    if (fSegmentCount > 0) {
        SkPoint pt;
        if (close) {
            fJoiner(&fOuter, &fInner, fPrevUnitNormal, fPrevPt, fFirstUnitNormal, fRadius, fInvMiterLimit,
                    fPrevIsLine, currIsLine);
            fOuter.close();
            if (fCanIgnoreCenter) {
                // Stroke-and-fill of a convex polygon: keep only the larger side.
                if (fInner.getBounds().contains(fOuter.getBounds())) {
                    fInner.swap(fOuter);
                }
            } else {
                // The inner side becomes a contour of its own, running the other way.
                fInner.getLastPt(&pt);
                fOuter.moveTo(pt.fX, pt.fY);
                reversePathTo(&fOuter, fInner);
                fOuter.close();
            }
        } else {
            fInner.getLastPt(&pt);
            fCapper(&fOuter, fPrevPt, fPrevNormal, pt, currIsLine ? &fInner : nullptr);
            reversePathTo(&fOuter, fInner);
            fCapper(&fOuter, fFirstPt, -fFirstNormal, fFirstOuterPt, fPrevIsLine ? &fInner : nullptr);
            fOuter.close();
        }
        if (!fCusper.isEmpty()) {
            fOuter.addPath(fCusper);
            fCusper.rewind();
        }
    }
    fInner.rewind();
    fSegmentCount = -1;
    fFirstOuterPtIndexInContour = fOuter.countPoints();
}

void Stroker::moveTo(const SkPoint& pt) {
    if (fSegmentCount > 0) {
        this->finishContour(false, false);
    }
    fSegmentCount = 0;
    fFirstPt = fPrevPt = pt;
    fJoinCompleted = false;
}

void Stroker::lineToOffsets(const SkPoint& currPt, const SkVector& normal) {
    fOuter.lineTo(currPt.fX + normal.fX, currPt.fY + normal.fY);
    fInner.lineTo(currPt.fX - normal.fX, currPt.fY - normal.fY);
}

void Stroker::lineTo(const SkPoint& currPt, const SkPath::Iter* iter) {
    const SkVector delta = fPrevPt - currPt;
    const SkScalar tolerance = SK_ScalarNearlyZero * fInvResScale;
    const bool teenyLine = SkScalarNearlyZero(delta.fX, tolerance) && SkScalarNearlyZero(delta.fY, tolerance);
    if (capFactory(SkPaint::kButt_Cap) == fCapper && teenyLine) {
        return;
    }
    if (teenyLine && (fJoinCompleted || (iter && hasValidTangent(iter)))) {
        return;
    }
    SkVector normal, unitNormal;
    if (!this->preJoinTo(currPt, &normal, &unitNormal, true)) {
        return;
    }
    this->lineToOffsets(currPt, normal);
    this->postJoinTo(currPt, normal, unitNormal);
}

// A curve that folds back on a line becomes lines through its turning points, joined round.
void Stroker::lineThrough(const SkPoint reductions[], int count, const SkPoint& end) {
    this->lineTo(reductions[0]);
    const JoinProc saveJoiner = fJoiner;
    fJoiner = joinFactory(SkPaint::kRound_Join);
    for (int i = 1; i < count; ++i) {
        this->lineTo(reductions[i]);
    }
    this->lineTo(end);
    fJoiner = saveJoiner;
}

void Stroker::setQuadEndNormal(const SkPoint quad[3], const SkVector& normalAB, const SkVector& unitNormalAB,
                               SkVector* normalBC, SkVector* unitNormalBC) {
    if (!setNormalUnitNormal(quad[1], quad[2], fResScale, fRadius, normalBC, unitNormalBC)) {
        *normalBC = normalAB;
        *unitNormalBC = unitNormalAB;
    }
}

void Stroker::setCubicEndNormal(const SkPoint cubic[4], const SkVector& normalAB,
                                const SkVector& unitNormalAB, SkVector* normalCD, SkVector* unitNormalCD) {
    SkVector ab = cubic[1] - cubic[0];
    SkVector cd = cubic[3] - cubic[2];
    bool degenerateAB = degenerateVector(ab);
    bool degenerateCD = degenerateVector(cd);
    if (!(degenerateAB && degenerateCD)) {
        if (degenerateAB) {
            ab = cubic[2] - cubic[0];
            degenerateAB = degenerateVector(ab);
        }
        if (degenerateCD) {
            cd = cubic[3] - cubic[1];
            degenerateCD = degenerateVector(cd);
        }
    }
    if (degenerateAB || degenerateCD || !setNormalUnitNormal(cd, fRadius, normalCD, unitNormalCD)) {
        *normalCD = normalAB;
        *unitNormalCD = unitNormalAB;
    }
}

void Stroker::init(StrokeType strokeType, QuadConstruct* quadPts, SkScalar tStart, SkScalar tEnd) {
    fStrokeType = strokeType;
    fFoundTangents = false;
    quadPts->init(tStart, tEnd);
}

Stroker::ReductionType Stroker::checkCubicLinear(const SkPoint cubic[4], SkPoint reduction[3],
                                                 const SkPoint** tangentPtPtr) {
    const bool degenerateAB = degenerateVector(cubic[1] - cubic[0]);
    const bool degenerateBC = degenerateVector(cubic[2] - cubic[1]);
    const bool degenerateCD = degenerateVector(cubic[3] - cubic[2]);
    if (degenerateAB & degenerateBC & degenerateCD) {
        return kPoint_ReductionType;
    }
    if (degenerateAB + degenerateBC + degenerateCD == 2) {
        return kLine_ReductionType;
    }
    if (!cubicInLine(cubic)) {
        *tangentPtPtr = degenerateAB ? &cubic[2] : &cubic[1];
        return kQuad_ReductionType;
    }
    SkScalar tValues[3];
    const int count = SkFindCubicMaxCurvature(cubic, tValues);
    int rCount = 0;
    // Turning points strictly inside the curve, away from its ends.
    for (int index = 0; index < count; ++index) {
        const SkScalar t = tValues[index];
        if (0 >= t || t >= 1) {
            continue;
        }
        SkEvalCubicAt(cubic, t, &reduction[rCount], nullptr, nullptr);
        if (reduction[rCount] != cubic[0] && reduction[rCount] != cubic[3]) {
            ++rCount;
        }
    }
    if (rCount == 0) {
        return kLine_ReductionType;
    }
    return static_cast<ReductionType>(kQuad_ReductionType + rCount);
}

// Strokes a curve that reduced to a point, a line, or lines through its reduction points; false
// when it is a true curve, left to be stroked with quads.
bool Stroker::strokedAsLines(ReductionType reductionType, const SkPoint reduction[], const SkPoint& end) {
    if (kPoint_ReductionType == reductionType || kLine_ReductionType == reductionType) {
        // A point still gets caps, as a zero-length line.
        this->lineTo(end);
        return true;
    }
    if (kDegenerate_ReductionType <= reductionType && kDegenerate3_ReductionType >= reductionType) {
        this->lineThrough(reduction, reductionType - kQuad_ReductionType, end);
        return true;
    }
    return false;
}

Stroker::ReductionType Stroker::checkConicLinear(const SkConic& conic, SkPoint* reduction) {
    const bool degenerateAB = degenerateVector(conic.fPts[1] - conic.fPts[0]);
    const bool degenerateBC = degenerateVector(conic.fPts[2] - conic.fPts[1]);
    if (degenerateAB & degenerateBC) {
        return kPoint_ReductionType;
    }
    if (degenerateAB | degenerateBC) {
        return kLine_ReductionType;
    }
    if (!quadInLine(conic.fPts)) {
        return kQuad_ReductionType;
    }
    // The quad's turning point is close enough for a conic lying on a line.
    const SkScalar t = SkFindQuadMaxCurvature(conic.fPts);
    if (0 == t || SkScalarIsNaN(t)) {
        return kLine_ReductionType;
    }
    *reduction = conic.evalAt(t);
    return kDegenerate_ReductionType;
}

Stroker::ReductionType Stroker::checkQuadLinear(const SkPoint quad[3], SkPoint* reduction) {
    const bool degenerateAB = degenerateVector(quad[1] - quad[0]);
    const bool degenerateBC = degenerateVector(quad[2] - quad[1]);
    if (degenerateAB & degenerateBC) {
        return kPoint_ReductionType;
    }
    if (degenerateAB | degenerateBC) {
        return kLine_ReductionType;
    }
    if (!quadInLine(quad)) {
        return kQuad_ReductionType;
    }
    const SkScalar t = SkFindQuadMaxCurvature(quad);
    if (0 == t || 1 == t) {
        return kLine_ReductionType;
    }
    *reduction = SkEvalQuadAt(quad, t);
    return kDegenerate_ReductionType;
}

template <typename StrokeCurve>
void Stroker::strokeQuadLike(const SkPoint pts[3], ReductionType reductionType, const SkPoint& reduction,
                             StrokeCurve&& strokeCurve) {
    if (this->strokedAsLines(reductionType, &reduction, pts[2])) {
        return;
    }
    SkVector normalAB, unitAB, normalBC, unitBC;
    if (!this->preJoinTo(pts[1], &normalAB, &unitAB, false)) {
        this->lineTo(pts[2]);
        return;
    }
    QuadConstruct quadPts;
    this->init(kOuter_StrokeType, &quadPts, 0, 1);
    (void)strokeCurve(&quadPts);
    this->init(kInner_StrokeType, &quadPts, 0, 1);
    (void)strokeCurve(&quadPts);
    this->setQuadEndNormal(pts, normalAB, unitAB, &normalBC, &unitBC);
    this->postJoinTo(pts[2], normalBC, unitBC);
}

void Stroker::conicTo(const SkPoint& pt1, const SkPoint& pt2, SkScalar weight) {
    const SkConic conic(fPrevPt, pt1, pt2, weight);
    SkPoint reduction;
    const ReductionType reductionType = checkConicLinear(conic, &reduction);
    this->strokeQuadLike(conic.fPts, reductionType, reduction,
                         [&](QuadConstruct* quadPts) { return this->conicStroke(conic, quadPts); });
}

void Stroker::quadTo(const SkPoint& pt1, const SkPoint& pt2) {
    const SkPoint quad[3] = {fPrevPt, pt1, pt2};
    SkPoint reduction;
    const ReductionType reductionType = checkQuadLinear(quad, &reduction);
    this->strokeQuadLike(quad, reductionType, reduction,
                         [&](QuadConstruct* quadPts) { return this->quadStroke(quad, quadPts); });
}

void Stroker::setRayPts(const SkPoint& tPt, SkVector* dxy, SkPoint* onPt, SkPoint* tangent) const {
    if (!dxy->setLength(fRadius)) {
        dxy->set(fRadius, 0);
    }
    const SkScalar axisFlip = SkIntToScalar(fStrokeType); // outer and inner go opposite ways
    onPt->fX = tPt.fX + axisFlip * dxy->fY;
    onPt->fY = tPt.fY - axisFlip * dxy->fX;
    if (tangent) {
        tangent->fX = onPt->fX + dxy->fX;
        tangent->fY = onPt->fY + dxy->fY;
    }
}

void Stroker::conicPerpRay(const SkConic& conic, SkScalar t, SkPoint* tPt, SkPoint* onPt,
                           SkPoint* tangent) const {
    SkVector dxy;
    conic.evalAt(t, tPt, &dxy);
    if (dxy.fX == 0 && dxy.fY == 0) {
        dxy = conic.fPts[2] - conic.fPts[0];
    }
    this->setRayPts(*tPt, &dxy, onPt, tangent);
}

// Fills in whichever offset end points of the quad under construction are still unset,
// from the perpendicular ray of the curve being stroked.
template <typename PerpRay> void setQuadEnds(QuadConstruct* quadPts, PerpRay&& perpRay) {
    if (!quadPts->fStartSet) {
        SkPoint onCurve;
        perpRay(quadPts->fStartT, &onCurve, &quadPts->fQuad[0], &quadPts->fTangentStart);
        quadPts->fStartSet = true;
    }
    if (!quadPts->fEndSet) {
        SkPoint onCurve;
        perpRay(quadPts->fEndT, &onCurve, &quadPts->fQuad[2], &quadPts->fTangentEnd);
        quadPts->fEndSet = true;
    }
}

void Stroker::conicQuadEnds(const SkConic& conic, QuadConstruct* quadPts) const {
    setQuadEnds(quadPts, [&](SkScalar t, SkPoint* tPt, SkPoint* onPt, SkPoint* tangent) {
        this->conicPerpRay(conic, t, tPt, onPt, tangent);
    });
}

void Stroker::cubicPerpRay(const SkPoint cubic[4], SkScalar t, SkPoint* tPt, SkPoint* onPt,
                           SkPoint* tangent) const {
    SkVector dxy;
    SkPoint chopped[7];
    SkEvalCubicAt(cubic, t, tPt, &dxy, nullptr);
    if (dxy.fX == 0 && dxy.fY == 0) {
        const SkPoint* cPts = cubic;
        if (SkScalarNearlyZero(t)) {
            dxy = cubic[2] - cubic[0];
        } else if (SkScalarNearlyZero(1 - t)) {
            dxy = cubic[3] - cubic[1];
        } else {
            // A cusp: the tangent comes from the halves meeting there.
            SkChopCubicAt(cubic, chopped, t);
            dxy = chopped[3] - chopped[2];
            if (dxy.fX == 0 && dxy.fY == 0) {
                dxy = chopped[3] - chopped[1];
                cPts = chopped;
            }
        }
        if (dxy.fX == 0 && dxy.fY == 0) {
            dxy = cPts[3] - cPts[0];
        }
    }
    this->setRayPts(*tPt, &dxy, onPt, tangent);
}

void Stroker::cubicQuadEnds(const SkPoint cubic[4], QuadConstruct* quadPts) const {
    setQuadEnds(quadPts, [&](SkScalar t, SkPoint* tPt, SkPoint* onPt, SkPoint* tangent) {
        this->cubicPerpRay(cubic, t, tPt, onPt, tangent);
    });
}

void Stroker::quadPerpRay(const SkPoint quad[3], SkScalar t, SkPoint* tPt, SkPoint* onPt,
                          SkPoint* tangent) const {
    SkVector dxy;
    SkEvalQuadAt(quad, t, tPt, &dxy);
    if (dxy.fX == 0 && dxy.fY == 0) {
        dxy = quad[2] - quad[0];
    }
    this->setRayPts(*tPt, &dxy, onPt, tangent);
}

// Meets the two end tangents of the offset piece to find the control point of a quad.
Stroker::ResultType Stroker::intersectRay(QuadConstruct* quadPts, IntersectRayType intersectRayType) const {
    const SkPoint& start = quadPts->fQuad[0];
    const SkPoint& end = quadPts->fQuad[2];
    const SkVector aLen = quadPts->fTangentStart - start;
    const SkVector bLen = quadPts->fTangentEnd - end;
    const SkScalar denom = aLen.cross(bLen);
    if (denom == 0 || !SkScalarIsFinite(denom)) {
        quadPts->fOppositeTangents = aLen.dot(bLen) < 0;
        return kDegenerate_ResultType;
    }
    quadPts->fOppositeTangents = false;
    const SkVector ab0 = start - end;
    SkScalar numerA = bLen.cross(ab0);
    const SkScalar numerB = aLen.cross(ab0);
    if ((numerA >= 0) == (numerB >= 0)) {
        // The control point would lie outside the ends: a line will do if the ends are
        // close to each other's tangent, otherwise split.
        const SkScalar dist1 = ptToLine(start, end, quadPts->fTangentEnd);
        const SkScalar dist2 = ptToLine(end, start, quadPts->fTangentStart);
        if (std::max(dist1, dist2) <= fInvResScaleSquared) {
            return kDegenerate_ResultType;
        }
        return kSplit_ResultType;
    }
    numerA /= denom;
    // A ratio so large that adding one is lost means the tangents are parallel.
    const bool validDivide = numerA > numerA - 1;
    if (validDivide) {
        if (kCtrlPt_RayType == intersectRayType) {
            SkPoint* ctrlPt = &quadPts->fQuad[1];
            ctrlPt->fX = start.fX * (1 - numerA) + quadPts->fTangentStart.fX * numerA;
            ctrlPt->fY = start.fY * (1 - numerA) + quadPts->fTangentStart.fY * numerA;
        }
        return kQuad_ResultType;
    }
    quadPts->fOppositeTangents = aLen.dot(bLen) < 0;
    return kDegenerate_ResultType;
}

bool Stroker::ptInQuadBounds(const SkPoint quad[3], const SkPoint& pt) const {
    const SkScalar xMin = std::min(std::min(quad[0].fX, quad[1].fX), quad[2].fX);
    if (pt.fX + fInvResScale < xMin) {
        return false;
    }
    const SkScalar xMax = std::max(std::max(quad[0].fX, quad[1].fX), quad[2].fX);
    if (pt.fX - fInvResScale > xMax) {
        return false;
    }
    const SkScalar yMin = std::min(std::min(quad[0].fY, quad[1].fY), quad[2].fY);
    if (pt.fY + fInvResScale < yMin) {
        return false;
    }
    const SkScalar yMax = std::max(std::max(quad[0].fY, quad[1].fY), quad[2].fY);
    return !(pt.fY - fInvResScale > yMax);
}

// Whether the quad passes close enough to the true offset point ray[0].
Stroker::ResultType Stroker::strokeCloseEnough(const SkPoint stroke[3], const SkPoint ray[2],
                                               QuadConstruct* quadPts) const {
    const SkPoint strokeMid = SkEvalQuadAt(stroke, SK_ScalarHalf);
    if (pointsWithinDist(ray[0], strokeMid, fInvResScale)) {
        return sharpAngle(quadPts->fQuad) ? kSplit_ResultType : kQuad_ResultType;
    }
    if (!this->ptInQuadBounds(stroke, ray[0])) {
        return kSplit_ResultType;
    }
    SkScalar roots[2];
    const int rootCount = intersectQuadRay(ray, stroke, roots);
    if (rootCount != 1) {
        return kSplit_ResultType;
    }
    const SkPoint quadPt = SkEvalQuadAt(stroke, roots[0]);
    const SkScalar error = fInvResScale * (1 - SkScalarAbs(roots[0] - 0.5f) * 2);
    if (pointsWithinDist(ray[0], quadPt, error)) {
        return sharpAngle(quadPts->fQuad) ? kSplit_ResultType : kQuad_ResultType;
    }
    return kSplit_ResultType;
}

Stroker::ResultType Stroker::compareQuadCubic(const SkPoint cubic[4], QuadConstruct* quadPts) {
    this->cubicQuadEnds(cubic, quadPts);
    const ResultType resultType = this->intersectRay(quadPts, kCtrlPt_RayType);
    if (resultType != kQuad_ResultType) {
        return resultType;
    }
    SkPoint ray[2]; // the offset point and the curve point at the middle parameter
    this->cubicPerpRay(cubic, quadPts->fMidT, &ray[1], &ray[0], nullptr);
    return this->strokeCloseEnough(quadPts->fQuad, ray, quadPts);
}

Stroker::ResultType Stroker::compareQuadConic(const SkConic& conic, QuadConstruct* quadPts) const {
    this->conicQuadEnds(conic, quadPts);
    const ResultType resultType = this->intersectRay(quadPts, kCtrlPt_RayType);
    if (resultType != kQuad_ResultType) {
        return resultType;
    }
    SkPoint ray[2];
    this->conicPerpRay(conic, quadPts->fMidT, &ray[1], &ray[0], nullptr);
    return this->strokeCloseEnough(quadPts->fQuad, ray, quadPts);
}

Stroker::ResultType Stroker::compareQuadQuad(const SkPoint quad[3], QuadConstruct* quadPts) {
    if (!quadPts->fStartSet) {
        SkPoint quadStartPt;
        this->quadPerpRay(quad, quadPts->fStartT, &quadStartPt, &quadPts->fQuad[0], &quadPts->fTangentStart);
        quadPts->fStartSet = true;
    }
    if (!quadPts->fEndSet) {
        SkPoint quadEndPt;
        this->quadPerpRay(quad, quadPts->fEndT, &quadEndPt, &quadPts->fQuad[2], &quadPts->fTangentEnd);
        quadPts->fEndSet = true;
    }
    const ResultType resultType = this->intersectRay(quadPts, kCtrlPt_RayType);
    if (resultType != kQuad_ResultType) {
        return resultType;
    }
    SkPoint ray[2];
    this->quadPerpRay(quad, quadPts->fMidT, &ray[1], &ray[0], nullptr);
    return this->strokeCloseEnough(quadPts->fQuad, ray, quadPts);
}

void Stroker::addDegenerateLine(const QuadConstruct* quadPts) {
    SkPath* path = fStrokeType == kOuter_StrokeType ? &fOuter : &fInner;
    path->lineTo(quadPts->fQuad[2].fX, quadPts->fQuad[2].fY);
}

void Stroker::addQuad(const QuadConstruct* quadPts) {
    SkPath* path = fStrokeType == kOuter_StrokeType ? &fOuter : &fInner;
    const SkPoint* stroke = quadPts->fQuad;
    path->quadTo(stroke[1].fX, stroke[1].fY, stroke[2].fX, stroke[2].fY);
}

bool Stroker::cubicMidOnLine(const SkPoint cubic[4], const QuadConstruct* quadPts) const {
    SkPoint strokeMid;
    SkPoint cubicMidPt;
    this->cubicPerpRay(cubic, quadPts->fMidT, &cubicMidPt, &strokeMid, nullptr);
    return ptToLine(strokeMid, quadPts->fQuad[0], quadPts->fQuad[2]) < fInvResScaleSquared;
}

bool Stroker::cubicStroke(const SkPoint cubic[4], QuadConstruct* quadPts) {
    if (!fFoundTangents) {
        this->cubicQuadEnds(cubic, quadPts);
        const ResultType resultType = this->intersectRay(quadPts, kResultType_RayType);
        if (kQuad_ResultType != resultType) {
            if ((kDegenerate_ResultType == resultType ||
                 pointsWithinDist(quadPts->fQuad[0], quadPts->fQuad[2], fInvResScale)) &&
                this->cubicMidOnLine(cubic, quadPts)) {
                this->addDegenerateLine(quadPts);
                return true;
            }
        } else {
            fFoundTangents = true;
        }
    }
    if (fFoundTangents) {
        const ResultType resultType = this->compareQuadCubic(cubic, quadPts);
        if (kQuad_ResultType == resultType) {
            this->addQuad(quadPts);
            return true;
        }
        if (kDegenerate_ResultType == resultType && !quadPts->fOppositeTangents) {
            this->addDegenerateLine(quadPts);
            return true;
        }
    }
    if (!SkScalarIsFinite(quadPts->fQuad[2].fX) || !SkScalarIsFinite(quadPts->fQuad[2].fY)) {
        return false; // the offset is not representable
    }
    if (++fRecursionDepth > kRecursiveLimits[fFoundTangents]) {
        return false;
    }
    QuadConstruct half;
    if (!half.initWithStart(quadPts)) {
        this->addDegenerateLine(quadPts);
        --fRecursionDepth;
        return true;
    }
    if (!this->cubicStroke(cubic, &half)) {
        return false;
    }
    if (!half.initWithEnd(quadPts)) {
        this->addDegenerateLine(quadPts);
        --fRecursionDepth;
        return true;
    }
    if (!this->cubicStroke(cubic, &half)) {
        return false;
    }
    --fRecursionDepth;
    return true;
}

// Adds the quad that compared close enough to the curve, or strokes the two halves of its
// parameter range with strokeHalf, giving up past the recursion limit.
template <typename StrokeHalf>
bool Stroker::addOrSplit(ResultType resultType, QuadConstruct* quadPts, int recursiveLimit,
                         StrokeHalf strokeHalf) {
    if (kQuad_ResultType == resultType) {
        this->addQuad(quadPts);
        return true;
    }
    if (kDegenerate_ResultType == resultType) {
        this->addDegenerateLine(quadPts);
        return true;
    }
    if (++fRecursionDepth > kRecursiveLimits[recursiveLimit]) {
        return false;
    }
    QuadConstruct half;
    (void)half.initWithStart(quadPts);
    if (!strokeHalf(&half)) {
        return false;
    }
    (void)half.initWithEnd(quadPts);
    if (!strokeHalf(&half)) {
        return false;
    }
    --fRecursionDepth;
    return true;
}

bool Stroker::conicStroke(const SkConic& conic, QuadConstruct* quadPts) {
    return this->addOrSplit(this->compareQuadConic(conic, quadPts), quadPts, kConic_RecursiveLimit,
                            [&](QuadConstruct* half) { return this->conicStroke(conic, half); });
}

bool Stroker::quadStroke(const SkPoint quad[3], QuadConstruct* quadPts) {
    return this->addOrSplit(this->compareQuadQuad(quad, quadPts), quadPts, kQuad_RecursiveLimit,
                            [&](QuadConstruct* half) { return this->quadStroke(quad, half); });
}

void Stroker::cubicTo(const SkPoint& pt1, const SkPoint& pt2, const SkPoint& pt3) {
    const SkPoint cubic[4] = {fPrevPt, pt1, pt2, pt3};
    SkPoint reduction[3];
    const SkPoint* tangentPt = nullptr;
    if (this->strokedAsLines(checkCubicLinear(cubic, reduction, &tangentPt), reduction, pt3)) {
        return;
    }
    SkVector normalAB, unitAB, normalCD, unitCD;
    if (!this->preJoinTo(*tangentPt, &normalAB, &unitAB, false)) {
        this->lineTo(pt3);
        return;
    }
    SkScalar tValues[2];
    const int count = SkFindCubicInflections(cubic, tValues);
    SkScalar lastT = 0;
    for (int index = 0; index <= count; ++index) {
        const SkScalar nextT = index < count ? tValues[index] : 1;
        QuadConstruct quadPts;
        this->init(kOuter_StrokeType, &quadPts, lastT, nextT);
        (void)this->cubicStroke(cubic, &quadPts);
        this->init(kInner_StrokeType, &quadPts, lastT, nextT);
        (void)this->cubicStroke(cubic, &quadPts);
        lastT = nextT;
    }
    const SkScalar cusp = SkFindCubicCusp(cubic);
    if (cusp > 0) {
        SkPoint cuspLoc;
        SkEvalCubicAt(cubic, cusp, &cuspLoc, nullptr, nullptr);
        fCusper.addCircle(cuspLoc.fX, cuspLoc.fY, fRadius);
    }
    // Join even when one side failed, so the inner side is never reversed half-built.
    this->setCubicEndNormal(cubic, normalAB, unitAB, &normalCD, &unitCD);
    this->postJoinTo(pt3, normalCD, unitCD);
}

// Signed area of the control polygons, positive for clockwise with y down.
SkScalar controlPolygonArea(const SkPath& path) {
    double area = 0;
    SkPath::RawIter iter(path);
    SkPoint pts[4];
    SkPoint start{};
    SkPoint last{};
    auto edge = [&](const SkPoint& a, const SkPoint& b) {
        area += double(a.fX) * b.fY - double(b.fX) * a.fY;
    };
    for (SkPath::Verb verb; (verb = iter.next(pts)) != SkPath::kDone_Verb;) {
        switch (verb) {
        case SkPath::kMove_Verb:
            edge(last, start);
            start = last = pts[0];
            break;
        case SkPath::kLine_Verb:
            edge(pts[0], pts[1]);
            last = pts[1];
            break;
        case SkPath::kQuad_Verb:
        case SkPath::kConic_Verb:
            edge(pts[0], pts[1]);
            edge(pts[1], pts[2]);
            last = pts[2];
            break;
        case SkPath::kCubic_Verb:
            edge(pts[0], pts[1]);
            edge(pts[1], pts[2]);
            edge(pts[2], pts[3]);
            last = pts[3];
            break;
        default:
            break;
        }
    }
    edge(last, start);
    return static_cast<SkScalar>(area);
}

SkPathDirection reverseDirection(SkPathDirection dir) {
    return dir == SkPathDirection::kCW ? SkPathDirection::kCCW : SkPathDirection::kCW;
}

// The eight corners of a bevel-joined rectangle outline: r is the rectangle, outer it
// outset by the radius.
void addBevel(SkPath* path, const SkRect& r, const SkRect& outer, SkPathDirection dir) {
    SkPoint pts[8] = {{r.fLeft, outer.fTop},     {r.fRight, outer.fTop},    {outer.fRight, r.fTop},
                      {outer.fRight, r.fBottom}, {r.fRight, outer.fBottom}, {r.fLeft, outer.fBottom},
                      {outer.fLeft, r.fBottom},  {outer.fLeft, r.fTop}};
    if (dir == SkPathDirection::kCCW) {
        std::reverse(pts, pts + 8);
    }
    path->addPoly(pts, 8, true);
}

// A closed rectangle strokes to an outer and an inner rectangle (or the outer alone
// when the stroke covers the inside).
void strokeRect(const SkRect& origRect, const StrokeParams& params, SkPathDirection dir, SkPath* dst) {
    const SkScalar radius = SkScalarHalf(params.width);
    SkScalar rw = origRect.width();
    SkScalar rh = origRect.height();
    if ((rw < 0) ^ (rh < 0)) {
        dir = reverseDirection(dir);
    }
    SkRect rect = origRect;
    rect.sort();
    rw = rect.width();
    rh = rect.height();
    SkRect r = rect;
    r.outset(radius, radius);
    SkPaint::Join join = params.join;
    if (SkPaint::kMiter_Join == join && params.miterLimit < SK_ScalarSqrt2) {
        join = SkPaint::kBevel_Join;
    }
    switch (join) {
    case SkPaint::kMiter_Join:
        dst->addRect(r, dir);
        break;
    case SkPaint::kBevel_Join:
        addBevel(dst, rect, r, dir);
        break;
    case SkPaint::kRound_Join:
        dst->addRoundRect(r, radius, radius, dir);
        break;
    }
    if (params.width < std::min(rw, rh) && !params.doFill) {
        r = rect;
        r.inset(radius, radius);
        dst->addRect(r, reverseDirection(dir));
    }
}

} // namespace

void strokePath(const SkPath& src, const StrokeParams& params, SkPath* dst) {
    const SkScalar radius = SkScalarHalf(params.width);
    const SkPath source = src; // src may be dst
    dst->rewind();
    if (!(radius > 0)) {
        return;
    }
    SkRect rect;
    bool isClosed = false;
    SkPathDirection dir;
    if (source.isRect(&rect, &isClosed, &dir) && isClosed) {
        strokeRect(rect, params, dir, dst);
        if (source.isInverseFillType()) {
            dst->toggleInverseFillType();
        }
        return;
    }
    // Stroke-and-fill of a closed convex polygon needs only the outer side.
    const bool ignoreCenter = params.doFill && source.getSegmentMasks() == SkPath::kLine_SegmentMask &&
                              source.isLastContourClosed() && source.isConvex();

    Stroker stroker(source, dst, radius, params.miterLimit, params.cap, params.join, params.resScale,
                    ignoreCenter);
    SkPath::Iter iter(source, false);
    SkPath::Verb lastSegment = SkPath::kMove_Verb;
    SkPoint pts[4];
    for (SkPath::Verb verb; (verb = iter.next(pts)) != SkPath::kDone_Verb;) {
        switch (verb) {
        case SkPath::kMove_Verb:
            stroker.moveTo(pts[0]);
            break;
        case SkPath::kLine_Verb:
            stroker.lineTo(pts[1], &iter);
            lastSegment = SkPath::kLine_Verb;
            break;
        case SkPath::kQuad_Verb:
            stroker.quadTo(pts[1], pts[2]);
            lastSegment = SkPath::kQuad_Verb;
            break;
        case SkPath::kConic_Verb:
            stroker.conicTo(pts[1], pts[2], iter.conicWeight());
            lastSegment = SkPath::kConic_Verb;
            break;
        case SkPath::kCubic_Verb:
            stroker.cubicTo(pts[1], pts[2], pts[3]);
            lastSegment = SkPath::kCubic_Verb;
            break;
        case SkPath::kClose_Verb:
            if (SkPaint::kButt_Cap != params.cap) {
                // A closed contour without length is capped like a zero-length line.
                if (stroker.hasOnlyMoveTo()) {
                    stroker.lineTo(stroker.moveToPt());
                    lastSegment = SkPath::kLine_Verb;
                    break;
                }
                if (stroker.isCurrentContourEmpty()) {
                    lastSegment = SkPath::kLine_Verb;
                    break;
                }
            }
            stroker.close(lastSegment == SkPath::kLine_Verb);
            break;
        case SkPath::kDone_Verb:
            break;
        }
    }
    stroker.done(dst, lastSegment == SkPath::kLine_Verb);

    if (params.doFill && !ignoreCenter) {
        if (controlPolygonArea(source) < 0) {
            dst->reverseAddPath(source);
        } else {
            dst->addPath(source);
        }
    }
    if (source.isInverseFillType()) {
        dst->toggleInverseFillType();
    }
}

} // namespace skc
