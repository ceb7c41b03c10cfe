#pragma once

#include "include/core/SkMatrix.h"
#include "include/core/SkPoint.h"
#include "include/core/SkScalar.h"

#include <vector>

// Evaluation, extrema and subdivision of quadratics, cubics and conics, with skia's float
// arithmetic so that paths built or split here match skia's point for point.

// Roots of A t^2 + B t + C strictly inside (0, 1), ascending, duplicates removed.
int SkFindUnitQuadRoots(SkScalar A, SkScalar B, SkScalar C, SkScalar roots[2]);

SkPoint SkEvalQuadAt(const SkPoint src[3], SkScalar t);
void SkEvalQuadAt(const SkPoint src[3], SkScalar t, SkPoint* pt, SkVector* tangent = nullptr);
SkVector SkEvalQuadTangentAt(const SkPoint src[3], SkScalar t);
void SkChopQuadAt(const SkPoint src[3], SkPoint dst[5], SkScalar t);
void SkChopQuadAtHalf(const SkPoint src[3], SkPoint dst[5]);
// The t of the extremum of the 1-D quadratic (a, b, c), when it lies inside (0, 1).
int SkFindQuadExtrema(SkScalar a, SkScalar b, SkScalar c, SkScalar tValue[1]);
// Chops at the Y (or X) extremum so that each piece is monotonic; returns the number of chops.
int SkChopQuadAtYExtrema(const SkPoint src[3], SkPoint dst[5]);
int SkChopQuadAtXExtrema(const SkPoint src[3], SkPoint dst[5]);
SkScalar SkFindQuadMaxCurvature(const SkPoint src[3]);
int SkChopQuadAtMaxCurvature(const SkPoint src[3], SkPoint dst[5]);
// Degree-elevates the quadratic to the equivalent cubic.
void SkConvertQuadToCubic(const SkPoint src[3], SkPoint dst[4]);

void SkEvalCubicAt(const SkPoint src[4], SkScalar t, SkPoint* loc, SkVector* tangent, SkVector* curvature);
void SkChopCubicAt(const SkPoint src[4], SkPoint dst[7], SkScalar t);
// Chops at each of the ascending tValues: dst receives 3 * tCount + 4 points.
void SkChopCubicAt(const SkPoint src[4], SkPoint dst[], const SkScalar tValues[], int tCount);
void SkChopCubicAtHalf(const SkPoint src[4], SkPoint dst[7]);
int SkFindCubicExtrema(SkScalar a, SkScalar b, SkScalar c, SkScalar d, SkScalar tValues[2]);
int SkChopCubicAtYExtrema(const SkPoint src[4], SkPoint dst[10]);
int SkChopCubicAtXExtrema(const SkPoint src[4], SkPoint dst[10]);
int SkFindCubicInflections(const SkPoint src[4], SkScalar tValues[2]);
int SkChopCubicAtInflections(const SkPoint src[4], SkPoint dst[10]);
int SkFindCubicMaxCurvature(const SkPoint src[4], SkScalar tValues[3]);
int SkChopCubicAtMaxCurvature(const SkPoint src[4], SkPoint dst[13], SkScalar tValues[3] = nullptr);
// The t of a cusp inside (0, 1), or -1 when the cubic has none.
SkScalar SkFindCubicCusp(const SkPoint src[4]);

enum SkRotationDirection {
    kCW_SkRotationDirection,
    kCCW_SkRotationDirection,
};

// A rational quadratic: points weighted 1, fW, 1.
struct SkConic {
    SkConic() = default;
    SkConic(const SkPoint& p0, const SkPoint& p1, const SkPoint& p2, SkScalar w) {
        fPts[0] = p0;
        fPts[1] = p1;
        fPts[2] = p2;
        fW = w;
    }
    SkConic(const SkPoint pts[3], SkScalar w) { this->set(pts, w); }

    SkPoint fPts[3] = {};
    SkScalar fW = 1;

    void set(const SkPoint pts[3], SkScalar w) {
        fPts[0] = pts[0];
        fPts[1] = pts[1];
        fPts[2] = pts[2];
        fW = w;
    }
    void set(const SkPoint& p0, const SkPoint& p1, const SkPoint& p2, SkScalar w) {
        fPts[0] = p0;
        fPts[1] = p1;
        fPts[2] = p2;
        fW = w;
    }

    bool isFinite() const;
    void evalAt(SkScalar t, SkPoint* pos, SkVector* tangent = nullptr) const;
    SkPoint evalAt(SkScalar t) const;
    SkVector evalTangentAt(SkScalar t) const;
    // Chops at t; false when the pieces are not finite.
    bool chopAt(SkScalar t, SkConic dst[2]) const;
    void chopAt(SkScalar t1, SkScalar t2, SkConic* dst) const;
    void chop(SkConic dst[2]) const;
    void computeAsQuadError(SkVector* err) const;
    bool asQuadTol(SkScalar tol) const;
    // Smallest power of two count of quads within tol of the conic (capped at 2^kMaxConicToQuadPOW2).
    int computeQuadPOW2(SkScalar tol) const;
    // Fills 1 + 2 * 2^pow2 points of consecutive quads; returns the count of quads.
    int chopIntoQuadsPOW2(SkPoint pts[], int pow2) const;
    bool findXExtrema(SkScalar* t) const;
    bool findYExtrema(SkScalar* t) const;
    bool chopAtXExtrema(SkConic dst[2]) const;
    bool chopAtYExtrema(SkConic dst[2]) const;
    void computeTightBounds(SkRect* bounds) const;
    void computeFastBounds(SkRect* bounds) const;

    static constexpr int kMaxConicToQuadPOW2 = 5;
    static constexpr int kMaxConicsForArc = 5;

    // The weight of the conic after mapping its points through matrix (changes only under perspective).
    static SkScalar TransformW(const SkPoint pts[3], SkScalar w, const SkMatrix& matrix);
    // Unit-circle arc from uStart to uStop as up to kMaxConicsForArc conics, mapped by userMatrix.
    static int BuildUnitArc(const SkVector& uStart, const SkVector& uStop, SkRotationDirection dir,
                            const SkMatrix* userMatrix, SkConic conics[kMaxConicsForArc]);
};

// Turns a conic into quads within a tolerance; the points stay valid until the next call.
class SkAutoConicToQuads {
public:
    SkAutoConicToQuads() = default;

    const SkPoint* computeQuads(const SkConic& conic, SkScalar tol);
    const SkPoint* computeQuads(const SkPoint pts[3], SkScalar weight, SkScalar tol) {
        return this->computeQuads(SkConic(pts, weight), tol);
    }
    int countQuads() const { return fQuadCount; }

private:
    std::vector<SkPoint> fStorage;
    int fQuadCount = 0;
};
