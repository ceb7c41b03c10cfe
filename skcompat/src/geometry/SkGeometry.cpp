#include "src/geometry/SkGeometry.h"

#include "include/core/SkPoint3.h"
#include "include/core/SkRect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Two-lane float arithmetic in the order skia evaluates its curve polynomials.
struct F2 {
    float x, y;
};

F2 f2(const SkPoint& p) {
    return {p.fX, p.fY};
}
F2 f2(float v) {
    return {v, v};
}
SkPoint toPoint(F2 v) {
    return {v.x, v.y};
}
F2 operator+(F2 a, F2 b) {
    return {a.x + b.x, a.y + b.y};
}
F2 operator-(F2 a, F2 b) {
    return {a.x - b.x, a.y - b.y};
}
F2 operator*(F2 a, F2 b) {
    return {a.x * b.x, a.y * b.y};
}
F2 operator*(F2 a, float b) {
    return {a.x * b, a.y * b};
}
F2 operator/(F2 a, F2 b) {
    return {a.x / b.x, a.y / b.y};
}
F2 times2(F2 a) {
    return a + a;
}
F2 interp(F2 a, F2 b, F2 t) {
    return a + (b - a) * t;
}

// A t^2 + B t + C
struct QuadCoeff {
    F2 fA, fB, fC;
    QuadCoeff(F2 A, F2 B, F2 C) : fA(A), fB(B), fC(C) {}
    explicit QuadCoeff(const SkPoint src[3]) {
        fC = f2(src[0]);
        F2 P1 = f2(src[1]);
        F2 P2 = f2(src[2]);
        fB = times2(P1 - fC);
        fA = P2 - times2(P1) + fC;
    }
    F2 eval(F2 tt) const { return (fA * tt + fB) * tt + fC; }
    F2 eval(float t) const { return this->eval(f2(t)); }
};

struct CubicCoeff {
    F2 fA, fB, fC, fD;
    explicit CubicCoeff(const SkPoint src[4]) {
        F2 P0 = f2(src[0]);
        F2 P1 = f2(src[1]);
        F2 P2 = f2(src[2]);
        F2 P3 = f2(src[3]);
        F2 three = f2(3.0f);
        fA = P3 + three * (P1 - P2) - P0;
        fB = three * (P2 - times2(P1) + P0);
        fC = three * (P1 - P0);
        fD = P0;
    }
    F2 eval(F2 t) const { return ((fA * t + fB) * t + fC) * t + fD; }
};

struct ConicCoeff {
    QuadCoeff fNumer{F2{}, F2{}, F2{}};
    QuadCoeff fDenom{F2{}, F2{}, F2{}};
    explicit ConicCoeff(const SkConic& conic) {
        F2 P0 = f2(conic.fPts[0]);
        F2 P1 = f2(conic.fPts[1]);
        F2 P2 = f2(conic.fPts[2]);
        F2 ww = f2(conic.fW);
        F2 P1w = P1 * ww;
        fNumer.fC = P0;
        fNumer.fA = P2 - times2(P1w) + P0;
        fNumer.fB = times2(P1w - P0);
        fDenom.fC = f2(1.0f);
        fDenom.fB = times2(ww - fDenom.fC);
        fDenom.fA = f2(0.0f) - fDenom.fB;
    }
    F2 eval(float t) const {
        F2 numer = fNumer.eval(t);
        F2 denom = fDenom.eval(t);
        return numer / denom;
    }
};

int validUnitDivide(SkScalar numer, SkScalar denom, SkScalar* ratio) {
    if (numer < 0) {
        numer = -numer;
        denom = -denom;
    }
    if (denom == 0 || numer == 0 || numer >= denom) {
        return 0;
    }
    SkScalar r = numer / denom;
    if (SkScalarIsNaN(r)) {
        return 0;
    }
    if (r == 0) { // underflow
        return 0;
    }
    *ratio = r;
    return 1;
}

bool isNotMonotonic(SkScalar a, SkScalar b, SkScalar c) {
    SkScalar ab = a - b;
    SkScalar bc = b - c;
    if (ab < 0) {
        bc = -bc;
    }
    return ab == 0 || bc < 0;
}

SkVector evalCubicDerivative(const SkPoint src[4], SkScalar t) {
    F2 P0 = f2(src[0]);
    F2 P1 = f2(src[1]);
    F2 P2 = f2(src[2]);
    F2 P3 = f2(src[3]);
    F2 three = f2(3.0f);
    QuadCoeff coeff(P3 + three * (P1 - P2) - P0, times2(P2 - times2(P1) + P0), P1 - P0);
    return toPoint(coeff.eval(t));
}

SkVector evalCubicSecondDerivative(const SkPoint src[4], SkScalar t) {
    F2 P0 = f2(src[0]);
    F2 P1 = f2(src[1]);
    F2 P2 = f2(src[2]);
    F2 P3 = f2(src[3]);
    F2 three = f2(3.0f);
    F2 A = P3 + three * (P1 - P2) - P0;
    F2 B = P2 - times2(P1) + P0;
    return toPoint(A * f2(t) + B);
}

void bubbleSort(SkScalar array[], int count) {
    for (int i = count - 1; i > 0; --i) {
        for (int j = i; j > 0; --j) {
            if (array[j] < array[j - 1]) {
                std::swap(array[j], array[j - 1]);
            }
        }
    }
}

int collapseDuplicates(SkScalar array[], int count) {
    for (int n = count; n > 1; --n) {
        if (array[0] == array[1]) {
            for (int i = 1; i < n; ++i) {
                array[i - 1] = array[i];
            }
            count -= 1;
        } else {
            array += 1;
        }
    }
    return count;
}

// Roots in [0, 1] of coeff[0] t^3 + coeff[1] t^2 + coeff[2] t + coeff[3], ascending and distinct.
int solveCubicPoly(const SkScalar coeff[4], SkScalar tValues[3]) {
    if (SkScalarNearlyZero(coeff[0])) {
        return SkFindUnitQuadRoots(coeff[1], coeff[2], coeff[3], tValues);
    }
    SkScalar a, b, c, Q, R;
    {
        SkScalar inva = SkScalarInvert(coeff[0]);
        a = coeff[1] * inva;
        b = coeff[2] * inva;
        c = coeff[3] * inva;
    }
    Q = (a * a - b * 3) / 9;
    R = (2 * a * a * a - 9 * a * b + 27 * c) / 54;
    SkScalar Q3 = Q * Q * Q;
    SkScalar R2MinusQ3 = R * R - Q3;
    SkScalar adiv3 = a / 3;
    if (R2MinusQ3 < 0) {
        SkScalar theta = SkScalarACos(std::clamp(R / SkScalarSqrt(Q3), -1.0f, 1.0f));
        SkScalar neg2RootQ = -2 * SkScalarSqrt(Q);
        tValues[0] = std::clamp(neg2RootQ * SkScalarCos(theta / 3) - adiv3, 0.0f, 1.0f);
        tValues[1] = std::clamp(neg2RootQ * SkScalarCos((theta + 2 * SK_ScalarPI) / 3) - adiv3, 0.0f, 1.0f);
        tValues[2] = std::clamp(neg2RootQ * SkScalarCos((theta - 2 * SK_ScalarPI) / 3) - adiv3, 0.0f, 1.0f);
        bubbleSort(tValues, 3);
        return collapseDuplicates(tValues, 3);
    }
    SkScalar A = SkScalarAbs(R) + SkScalarSqrt(R2MinusQ3);
    A = std::cbrt(A);
    if (R > 0) {
        A = -A;
    }
    if (A != 0) {
        A += Q / A;
    }
    tValues[0] = std::clamp(A - adiv3, 0.0f, 1.0f);
    return 1;
}

void formulateF1DotF2(const SkScalar src[], SkScalar coeff[4]) {
    SkScalar a = src[2] - src[0];
    SkScalar b = src[4] - 2 * src[2] + src[0];
    SkScalar c = src[6] + 3 * (src[2] - src[4]) - src[0];
    coeff[0] = c * c;
    coeff[1] = 3 * b * c;
    coeff[2] = 2 * b * b + c * a;
    coeff[3] = a * b;
}

bool onSameSide(const SkPoint src[4], int testIndex, int lineIndex) {
    SkPoint origin = src[lineIndex];
    SkVector line = src[lineIndex + 1] - origin;
    SkScalar crosses[2];
    for (int index = 0; index < 2; ++index) {
        SkVector testLine = src[testIndex + index] - origin;
        crosses[index] = line.cross(testLine);
    }
    return crosses[0] * crosses[1] >= 0;
}

SkScalar distanceSqd(const SkPoint& a, const SkPoint& b) {
    SkScalar dx = a.fX - b.fX;
    SkScalar dy = a.fY - b.fY;
    return dx * dx + dy * dy;
}

bool pointsAreFinite(const SkPoint pts[], int count) {
    return SkScalarsAreFinite(&pts[0].fX, count * 2);
}

// True when the points differ by nothing that could be normalised.
bool equalsWithinTolerance(const SkPoint& a, const SkPoint& b) {
    SkScalar dx = a.fX - b.fX;
    SkScalar dy = a.fY - b.fY;
    return !(SkScalarsAreFinite(dx, dy) && (dx != 0 || dy != 0));
}

// Homogeneous form of the conic's points.
void conicTo3D(const SkPoint src[3], SkScalar w, SkPoint3 dst[3]) {
    dst[0] = SkPoint3::Make(src[0].fX, src[0].fY, 1);
    dst[1] = SkPoint3::Make(src[1].fX * w, src[1].fY * w, w);
    dst[2] = SkPoint3::Make(src[2].fX, src[2].fY, 1);
}

void p3dInterp(const SkScalar src[7], SkScalar dst[7], SkScalar t) {
    SkScalar ab = SkScalarInterp(src[0], src[3], t);
    SkScalar bc = SkScalarInterp(src[3], src[6], t);
    dst[0] = ab;
    dst[3] = SkScalarInterp(ab, bc, t);
    dst[6] = bc;
}

SkPoint projectDown(const SkPoint3& src) {
    return {src.fX / src.fZ, src.fY / src.fZ};
}

bool conicFindExtrema(const SkScalar src[], SkScalar w, SkScalar* t) {
    const SkScalar P20 = src[4] - src[0];
    const SkScalar P10 = src[2] - src[0];
    const SkScalar wP10 = w * P10;
    SkScalar coeff[3] = {w * P20 - P20, P20 - 2 * wP10, wP10};
    SkScalar tValues[2];
    int roots = SkFindUnitQuadRoots(coeff[0], coeff[1], coeff[2], tValues);
    if (1 == roots) {
        *t = tValues[0];
        return true;
    }
    return false;
}

bool between(SkScalar a, SkScalar b, SkScalar c) {
    return (a - b) * (c - b) <= 0;
}

SkPoint* subdivideConic(const SkConic& src, SkPoint pts[], int level) {
    if (0 == level) {
        pts[0] = src.fPts[1];
        pts[1] = src.fPts[2];
        return pts + 2;
    }
    SkConic dst[2];
    src.chop(dst);
    const SkScalar startY = src.fPts[0].fY;
    SkScalar endY = src.fPts[2].fY;
    if (between(startY, src.fPts[1].fY, endY)) {
        // A monotonic conic must give monotonic quads, or scan conversion misbehaves.
        SkScalar midY = dst[0].fPts[2].fY;
        if (!between(startY, midY, endY)) {
            SkScalar closerY = SkScalarAbs(midY - startY) < SkScalarAbs(midY - endY) ? startY : endY;
            dst[0].fPts[2].fY = dst[1].fPts[0].fY = closerY;
        }
        if (!between(startY, dst[0].fPts[1].fY, dst[0].fPts[2].fY)) {
            dst[0].fPts[1].fY = startY;
        }
        if (!between(dst[1].fPts[0].fY, dst[1].fPts[1].fY, endY)) {
            dst[1].fPts[1].fY = endY;
        }
    }
    --level;
    pts = subdivideConic(dst[0], pts, level);
    return subdivideConic(dst[1], pts, level);
}

// The chops at an extremum along one axis (&SkPoint::fX or &SkPoint::fY); the pieces' control
// points beside the extremum are snapped to it, since the extremum is meant to be flat.
int chopQuadAtExtrema(const SkPoint src[3], SkPoint dst[5], SkScalar SkPoint::*axis) {
    SkScalar a = src[0].*axis;
    SkScalar b = src[1].*axis;
    SkScalar c = src[2].*axis;
    if (isNotMonotonic(a, b, c)) {
        SkScalar tValue;
        if (validUnitDivide(a - b, a - b - b + c, &tValue)) {
            SkChopQuadAt(src, dst, tValue);
            dst[1].*axis = dst[3].*axis = dst[2].*axis;
            return 1;
        }
        // The division underflowed: force monotonicity by snapping the control point.
        b = SkScalarAbs(a - b) < SkScalarAbs(b - c) ? a : c;
    }
    const SkScalar values[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        dst[i] = src[i];
        dst[i].*axis = values[i];
    }
    return 0;
}

int chopCubicAtExtrema(const SkPoint src[4], SkPoint dst[10], SkScalar SkPoint::*axis) {
    SkScalar tValues[2];
    int roots = SkFindCubicExtrema(src[0].*axis, src[1].*axis, src[2].*axis, src[3].*axis, tValues);
    SkChopCubicAt(src, dst, tValues, roots);
    if (dst && roots > 0) {
        dst[2].*axis = dst[4].*axis = dst[3].*axis;
        if (roots == 2) {
            dst[5].*axis = dst[7].*axis = dst[6].*axis;
        }
    }
    return roots;
}

bool chopConicAtExtrema(const SkConic& conic, SkConic dst[2], SkScalar SkPoint::*axis) {
    SkScalar t;
    if (!conicFindExtrema(&(conic.fPts[0].*axis), conic.fW, &t) || !conic.chopAt(t, dst)) {
        return false;
    }
    const SkScalar value = dst[0].fPts[2].*axis;
    dst[0].fPts[1].*axis = value;
    dst[1].fPts[0].*axis = value;
    dst[1].fPts[1].*axis = value;
    return true;
}

} // namespace

int SkFindUnitQuadRoots(SkScalar A, SkScalar B, SkScalar C, SkScalar roots[2]) {
    if (A == 0) {
        return validUnitDivide(-C, B, roots);
    }
    SkScalar* r = roots;
    // Doubles keep the discriminant from overflowing.
    double dr = static_cast<double>(B) * B - 4 * static_cast<double>(A) * C;
    if (dr < 0) {
        return 0;
    }
    dr = std::sqrt(dr);
    SkScalar R = SkDoubleToScalar(dr);
    if (!SkScalarIsFinite(R)) {
        return 0;
    }
    SkScalar Q = (B < 0) ? -(B - R) / 2 : -(B + R) / 2;
    r += validUnitDivide(Q, A, r);
    r += validUnitDivide(C, Q, r);
    if (r - roots == 2) {
        if (roots[0] > roots[1]) {
            std::swap(roots[0], roots[1]);
        } else if (roots[0] == roots[1]) {
            r -= 1;
        }
    }
    return static_cast<int>(r - roots);
}

SkPoint SkEvalQuadAt(const SkPoint src[3], SkScalar t) {
    return toPoint(QuadCoeff(src).eval(t));
}

void SkEvalQuadAt(const SkPoint src[3], SkScalar t, SkPoint* pt, SkVector* tangent) {
    if (pt) {
        *pt = SkEvalQuadAt(src, t);
    }
    if (tangent) {
        *tangent = SkEvalQuadTangentAt(src, t);
    }
}

SkVector SkEvalQuadTangentAt(const SkPoint src[3], SkScalar t) {
    // The derivative vanishes at an end whose control point coincides with it; use the chord.
    if ((t == 0 && src[0] == src[1]) || (t == 1 && src[1] == src[2])) {
        return src[2] - src[0];
    }
    F2 P0 = f2(src[0]);
    F2 P1 = f2(src[1]);
    F2 P2 = f2(src[2]);
    F2 B = P1 - P0;
    F2 A = P2 - P1 - B;
    F2 T = A * f2(t) + B;
    return toPoint(T + T);
}

void SkChopQuadAt(const SkPoint src[3], SkPoint dst[5], SkScalar t) {
    F2 p0 = f2(src[0]);
    F2 p1 = f2(src[1]);
    F2 p2 = f2(src[2]);
    F2 tt = f2(t);
    F2 p01 = interp(p0, p1, tt);
    F2 p12 = interp(p1, p2, tt);
    dst[0] = toPoint(p0);
    dst[1] = toPoint(p01);
    dst[2] = toPoint(interp(p01, p12, tt));
    dst[3] = toPoint(p12);
    dst[4] = toPoint(p2);
}

void SkChopQuadAtHalf(const SkPoint src[3], SkPoint dst[5]) {
    SkChopQuadAt(src, dst, 0.5f);
}

int SkFindQuadExtrema(SkScalar a, SkScalar b, SkScalar c, SkScalar tValue[1]) {
    return validUnitDivide(a - b, a - b - b + c, tValue);
}

int SkChopQuadAtYExtrema(const SkPoint src[3], SkPoint dst[5]) {
    return chopQuadAtExtrema(src, dst, &SkPoint::fY);
}

int SkChopQuadAtXExtrema(const SkPoint src[3], SkPoint dst[5]) {
    return chopQuadAtExtrema(src, dst, &SkPoint::fX);
}

SkScalar SkFindQuadMaxCurvature(const SkPoint src[3]) {
    SkScalar Ax = src[1].fX - src[0].fX;
    SkScalar Ay = src[1].fY - src[0].fY;
    SkScalar Bx = src[0].fX - src[1].fX - src[1].fX + src[2].fX;
    SkScalar By = src[0].fY - src[1].fY - src[1].fY + src[2].fY;
    SkScalar numer = -(Ax * Bx + Ay * By);
    SkScalar denom = Bx * Bx + By * By;
    if (denom < 0) {
        numer = -numer;
        denom = -denom;
    }
    if (numer <= 0) {
        return 0;
    }
    if (numer >= denom) { // also catches denom == 0
        return 1;
    }
    return numer / denom;
}

int SkChopQuadAtMaxCurvature(const SkPoint src[3], SkPoint dst[5]) {
    SkScalar t = SkFindQuadMaxCurvature(src);
    if (t > 0 && t < 1) {
        SkChopQuadAt(src, dst, t);
        return 2;
    }
    std::memcpy(dst, src, 3 * sizeof(SkPoint));
    return 1;
}

void SkConvertQuadToCubic(const SkPoint src[3], SkPoint dst[4]) {
    F2 scale = f2(2.0f / 3.0f);
    F2 s0 = f2(src[0]);
    F2 s1 = f2(src[1]);
    F2 s2 = f2(src[2]);
    dst[0] = src[0];
    dst[1] = toPoint(s0 + (s1 - s0) * scale);
    dst[2] = toPoint(s2 + (s1 - s2) * scale);
    dst[3] = src[2];
}

void SkEvalCubicAt(const SkPoint src[4], SkScalar t, SkPoint* loc, SkVector* tangent, SkVector* curvature) {
    if (loc) {
        *loc = toPoint(CubicCoeff(src).eval(f2(t)));
    }
    if (tangent) {
        // At an end whose neighbouring control point coincides with it the derivative vanishes;
        // fall back to the next control point, then to the chord.
        if ((t == 0 && src[0] == src[1]) || (t == 1 && src[2] == src[3])) {
            if (t == 0) {
                *tangent = src[2] - src[0];
            } else {
                *tangent = src[3] - src[1];
            }
            if (!tangent->fX && !tangent->fY) {
                *tangent = src[3] - src[0];
            }
        } else {
            *tangent = evalCubicDerivative(src, t);
        }
    }
    if (curvature) {
        *curvature = evalCubicSecondDerivative(src, t);
    }
}

void SkChopCubicAt(const SkPoint src[4], SkPoint dst[7], SkScalar t) {
    F2 p0 = f2(src[0]);
    F2 p1 = f2(src[1]);
    F2 p2 = f2(src[2]);
    F2 p3 = f2(src[3]);
    F2 T = f2(t);
    F2 ab = interp(p0, p1, T);
    F2 bc = interp(p1, p2, T);
    F2 cd = interp(p2, p3, T);
    F2 abc = interp(ab, bc, T);
    F2 bcd = interp(bc, cd, T);
    F2 abcd = interp(abc, bcd, T);
    dst[0] = toPoint(p0);
    dst[1] = toPoint(ab);
    dst[2] = toPoint(abc);
    dst[3] = toPoint(abcd);
    dst[4] = toPoint(bcd);
    dst[5] = toPoint(cd);
    dst[6] = toPoint(p3);
}

void SkChopCubicAt(const SkPoint src[4], SkPoint dst[], const SkScalar tValues[], int tCount) {
    if (!dst) {
        return;
    }
    if (tCount == 0) {
        std::memcpy(dst, src, 4 * sizeof(SkPoint));
        return;
    }
    SkPoint tmp[4];
    std::memcpy(tmp, src, sizeof tmp);
    SkScalar lastT = 0;
    for (int i = 0; i < tCount; ++i) {
        // Each later t is relative to the piece that remains after the previous chop.
        SkScalar t = tValues[i];
        if (i != 0) {
            t = std::clamp(sk_ieee_float_divide(t - lastT, 1 - lastT), 0.0f, 1.0f);
        }
        SkChopCubicAt(tmp, dst, t);
        std::memcpy(tmp, dst + 3, sizeof tmp);
        dst += 3;
        lastT = tValues[i];
    }
}

void SkChopCubicAtHalf(const SkPoint src[4], SkPoint dst[7]) {
    SkChopCubicAt(src, dst, 0.5f);
}

int SkFindCubicExtrema(SkScalar a, SkScalar b, SkScalar c, SkScalar d, SkScalar tValues[2]) {
    // The derivative's coefficients divided by 3.
    SkScalar A = d - a + 3 * (b - c);
    SkScalar B = 2 * (a - b - b + c);
    SkScalar C = b - a;
    return SkFindUnitQuadRoots(A, B, C, tValues);
}

int SkChopCubicAtYExtrema(const SkPoint src[4], SkPoint dst[10]) {
    return chopCubicAtExtrema(src, dst, &SkPoint::fY);
}

int SkChopCubicAtXExtrema(const SkPoint src[4], SkPoint dst[10]) {
    return chopCubicAtExtrema(src, dst, &SkPoint::fX);
}

int SkFindCubicInflections(const SkPoint src[4], SkScalar tValues[2]) {
    SkScalar Ax = src[1].fX - src[0].fX;
    SkScalar Ay = src[1].fY - src[0].fY;
    SkScalar Bx = src[2].fX - 2 * src[1].fX + src[0].fX;
    SkScalar By = src[2].fY - 2 * src[1].fY + src[0].fY;
    SkScalar Cx = src[3].fX + 3 * (src[1].fX - src[2].fX) - src[0].fX;
    SkScalar Cy = src[3].fY + 3 * (src[1].fY - src[2].fY) - src[0].fY;
    return SkFindUnitQuadRoots(Bx * Cy - By * Cx, Ax * Cy - Ay * Cx, Ax * By - Ay * Bx, tValues);
}

int SkChopCubicAtInflections(const SkPoint src[4], SkPoint dst[10]) {
    SkScalar tValues[2];
    int count = SkFindCubicInflections(src, tValues);
    if (dst) {
        SkChopCubicAt(src, dst, tValues, count);
    }
    return count + 1;
}

int SkFindCubicMaxCurvature(const SkPoint src[4], SkScalar tValues[3]) {
    SkScalar coeffX[4], coeffY[4];
    formulateF1DotF2(&src[0].fX, coeffX);
    formulateF1DotF2(&src[0].fY, coeffY);
    for (int i = 0; i < 4; i++) {
        coeffX[i] += coeffY[i];
    }
    return solveCubicPoly(coeffX, tValues);
}

int SkChopCubicAtMaxCurvature(const SkPoint src[4], SkPoint dst[13], SkScalar tValues[3]) {
    SkScalar storage[3];
    if (tValues == nullptr) {
        tValues = storage;
    }
    SkScalar roots[3];
    int rootCount = SkFindCubicMaxCurvature(src, roots);
    int count = 0;
    for (int i = 0; i < rootCount; ++i) {
        if (0 < roots[i] && roots[i] < 1) {
            tValues[count++] = roots[i];
        }
    }
    if (dst) {
        SkChopCubicAt(src, dst, tValues, count);
    }
    return count + 1;
}

SkScalar SkFindCubicCusp(const SkPoint src[4]) {
    // A control point on its end point looks like a cusp at the end; such cubics are common, skip them.
    if (src[0] == src[1] || src[2] == src[3]) {
        return -1;
    }
    // Only cubics whose control polygon crosses itself have a cusp.
    if (onSameSide(src, 0, 2) || onSameSide(src, 2, 0)) {
        return -1;
    }
    SkScalar maxCurvature[3];
    int roots = SkFindCubicMaxCurvature(src, maxCurvature);
    for (int index = 0; index < roots; ++index) {
        SkScalar testT = maxCurvature[index];
        if (0 >= testT || testT >= 1) {
            continue;
        }
        // A cusp has a derivative close to zero relative to the size of the cubic.
        SkVector dPt = evalCubicDerivative(src, testT);
        SkScalar dPtMagnitude = dPt.fX * dPt.fX + dPt.fY * dPt.fY;
        SkScalar precision =
            (distanceSqd(src[1], src[0]) + distanceSqd(src[2], src[1]) + distanceSqd(src[3], src[2])) * 1e-8f;
        if (dPtMagnitude < precision) {
            return testT;
        }
    }
    return -1;
}

bool SkConic::isFinite() const {
    return pointsAreFinite(fPts, 3) && SkScalarIsFinite(fW);
}

void SkConic::evalAt(SkScalar t, SkPoint* pos, SkVector* tangent) const {
    if (pos) {
        *pos = this->evalAt(t);
    }
    if (tangent) {
        *tangent = this->evalTangentAt(t);
    }
}

SkPoint SkConic::evalAt(SkScalar t) const {
    return toPoint(ConicCoeff(*this).eval(t));
}

SkVector SkConic::evalTangentAt(SkScalar t) const {
    if ((t == 0 && fPts[0] == fPts[1]) || (t == 1 && fPts[1] == fPts[2])) {
        return fPts[2] - fPts[0];
    }
    F2 p0 = f2(fPts[0]);
    F2 p1 = f2(fPts[1]);
    F2 p2 = f2(fPts[2]);
    F2 ww = f2(fW);
    F2 p20 = p2 - p0;
    F2 p10 = p1 - p0;
    F2 C = ww * p10;
    F2 A = ww * p20 - p20;
    F2 B = p20 - C - C;
    return toPoint(QuadCoeff(A, B, C).eval(t));
}

bool SkConic::chopAt(SkScalar t, SkConic dst[2]) const {
    SkPoint3 tmp[3], tmp2[3];
    conicTo3D(fPts, fW, tmp);
    p3dInterp(&tmp[0].fX, &tmp2[0].fX, t);
    p3dInterp(&tmp[0].fY, &tmp2[0].fY, t);
    p3dInterp(&tmp[0].fZ, &tmp2[0].fZ, t);
    dst[0].fPts[0] = fPts[0];
    dst[0].fPts[1] = projectDown(tmp2[0]);
    dst[0].fPts[2] = projectDown(tmp2[1]);
    dst[1].fPts[0] = dst[0].fPts[2];
    dst[1].fPts[1] = projectDown(tmp2[2]);
    dst[1].fPts[2] = fPts[2];
    // Back to standard form (end weights 1): w1 / sqrt(w0 * w2), where the outer weights are 1.
    SkScalar root = SkScalarSqrt(tmp2[1].fZ);
    dst[0].fW = tmp2[0].fZ / root;
    dst[1].fW = tmp2[2].fZ / root;
    return dst[0].isFinite() && dst[1].isFinite();
}

void SkConic::chopAt(SkScalar t1, SkScalar t2, SkConic* dst) const {
    if (0 == t1 || 1 == t2) {
        if (0 == t1 && 1 == t2) {
            *dst = *this;
            return;
        }
        SkConic pair[2];
        if (this->chopAt(t1 ? t1 : t2, pair)) {
            *dst = pair[t1 != 0];
            return;
        }
    }
    ConicCoeff coeff(*this);
    F2 aXY = coeff.fNumer.eval(t1);
    F2 aZZ = coeff.fDenom.eval(t1);
    F2 dXY = coeff.fNumer.eval((t1 + t2) / 2);
    F2 dZZ = coeff.fDenom.eval((t1 + t2) / 2);
    F2 cXY = coeff.fNumer.eval(t2);
    F2 cZZ = coeff.fDenom.eval(t2);
    F2 bXY = times2(dXY) - (aXY + cXY) * 0.5f;
    F2 bZZ = times2(dZZ) - (aZZ + cZZ) * 0.5f;
    dst->fPts[0] = toPoint(aXY / aZZ);
    dst->fPts[1] = toPoint(bXY / bZZ);
    dst->fPts[2] = toPoint(cXY / cZZ);
    dst->fW = bZZ.x / std::sqrt(aZZ.x * cZZ.x);
}

void SkConic::chop(SkConic dst[2]) const {
    F2 scale = f2(SkScalarInvert(SK_Scalar1 + fW));
    SkScalar newW = SkScalarSqrt(SK_ScalarHalf + fW * SK_ScalarHalf);
    F2 p0 = f2(fPts[0]);
    F2 p1 = f2(fPts[1]);
    F2 p2 = f2(fPts[2]);
    F2 ww = f2(fW);
    F2 wp1 = ww * p1;
    F2 m = (p0 + times2(wp1) + p2) * scale * 0.5f;
    SkPoint mPt = toPoint(m);
    if (!mPt.isFinite()) {
        double wD = fW;
        double w2 = wD * 2;
        double scaleHalf = 1 / (1 + wD) * 0.5;
        mPt.fX = SkDoubleToScalar((fPts[0].fX + w2 * fPts[1].fX + fPts[2].fX) * scaleHalf);
        mPt.fY = SkDoubleToScalar((fPts[0].fY + w2 * fPts[1].fY + fPts[2].fY) * scaleHalf);
    }
    dst[0].fPts[0] = fPts[0];
    dst[0].fPts[1] = toPoint((p0 + wp1) * scale);
    dst[0].fPts[2] = dst[1].fPts[0] = mPt;
    dst[1].fPts[1] = toPoint((wp1 + p2) * scale);
    dst[1].fPts[2] = fPts[2];
    dst[0].fW = dst[1].fW = newW;
}

void SkConic::computeAsQuadError(SkVector* err) const {
    SkScalar a = fW - 1;
    SkScalar k = a / (4 * (2 + a));
    SkScalar x = k * (fPts[0].fX - 2 * fPts[1].fX + fPts[2].fX);
    SkScalar y = k * (fPts[0].fY - 2 * fPts[1].fY + fPts[2].fY);
    err->set(x, y);
}

bool SkConic::asQuadTol(SkScalar tol) const {
    SkVector err;
    this->computeAsQuadError(&err);
    return (err.fX * err.fX + err.fY * err.fY) <= tol * tol;
}

int SkConic::computeQuadPOW2(SkScalar tol) const {
    if (tol < 0 || !SkScalarIsFinite(tol) || !pointsAreFinite(fPts, 3)) {
        return 0;
    }
    SkVector err;
    this->computeAsQuadError(&err);
    SkScalar error = SkScalarSqrt(err.fX * err.fX + err.fY * err.fY);
    int pow2;
    for (pow2 = 0; pow2 < kMaxConicToQuadPOW2; ++pow2) {
        if (error <= tol) {
            break;
        }
        error *= 0.25f;
    }
    return pow2;
}

int SkConic::chopIntoQuadsPOW2(SkPoint pts[], int pow2) const {
    *pts = fPts[0];
    bool done = false;
    if (pow2 == kMaxConicToQuadPOW2) {
        // An extreme weight that halves into two lines needs no more quads than that.
        SkConic dst[2];
        this->chop(dst);
        if (equalsWithinTolerance(dst[0].fPts[1], dst[0].fPts[2]) &&
            equalsWithinTolerance(dst[1].fPts[0], dst[1].fPts[1])) {
            pts[1] = pts[2] = pts[3] = dst[0].fPts[1];
            pts[4] = dst[1].fPts[2];
            pow2 = 1;
            done = true;
        }
    }
    if (!done) {
        subdivideConic(*this, pts + 1, pow2);
    }
    const int quadCount = 1 << pow2;
    const int ptCount = 2 * quadCount + 1;
    if (!pointsAreFinite(pts, ptCount)) {
        // Pin the inner points to the control point; the ends are already on the hull.
        for (int i = 1; i < ptCount - 1; ++i) {
            pts[i] = fPts[1];
        }
    }
    return quadCount;
}

bool SkConic::findXExtrema(SkScalar* t) const {
    return conicFindExtrema(&fPts[0].fX, fW, t);
}

bool SkConic::findYExtrema(SkScalar* t) const {
    return conicFindExtrema(&fPts[0].fY, fW, t);
}

bool SkConic::chopAtXExtrema(SkConic dst[2]) const {
    return chopConicAtExtrema(*this, dst, &SkPoint::fX);
}

bool SkConic::chopAtYExtrema(SkConic dst[2]) const {
    return chopConicAtExtrema(*this, dst, &SkPoint::fY);
}

void SkConic::computeTightBounds(SkRect* bounds) const {
    SkPoint pts[4];
    pts[0] = fPts[0];
    pts[1] = fPts[2];
    int count = 2;
    SkScalar t;
    if (this->findXExtrema(&t)) {
        this->evalAt(t, &pts[count++]);
    }
    if (this->findYExtrema(&t)) {
        this->evalAt(t, &pts[count++]);
    }
    bounds->setBounds(pts, count);
}

void SkConic::computeFastBounds(SkRect* bounds) const {
    bounds->setBounds(fPts, 3);
}

SkScalar SkConic::TransformW(const SkPoint pts[3], SkScalar w, const SkMatrix& matrix) {
    if (!matrix.hasPerspective()) {
        return w;
    }
    SkPoint3 src[3], dst[3];
    conicTo3D(pts, w, src);
    matrix.mapHomogeneousPoints(dst, src, 3);
    // w' = sqrt(w1 * w1 / (w0 * w2)), in doubles for tiny numerators and denominators.
    double w0 = dst[0].fZ;
    double w1 = dst[1].fZ;
    double w2 = dst[2].fZ;
    return sk_double_to_float(std::sqrt(sk_ieee_double_divide(w1 * w1, w0 * w2)));
}

int SkConic::BuildUnitArc(const SkVector& uStart, const SkVector& uStop, SkRotationDirection dir,
                          const SkMatrix* userMatrix, SkConic dst[kMaxConicsForArc]) {
    // Rotate so that uStart is (1, 0).
    SkScalar x = SkPoint::DotProduct(uStart, uStop);
    SkScalar y = SkPoint::CrossProduct(uStart, uStop);
    SkScalar absY = SkScalarAbs(y);
    // Coincident vectors (an angle of about 0 with the sweep going that way) give no arc.
    if (absY <= SK_ScalarNearlyZero && x > 0 &&
        ((y >= 0 && kCW_SkRotationDirection == dir) || (y <= 0 && kCCW_SkRotationDirection == dir))) {
        return 0;
    }
    if (dir == kCCW_SkRotationDirection) {
        y = -y;
    }
    // One conic per whole quadrant swept.
    int quadrant = 0;
    if (0 == y) {
        quadrant = 2; // 180 degrees
    } else if (0 == x) {
        quadrant = y > 0 ? 1 : 3; // 90 or 270 degrees
    } else {
        if (y < 0) {
            quadrant += 2;
        }
        if ((x < 0) != (y < 0)) {
            quadrant += 1;
        }
    }
    static const SkPoint kQuadrantPts[] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                           {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    const SkScalar quadrantWeight = SK_ScalarRoot2Over2;
    int conicCount = quadrant;
    for (int i = 0; i < conicCount; ++i) {
        dst[i].set(&kQuadrantPts[i * 2], quadrantWeight);
    }
    // The remaining part of a quadrant.
    const SkPoint finalP = {x, y};
    const SkPoint& lastQ = kQuadrantPts[quadrant * 2];
    const SkScalar dot = SkVector::DotProduct(lastQ, finalP);
    if (dot < 1) {
        SkVector offCurve = {lastQ.x() + x, lastQ.y() + y};
        // The control point lies on the bisector at 1 / cos(theta / 2), which is also the weight.
        SkScalar cosThetaOver2 = SkScalarSqrt((1 + dot) / 2);
        offCurve.setLength(SkScalarInvert(cosThetaOver2));
        if (!equalsWithinTolerance(lastQ, offCurve)) {
            dst[conicCount].set(lastQ, offCurve, finalP, cosThetaOver2);
            conicCount += 1;
        }
    }
    SkMatrix matrix;
    matrix.setSinCos(uStart.fY, uStart.fX);
    if (dir == kCCW_SkRotationDirection) {
        matrix.preScale(SK_Scalar1, -SK_Scalar1);
    }
    if (userMatrix) {
        matrix.postConcat(*userMatrix);
    }
    for (int i = 0; i < conicCount; ++i) {
        matrix.mapPoints(dst[i].fPts, 3);
    }
    return conicCount;
}

const SkPoint* SkAutoConicToQuads::computeQuads(const SkConic& conic, SkScalar tol) {
    int pow2 = conic.computeQuadPOW2(tol);
    fQuadCount = 1 << pow2;
    fStorage.resize(1 + 2 * fQuadCount);
    fQuadCount = conic.chopIntoQuadsPOW2(fStorage.data(), pow2);
    return fStorage.data();
}
