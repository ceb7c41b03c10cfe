#include "include/core/SkPath.h"

#include "src/geometry/SkGeometry.h"

#include <algorithm>
#include <utility>
#include <vector>

// Point containment by winding number, with skia's rules for points on the outline: a point on
// an odd number of edges is inside; on an even number under the winding rule it is inside unless
// the edges it touches cancel out (coincident, opposite tangents).

namespace {

bool between(SkScalar a, SkScalar b, SkScalar c) {
    return (a - b) * (c - b) <= 0;
}

SkScalar polyEval(SkScalar A, SkScalar B, SkScalar C, SkScalar t) {
    return (A * t + B) * t + C;
}

SkScalar polyEval(SkScalar A, SkScalar B, SkScalar C, SkScalar D, SkScalar t) {
    return ((A * t + B) * t + C) * t + D;
}

SkScalar evalCubicPts(SkScalar c0, SkScalar c1, SkScalar c2, SkScalar c3, SkScalar t) {
    SkScalar A = c3 + 3 * (c1 - c2) - c0;
    SkScalar B = 3 * (c2 - c1 - c1 + c0);
    SkScalar C = 3 * (c1 - c0);
    SkScalar D = c0;
    return polyEval(A, B, C, D, t);
}

SkScalar conicEvalNumerator(const SkScalar src[], SkScalar w, SkScalar t) {
    SkScalar src2w = src[2] * w;
    SkScalar C = src[0];
    SkScalar A = src[4] - 2 * src2w + C;
    SkScalar B = 2 * (src2w - C);
    return polyEval(A, B, C, t);
}

SkScalar conicEvalDenominator(SkScalar w, SkScalar t) {
    SkScalar B = 2 * (w - 1);
    SkScalar C = 1;
    SkScalar A = -B;
    return polyEval(A, B, C, t);
}

bool checkOnCurve(SkScalar x, SkScalar y, const SkPoint& start, const SkPoint& end) {
    if (start.fY == end.fY) {
        return between(start.fX, x, end.fX) && x != end.fX;
    }
    return x == start.fX && y == start.fY;
}

// The winding direction of a y-monotonic segment from start to end (1 downwards, -1 upwards), or
// 0 when the ray at y misses it, passes through its end (the next segment's start) or meets it
// where it starts or along its length when flat; those meetings count in onCurveCount.
int spanDirection(const SkPoint& start, const SkPoint& end, SkScalar x, SkScalar y, int* onCurveCount) {
    SkScalar y0 = start.fY;
    SkScalar y1 = end.fY;
    int dir = 1;
    if (y0 > y1) {
        std::swap(y0, y1);
        dir = -1;
    }
    if (y < y0 || y > y1) {
        return 0;
    }
    if (checkOnCurve(x, y, start, end)) {
        *onCurveCount += 1;
        return 0;
    }
    if (y == y1) {
        return 0;
    }
    return dir;
}

// The winding of a segment of direction dir that crosses y at xt: on the curve counts in
// onCurveCount unless it is the end, which is the next segment's start.
int crossingWinding(SkScalar xt, const SkPoint& end, SkScalar x, SkScalar y, int dir, int* onCurveCount) {
    if (SkScalarNearlyEqual(xt, x) && (x != end.fX || y != end.fY)) {
        *onCurveCount += 1;
        return 0;
    }
    return xt < x ? dir : 0;
}

// The t where the y-monotonic cubic crosses y, by bisection.
bool chopMonoCubicAtY(const SkPoint pts[4], SkScalar y, SkScalar* t) {
    SkScalar ycrv[4] = {pts[0].fY - y, pts[1].fY - y, pts[2].fY - y, pts[3].fY - y};
    SkScalar tNeg, tPos;
    if (ycrv[0] < 0) {
        if (ycrv[3] < 0) {
            return false;
        }
        tNeg = 0;
        tPos = SK_Scalar1;
    } else if (ycrv[0] > 0) {
        if (ycrv[3] > 0) {
            return false;
        }
        tNeg = SK_Scalar1;
        tPos = 0;
    } else {
        *t = 0;
        return true;
    }
    const SkScalar tol = SK_Scalar1 / 65536;
    do {
        SkScalar tMid = (tPos + tNeg) / 2;
        SkScalar y01 = SkScalarInterp(ycrv[0], ycrv[1], tMid);
        SkScalar y12 = SkScalarInterp(ycrv[1], ycrv[2], tMid);
        SkScalar y23 = SkScalarInterp(ycrv[2], ycrv[3], tMid);
        SkScalar y012 = SkScalarInterp(y01, y12, tMid);
        SkScalar y123 = SkScalarInterp(y12, y23, tMid);
        SkScalar y0123 = SkScalarInterp(y012, y123, tMid);
        if (y0123 == 0) {
            *t = tMid;
            return true;
        }
        if (y0123 < 0) {
            tNeg = tMid;
        } else {
            tPos = tMid;
        }
    } while (!(SkScalarAbs(tPos - tNeg) <= tol)); // NaN-safe
    *t = (tNeg + tPos) / 2;
    return true;
}

int windingMonoCubic(const SkPoint pts[], SkScalar x, SkScalar y, int* onCurveCount) {
    const int dir = spanDirection(pts[0], pts[3], x, y, onCurveCount);
    if (dir == 0) {
        return 0;
    }
    SkScalar min = pts[0].fX;
    SkScalar max = pts[0].fX;
    for (int i = 1; i < 4; ++i) {
        min = std::min(min, pts[i].fX);
        max = std::max(max, pts[i].fX);
    }
    if (x < min) {
        return 0;
    }
    if (x > max) {
        return dir;
    }
    SkScalar t;
    if (!chopMonoCubicAtY(pts, y, &t)) {
        return 0;
    }
    SkScalar xt = evalCubicPts(pts[0].fX, pts[1].fX, pts[2].fX, pts[3].fX, t);
    return crossingWinding(xt, pts[3], x, y, dir, onCurveCount);
}

int windingCubic(const SkPoint pts[], SkScalar x, SkScalar y, int* onCurveCount) {
    SkPoint dst[10];
    int n = SkChopCubicAtYExtrema(pts, dst);
    int w = 0;
    for (int i = 0; i <= n; ++i) {
        w += windingMonoCubic(&dst[i * 3], x, y, onCurveCount);
    }
    return w;
}

bool isMonoQuad(SkScalar y0, SkScalar y1, SkScalar y2) {
    if (y0 == y1) {
        return true;
    }
    if (y0 < y1) {
        return y1 <= y2;
    }
    return y1 >= y2;
}

int windingMonoQuad(const SkPoint pts[], SkScalar x, SkScalar y, int* onCurveCount) {
    const int dir = spanDirection(pts[0], pts[2], x, y, onCurveCount);
    if (dir == 0) {
        return 0;
    }
    SkScalar roots[2];
    int n = SkFindUnitQuadRoots(pts[0].fY - 2 * pts[1].fY + pts[2].fY, 2 * (pts[1].fY - pts[0].fY),
                                pts[0].fY - y, roots);
    SkScalar xt;
    if (0 == n) {
        // Only when y is the start's y: the start for an upward quad, the end otherwise.
        xt = pts[1 - dir].fX;
    } else {
        SkScalar t = roots[0];
        SkScalar C = pts[0].fX;
        SkScalar A = pts[2].fX - 2 * pts[1].fX + C;
        SkScalar B = 2 * (pts[1].fX - C);
        xt = polyEval(A, B, C, t);
    }
    return crossingWinding(xt, pts[2], x, y, dir, onCurveCount);
}

int windingQuad(const SkPoint pts[], SkScalar x, SkScalar y, int* onCurveCount) {
    SkPoint dst[5];
    int n = 0;
    if (!isMonoQuad(pts[0].fY, pts[1].fY, pts[2].fY)) {
        n = SkChopQuadAtYExtrema(pts, dst);
        pts = dst;
    }
    int w = windingMonoQuad(pts, x, y, onCurveCount);
    if (n > 0) {
        w += windingMonoQuad(&pts[2], x, y, onCurveCount);
    }
    return w;
}

int windingMonoConic(const SkConic& conic, SkScalar x, SkScalar y, int* onCurveCount) {
    const SkPoint* pts = conic.fPts;
    const int dir = spanDirection(pts[0], pts[2], x, y, onCurveCount);
    if (dir == 0) {
        return 0;
    }
    SkScalar roots[2];
    SkScalar A = pts[2].fY;
    SkScalar B = pts[1].fY * conic.fW - y * conic.fW + y;
    SkScalar C = pts[0].fY;
    A += C - 2 * B; // a + c - 2 * (b * w - y * w + y)
    B -= C;         // b * w - y * w + y - a
    C -= y;
    int n = SkFindUnitQuadRoots(A, 2 * B, C, roots);
    SkScalar xt;
    if (0 == n) {
        xt = pts[1 - dir].fX;
    } else {
        SkScalar t = roots[0];
        xt = conicEvalNumerator(&pts[0].fX, conic.fW, t) / conicEvalDenominator(conic.fW, t);
    }
    return crossingWinding(xt, pts[2], x, y, dir, onCurveCount);
}

int windingConic(const SkPoint pts[], SkScalar x, SkScalar y, SkScalar weight, int* onCurveCount) {
    SkConic conic(pts, weight);
    SkConic chopped[2];
    // Huge coordinates may fail to chop; the conic is then taken whole.
    bool isMono = isMonoQuad(pts[0].fY, pts[1].fY, pts[2].fY) || !conic.chopAtYExtrema(chopped);
    int w = windingMonoConic(isMono ? conic : chopped[0], x, y, onCurveCount);
    if (!isMono) {
        w += windingMonoConic(chopped[1], x, y, onCurveCount);
    }
    return w;
}

int windingLine(const SkPoint pts[], SkScalar x, SkScalar y, int* onCurveCount) {
    const int dir = spanDirection(pts[0], pts[1], x, y, onCurveCount);
    if (dir == 0) {
        return 0;
    }
    const SkScalar x0 = pts[0].fX;
    const SkScalar x1 = pts[1].fX;
    const SkScalar cross = (x1 - x0) * (y - pts[0].fY) - (pts[1].fY - pts[0].fY) * (x - x0);
    if (!cross) {
        // On the line, and not at its end (handled above).
        if (x != x1 || y != pts[1].fY) {
            *onCurveCount += 1;
        }
        return 0;
    }
    return SkScalarSignAsInt(cross) == dir ? 0 : dir;
}

void tangentCubic(const SkPoint pts[], SkScalar x, SkScalar y, std::vector<SkVector>* tangents) {
    if (!between(pts[0].fY, y, pts[1].fY) && !between(pts[1].fY, y, pts[2].fY) &&
        !between(pts[2].fY, y, pts[3].fY)) {
        return;
    }
    if (!between(pts[0].fX, x, pts[1].fX) && !between(pts[1].fX, x, pts[2].fX) &&
        !between(pts[2].fX, x, pts[3].fX)) {
        return;
    }
    SkPoint dst[10];
    int n = SkChopCubicAtYExtrema(pts, dst);
    for (int i = 0; i <= n; ++i) {
        SkPoint* c = &dst[i * 3];
        SkScalar t;
        if (!chopMonoCubicAtY(c, y, &t)) {
            continue;
        }
        SkScalar xt = evalCubicPts(c[0].fX, c[1].fX, c[2].fX, c[3].fX, t);
        if (!SkScalarNearlyEqual(x, xt)) {
            continue;
        }
        SkVector tangent;
        SkEvalCubicAt(c, t, nullptr, &tangent, nullptr);
        tangents->push_back(tangent);
    }
}

void tangentConic(const SkPoint pts[], SkScalar x, SkScalar y, SkScalar w, std::vector<SkVector>* tangents) {
    if (!between(pts[0].fY, y, pts[1].fY) && !between(pts[1].fY, y, pts[2].fY)) {
        return;
    }
    if (!between(pts[0].fX, x, pts[1].fX) && !between(pts[1].fX, x, pts[2].fX)) {
        return;
    }
    SkScalar roots[2];
    SkScalar A = pts[2].fY;
    SkScalar B = pts[1].fY * w - y * w + y;
    SkScalar C = pts[0].fY;
    A += C - 2 * B;
    B -= C;
    C -= y;
    int n = SkFindUnitQuadRoots(A, 2 * B, C, roots);
    for (int index = 0; index < n; ++index) {
        SkScalar t = roots[index];
        SkScalar xt = conicEvalNumerator(&pts[0].fX, w, t) / conicEvalDenominator(w, t);
        if (!SkScalarNearlyEqual(x, xt)) {
            continue;
        }
        SkConic conic(pts, w);
        tangents->push_back(conic.evalTangentAt(t));
    }
}

void tangentQuad(const SkPoint pts[], SkScalar x, SkScalar y, std::vector<SkVector>* tangents) {
    if (!between(pts[0].fY, y, pts[1].fY) && !between(pts[1].fY, y, pts[2].fY)) {
        return;
    }
    if (!between(pts[0].fX, x, pts[1].fX) && !between(pts[1].fX, x, pts[2].fX)) {
        return;
    }
    SkScalar roots[2];
    int n = SkFindUnitQuadRoots(pts[0].fY - 2 * pts[1].fY + pts[2].fY, 2 * (pts[1].fY - pts[0].fY),
                                pts[0].fY - y, roots);
    for (int index = 0; index < n; ++index) {
        SkScalar t = roots[index];
        SkScalar C = pts[0].fX;
        SkScalar A = pts[2].fX - 2 * pts[1].fX + C;
        SkScalar B = 2 * (pts[1].fX - C);
        SkScalar xt = polyEval(A, B, C, t);
        if (!SkScalarNearlyEqual(x, xt)) {
            continue;
        }
        tangents->push_back(SkEvalQuadTangentAt(pts, t));
    }
}

void tangentLine(const SkPoint pts[], SkScalar x, SkScalar y, std::vector<SkVector>* tangents) {
    SkScalar y0 = pts[0].fY;
    SkScalar y1 = pts[1].fY;
    if (!between(y0, y, y1)) {
        return;
    }
    SkScalar x0 = pts[0].fX;
    SkScalar x1 = pts[1].fX;
    if (!between(x0, x, x1)) {
        return;
    }
    SkScalar dx = x1 - x0;
    SkScalar dy = y1 - y0;
    if (!SkScalarNearlyEqual((x - x0) * dy, dx * (y - y0))) {
        return;
    }
    tangents->push_back(SkVector::Make(dx, dy));
}

} // namespace

bool SkPath::contains(SkScalar x, SkScalar y) const {
    const bool isInverse = this->isInverseFillType();
    if (this->isEmpty()) {
        return isInverse;
    }
    const SkRect& bounds = this->getBounds();
    if (!(bounds.fLeft <= x && x <= bounds.fRight && bounds.fTop <= y && y <= bounds.fBottom)) {
        return isInverse;
    }

    Iter iter(*this, true);
    int w = 0;
    int onCurveCount = 0;
    SkPoint pts[4];
    for (Verb verb; (verb = iter.next(pts)) != kDone_Verb;) {
        switch (verb) {
        case kLine_Verb:
            w += windingLine(pts, x, y, &onCurveCount);
            break;
        case kQuad_Verb:
            w += windingQuad(pts, x, y, &onCurveCount);
            break;
        case kConic_Verb:
            w += windingConic(pts, x, y, iter.conicWeight(), &onCurveCount);
            break;
        case kCubic_Verb:
            w += windingCubic(pts, x, y, &onCurveCount);
            break;
        default:
            break;
        }
    }
    const bool evenOddFill = SkPathFillType_IsEvenOdd(fFillType);
    if (evenOddFill) {
        w &= 1;
    }
    if (w) {
        return !isInverse;
    }
    if (onCurveCount <= 1) {
        return static_cast<bool>(onCurveCount) ^ isInverse;
    }
    if ((onCurveCount & 1) || evenOddFill) {
        return static_cast<bool>(onCurveCount & 1) ^ isInverse;
    }
    // On an even number of edges under the winding rule: edges that coincide with opposite
    // tangents cancel; the point is inside when any touching edge is left over.
    iter.setPath(*this, true);
    std::vector<SkVector> tangents;
    for (Verb verb; (verb = iter.next(pts)) != kDone_Verb;) {
        const size_t oldCount = tangents.size();
        switch (verb) {
        case kLine_Verb:
            tangentLine(pts, x, y, &tangents);
            break;
        case kQuad_Verb:
            tangentQuad(pts, x, y, &tangents);
            break;
        case kConic_Verb:
            tangentConic(pts, x, y, iter.conicWeight(), &tangents);
            break;
        case kCubic_Verb:
            tangentCubic(pts, x, y, &tangents);
            break;
        default:
            break;
        }
        if (tangents.size() > oldCount) {
            const size_t last = tangents.size() - 1;
            const SkVector tangent = tangents[last];
            if (SkScalarNearlyZero(tangent.fX * tangent.fX + tangent.fY * tangent.fY)) {
                tangents.erase(tangents.begin() + last);
            } else {
                for (size_t index = 0; index < last; ++index) {
                    const SkVector& test = tangents[index];
                    if (SkScalarNearlyZero(test.cross(tangent)) &&
                        SkScalarSignAsInt(tangent.fX * test.fX) <= 0 &&
                        SkScalarSignAsInt(tangent.fY * test.fY) <= 0) {
                        tangents.pop_back();
                        // Remove by moving the last entry into the hole, as order does not matter.
                        tangents[index] = tangents.back();
                        tangents.pop_back();
                        break;
                    }
                }
            }
        }
    }
    return !tangents.empty() ^ isInverse;
}
