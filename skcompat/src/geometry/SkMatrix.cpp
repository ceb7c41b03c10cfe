#include "include/core/SkMatrix.h"

#include "src/geometry/SkW0PlaneClip.h"
#include "include/core/SkPoint3.h"
#include "include/core/SkString.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int kScalar1Int = 0x3f800000;

// Float bits as an int, with -0 folded onto 0 so that sign-only zeros compare as zero.
int as2sCompliment(float x) {
    int32_t bits = std::bit_cast<int32_t>(x);
    if (bits < 0) {
        bits &= 0x7FFFFFFF;
        bits = -bits;
    }
    return bits;
}

inline float sdot(float a, float b, float c, float d) {
    return a * b + c * d;
}
inline float scross(float a, float b, float c, float d) {
    return a * b - c * d;
}
inline double dcross(double a, double b, double c, double d) {
    return a * b - c * d;
}

inline float muladdmul(float a, float b, float c, float d) {
    return sk_double_to_float(static_cast<double>(a) * b + static_cast<double>(c) * d);
}

inline float rowcol3(const float row[], const float col[]) {
    return row[0] * col[0] + row[1] * col[3] + row[2] * col[6];
}

bool onlyScaleAndTranslate(unsigned mask) {
    return 0 == (mask & (SkMatrix::kAffine_Mask | SkMatrix::kPerspective_Mask));
}

// The determinant scales with the cube of the entries, so compare it against the cube of
// the nearly-zero tolerance.
double invDeterminant(const float mat[9], bool isPerspective) {
    double det;
    if (isPerspective) {
        det = mat[SkMatrix::kMScaleX] * dcross(mat[SkMatrix::kMScaleY], mat[SkMatrix::kMPersp2],
                                               mat[SkMatrix::kMTransY], mat[SkMatrix::kMPersp1]) +
              mat[SkMatrix::kMSkewX] * dcross(mat[SkMatrix::kMTransY], mat[SkMatrix::kMPersp0],
                                              mat[SkMatrix::kMSkewY], mat[SkMatrix::kMPersp2]) +
              mat[SkMatrix::kMTransX] * dcross(mat[SkMatrix::kMSkewY], mat[SkMatrix::kMPersp1],
                                               mat[SkMatrix::kMScaleY], mat[SkMatrix::kMPersp0]);
    } else {
        det = dcross(mat[SkMatrix::kMScaleX], mat[SkMatrix::kMScaleY], mat[SkMatrix::kMSkewX],
                     mat[SkMatrix::kMSkewY]);
    }
    if (SkScalarNearlyZero(sk_double_to_float(det),
                           SK_ScalarNearlyZero * SK_ScalarNearlyZero * SK_ScalarNearlyZero)) {
        return 0;
    }
    return 1.0 / det;
}

void computeInverse(float dst[9], const float src[9], double invDet, bool isPersp) {
    using M = SkMatrix;
    auto sc = [invDet](float a, float b, float c, float d) {
        return sk_double_to_float(scross(a, b, c, d) * invDet);
    };
    auto dc = [invDet](double a, double b, double c, double d) {
        return sk_double_to_float(dcross(a, b, c, d) * invDet);
    };
    if (isPersp) {
        dst[M::kMScaleX] = sc(src[M::kMScaleY], src[M::kMPersp2], src[M::kMTransY], src[M::kMPersp1]);
        dst[M::kMSkewX] = sc(src[M::kMTransX], src[M::kMPersp1], src[M::kMSkewX], src[M::kMPersp2]);
        dst[M::kMTransX] = sc(src[M::kMSkewX], src[M::kMTransY], src[M::kMTransX], src[M::kMScaleY]);
        dst[M::kMSkewY] = sc(src[M::kMTransY], src[M::kMPersp0], src[M::kMSkewY], src[M::kMPersp2]);
        dst[M::kMScaleY] = sc(src[M::kMScaleX], src[M::kMPersp2], src[M::kMTransX], src[M::kMPersp0]);
        dst[M::kMTransY] = sc(src[M::kMTransX], src[M::kMSkewY], src[M::kMScaleX], src[M::kMTransY]);
        dst[M::kMPersp0] = sc(src[M::kMSkewY], src[M::kMPersp1], src[M::kMScaleY], src[M::kMPersp0]);
        dst[M::kMPersp1] = sc(src[M::kMSkewX], src[M::kMPersp0], src[M::kMScaleX], src[M::kMPersp1]);
        dst[M::kMPersp2] = sc(src[M::kMScaleX], src[M::kMScaleY], src[M::kMSkewX], src[M::kMSkewY]);
    } else {
        dst[M::kMScaleX] = sk_double_to_float(src[M::kMScaleY] * invDet);
        dst[M::kMSkewX] = sk_double_to_float(-src[M::kMSkewX] * invDet);
        dst[M::kMTransX] = dc(src[M::kMSkewX], src[M::kMTransY], src[M::kMScaleY], src[M::kMTransX]);
        dst[M::kMSkewY] = sk_double_to_float(-src[M::kMSkewY] * invDet);
        dst[M::kMScaleY] = sk_double_to_float(src[M::kMScaleX] * invDet);
        dst[M::kMTransY] = dc(src[M::kMSkewY], src[M::kMTransX], src[M::kMScaleX], src[M::kMTransY]);
        dst[M::kMPersp0] = 0;
        dst[M::kMPersp1] = 0;
        dst[M::kMPersp2] = 1;
    }
}

enum class ScaleFactor { kMin, kMax, kBoth };

// Singular values of the upper 2x2 from the eigenvalues of A^T * A.
bool scaleFactors(ScaleFactor which, SkMatrix::TypeMask typeMask, const float m[9], float results[2]) {
    using M = SkMatrix;
    if (typeMask & M::kPerspective_Mask) {
        return false;
    }
    if (M::kIdentity_Mask == typeMask) {
        results[0] = 1;
        if (which == ScaleFactor::kBoth) {
            results[1] = 1;
        }
        return true;
    }
    if (!(typeMask & M::kAffine_Mask)) {
        const float sx = SkScalarAbs(m[M::kMScaleX]);
        const float sy = SkScalarAbs(m[M::kMScaleY]);
        if (which == ScaleFactor::kMin) {
            results[0] = std::min(sx, sy);
        } else if (which == ScaleFactor::kMax) {
            results[0] = std::max(sx, sy);
        } else {
            results[0] = sx;
            results[1] = sy;
            if (results[0] > results[1]) {
                std::swap(results[0], results[1]);
            }
        }
        return true;
    }
    float a = sdot(m[M::kMScaleX], m[M::kMScaleX], m[M::kMSkewY], m[M::kMSkewY]);
    float b = sdot(m[M::kMScaleX], m[M::kMSkewX], m[M::kMScaleY], m[M::kMSkewY]);
    float c = sdot(m[M::kMSkewX], m[M::kMSkewX], m[M::kMScaleY], m[M::kMScaleY]);
    float bSqd = b * b;
    if (bSqd <= SK_ScalarNearlyZero * SK_ScalarNearlyZero) {
        // The columns are orthogonal: a and c are already the squared scales.
        if (which == ScaleFactor::kMin) {
            results[0] = std::min(a, c);
        } else if (which == ScaleFactor::kMax) {
            results[0] = std::max(a, c);
        } else {
            results[0] = a;
            results[1] = c;
            if (results[0] > results[1]) {
                std::swap(results[0], results[1]);
            }
        }
    } else {
        float aminusc = a - c;
        float apluscdiv2 = SkScalarHalf(a + c);
        float x = SkScalarHalf(SkScalarSqrt(aminusc * aminusc + 4 * bSqd));
        if (which == ScaleFactor::kMin) {
            results[0] = apluscdiv2 - x;
        } else if (which == ScaleFactor::kMax) {
            results[0] = apluscdiv2 + x;
        } else {
            results[0] = apluscdiv2 - x;
            results[1] = apluscdiv2 + x;
        }
    }
    if (!SkScalarIsFinite(results[0])) {
        return false;
    }
    // Rounding can leave a tiny negative eigenvalue; treat it as zero.
    results[0] = SkScalarSqrt(std::max(results[0], 0.0f));
    if (which == ScaleFactor::kBoth) {
        if (!SkScalarIsFinite(results[1])) {
            return false;
        }
        results[1] = SkScalarSqrt(std::max(results[1], 0.0f));
    }
    return true;
}

bool checkForZero(float x) {
    return x * x == 0;
}

// Maps the unit square's corners (0,0), (1,0), (1,1), (0,1) to the points (for 4 points)
// or the matching affine basis (for 2 and 3 points).
bool poly2Proc(const SkPoint srcPt[], SkMatrix* dst) {
    dst->setAll(srcPt[1].fY - srcPt[0].fY, srcPt[1].fX - srcPt[0].fX, srcPt[0].fX, srcPt[0].fX - srcPt[1].fX,
                srcPt[1].fY - srcPt[0].fY, srcPt[0].fY, 0, 0, 1);
    return true;
}

bool poly3Proc(const SkPoint srcPt[], SkMatrix* dst) {
    dst->setAll(srcPt[2].fX - srcPt[0].fX, srcPt[1].fX - srcPt[0].fX, srcPt[0].fX, srcPt[2].fY - srcPt[0].fY,
                srcPt[1].fY - srcPt[0].fY, srcPt[0].fY, 0, 0, 1);
    return true;
}

bool poly4Proc(const SkPoint srcPt[], SkMatrix* dst) {
    float a1, a2;
    float x0 = srcPt[2].fX - srcPt[0].fX;
    float y0 = srcPt[2].fY - srcPt[0].fY;
    float x1 = srcPt[2].fX - srcPt[1].fX;
    float y1 = srcPt[2].fY - srcPt[1].fY;
    float x2 = srcPt[2].fX - srcPt[3].fX;
    float y2 = srcPt[2].fY - srcPt[3].fY;

    // Divide by whichever of x2, y2 has the larger magnitude.
    if (x2 > 0 ? y2 > 0 ? x2 > y2 : x2 > -y2 : y2 > 0 ? -x2 > y2 : x2 < y2) {
        float denom = sk_ieee_float_divide(x1 * y2, x2) - y1;
        if (checkForZero(denom)) {
            return false;
        }
        a1 = (((x0 - x1) * y2 / x2) - y0 + y1) / denom;
    } else {
        float denom = x1 - sk_ieee_float_divide(y1 * x2, y2);
        if (checkForZero(denom)) {
            return false;
        }
        a1 = (x0 - x1 - sk_ieee_float_divide((y0 - y1) * x2, y2)) / denom;
    }

    if (x1 > 0 ? y1 > 0 ? x1 > y1 : x1 > -y1 : y1 > 0 ? -x1 > y1 : x1 < y1) {
        float denom = y2 - sk_ieee_float_divide(x2 * y1, x1);
        if (checkForZero(denom)) {
            return false;
        }
        a2 = (y0 - y2 - sk_ieee_float_divide((x0 - x2) * y1, x1)) / denom;
    } else {
        float denom = sk_ieee_float_divide(y2 * x1, y1) - x2;
        if (checkForZero(denom)) {
            return false;
        }
        a2 = (sk_ieee_float_divide((y0 - y2) * x1, y1) - x0 + x2) / denom;
    }

    dst->setAll(a2 * srcPt[3].fX + srcPt[3].fX - srcPt[0].fX, a1 * srcPt[1].fX + srcPt[1].fX - srcPt[0].fX,
                srcPt[0].fX, a2 * srcPt[3].fY + srcPt[3].fY - srcPt[0].fY,
                a1 * srcPt[1].fY + srcPt[1].fY - srcPt[0].fY, srcPt[0].fY, a2, a1, 1);
    return true;
}

SkRect sortAsRect(float l, float t, float r, float b) {
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

} // namespace

uint8_t SkMatrix::computeTypeMask() const {
    unsigned mask = 0;

    if (fMat[kMPersp0] != 0 || fMat[kMPersp1] != 0 || fMat[kMPersp2] != 1) {
        // Under perspective the other bits no longer enable any shortcut.
        return static_cast<uint8_t>(kORableMasks);
    }

    if (fMat[kMTransX] != 0 || fMat[kMTransY] != 0) {
        mask |= kTranslate_Mask;
    }

    int m00 = as2sCompliment(fMat[kMScaleX]);
    int m01 = as2sCompliment(fMat[kMSkewX]);
    int m10 = as2sCompliment(fMat[kMSkewY]);
    int m11 = as2sCompliment(fMat[kMScaleY]);

    if (m01 | m10) {
        // Skew may scale unless it is a pure rotation; always flag scale so that a matrix and
        // its inverse share a type.
        mask |= kAffine_Mask | kScale_Mask;

        // Rects stay rects when the main diagonal is zero and the other one is not (90 degree turns).
        m01 = m01 != 0;
        m10 = m10 != 0;
        int dp0 = 0 == (m00 | m11);
        int ds1 = m01 & m10;
        mask |= (dp0 & ds1) << 4;
    } else {
        if ((m00 ^ kScalar1Int) | (m11 ^ kScalar1Int)) {
            mask |= kScale_Mask;
        }
        m00 = m00 != 0;
        m11 = m11 != 0;
        mask |= (m00 & m11) << 4;
    }
    return static_cast<uint8_t>(mask);
}

void SkMatrix::updateTranslateMask() {
    if ((fMat[kMTransX] != 0) | (fMat[kMTransY] != 0)) {
        fTypeMask |= kTranslate_Mask;
    } else {
        fTypeMask &= ~kTranslate_Mask;
    }
}

bool operator==(const SkMatrix& a, const SkMatrix& b) {
    for (int i = 0; i < 9; ++i) {
        if (a.fMat[i] != b.fMat[i]) {
            return false;
        }
    }
    return true;
}

void SkMatrix::get9(SkScalar buffer[9]) const {
    memcpy(buffer, fMat, 9 * sizeof(SkScalar));
}

SkMatrix& SkMatrix::set9(const SkScalar buffer[9]) {
    memcpy(fMat, buffer, 9 * sizeof(SkScalar));
    this->setTypeMask(kUnknown_Mask);
    return *this;
}

SkMatrix& SkMatrix::reset() {
    *this = SkMatrix();
    return *this;
}

void SkMatrix::setScaleTranslate(SkScalar sx, SkScalar sy, SkScalar tx, SkScalar ty) {
    fMat[kMScaleX] = sx;
    fMat[kMSkewX] = 0;
    fMat[kMTransX] = tx;
    fMat[kMSkewY] = 0;
    fMat[kMScaleY] = sy;
    fMat[kMTransY] = ty;
    fMat[kMPersp0] = 0;
    fMat[kMPersp1] = 0;
    fMat[kMPersp2] = 1;

    int mask = 0;
    if (sx != 1 || sy != 1) {
        mask |= kScale_Mask;
    }
    if (tx != 0.0f || ty != 0.0f) {
        mask |= kTranslate_Mask;
    }
    if (sx != 0 && sy != 0) {
        mask |= kRectStaysRect_Mask;
    }
    this->setTypeMask(mask);
}

SkMatrix& SkMatrix::setTranslate(SkScalar dx, SkScalar dy) {
    *this = SkMatrix(1, 0, dx, 0, 1, dy, 0, 0, 1,
                     (dx != 0 || dy != 0) ? kTranslate_Mask | kRectStaysRect_Mask
                                          : kIdentity_Mask | kRectStaysRect_Mask);
    return *this;
}

SkMatrix& SkMatrix::setScale(SkScalar sx, SkScalar sy, SkScalar px, SkScalar py) {
    if (1 == sx && 1 == sy) {
        this->reset();
    } else {
        this->setScaleTranslate(sx, sy, px - sx * px, py - sy * py);
    }
    return *this;
}

SkMatrix& SkMatrix::setScale(SkScalar sx, SkScalar sy) {
    const int rectMask = (sx == 0 || sy == 0) ? 0 : kRectStaysRect_Mask;
    *this = SkMatrix(sx, 0, 0, 0, sy, 0, 0, 0, 1,
                     (sx == 1 && sy == 1) ? kIdentity_Mask | rectMask : kScale_Mask | rectMask);
    return *this;
}

SkMatrix& SkMatrix::setSinCos(SkScalar sinV, SkScalar cosV, SkScalar px, SkScalar py) {
    const SkScalar oneMinusCosV = 1 - cosV;
    fMat[kMScaleX] = cosV;
    fMat[kMSkewX] = -sinV;
    fMat[kMTransX] = sdot(sinV, py, oneMinusCosV, px);
    fMat[kMSkewY] = sinV;
    fMat[kMScaleY] = cosV;
    fMat[kMTransY] = sdot(-sinV, px, oneMinusCosV, py);
    fMat[kMPersp0] = fMat[kMPersp1] = 0;
    fMat[kMPersp2] = 1;
    this->setTypeMask(kUnknown_Mask);
    return *this;
}

SkMatrix& SkMatrix::setSinCos(SkScalar sinV, SkScalar cosV) {
    return this->setAll(cosV, -sinV, 0, sinV, cosV, 0, 0, 0, 1);
}

SkMatrix& SkMatrix::setRotate(SkScalar degrees, SkScalar px, SkScalar py) {
    SkScalar rad = SkDegreesToRadians(degrees);
    return this->setSinCos(SkScalarSinSnapToZero(rad), SkScalarCosSnapToZero(rad), px, py);
}

SkMatrix& SkMatrix::setRotate(SkScalar degrees) {
    SkScalar rad = SkDegreesToRadians(degrees);
    return this->setSinCos(SkScalarSinSnapToZero(rad), SkScalarCosSnapToZero(rad));
}

SkMatrix& SkMatrix::setSkew(SkScalar kx, SkScalar ky, SkScalar px, SkScalar py) {
    return this->setAll(1, kx, -kx * py, ky, 1, -ky * px, 0, 0, 1);
}

SkMatrix& SkMatrix::setSkew(SkScalar kx, SkScalar ky) {
    return this->setAll(1, kx, 0, ky, 1, 0, 0, 0, 1);
}

SkMatrix& SkMatrix::setConcat(const SkMatrix& a, const SkMatrix& b) {
    TypeMask aType = a.getType();
    TypeMask bType = b.getType();

    if (a.isTriviallyIdentity()) {
        *this = b;
    } else if (b.isTriviallyIdentity()) {
        *this = a;
    } else if (onlyScaleAndTranslate(aType | bType)) {
        this->setScaleTranslate(a.fMat[kMScaleX] * b.fMat[kMScaleX], a.fMat[kMScaleY] * b.fMat[kMScaleY],
                                a.fMat[kMScaleX] * b.fMat[kMTransX] + a.fMat[kMTransX],
                                a.fMat[kMScaleY] * b.fMat[kMTransY] + a.fMat[kMTransY]);
    } else {
        SkMatrix tmp;
        if ((aType | bType) & kPerspective_Mask) {
            tmp.fMat[kMScaleX] = rowcol3(&a.fMat[0], &b.fMat[0]);
            tmp.fMat[kMSkewX] = rowcol3(&a.fMat[0], &b.fMat[1]);
            tmp.fMat[kMTransX] = rowcol3(&a.fMat[0], &b.fMat[2]);
            tmp.fMat[kMSkewY] = rowcol3(&a.fMat[3], &b.fMat[0]);
            tmp.fMat[kMScaleY] = rowcol3(&a.fMat[3], &b.fMat[1]);
            tmp.fMat[kMTransY] = rowcol3(&a.fMat[3], &b.fMat[2]);
            tmp.fMat[kMPersp0] = rowcol3(&a.fMat[6], &b.fMat[0]);
            tmp.fMat[kMPersp1] = rowcol3(&a.fMat[6], &b.fMat[1]);
            tmp.fMat[kMPersp2] = rowcol3(&a.fMat[6], &b.fMat[2]);
        } else {
            tmp.fMat[kMScaleX] =
                muladdmul(a.fMat[kMScaleX], b.fMat[kMScaleX], a.fMat[kMSkewX], b.fMat[kMSkewY]);
            tmp.fMat[kMSkewX] =
                muladdmul(a.fMat[kMScaleX], b.fMat[kMSkewX], a.fMat[kMSkewX], b.fMat[kMScaleY]);
            tmp.fMat[kMTransX] =
                muladdmul(a.fMat[kMScaleX], b.fMat[kMTransX], a.fMat[kMSkewX], b.fMat[kMTransY]) +
                a.fMat[kMTransX];
            tmp.fMat[kMSkewY] =
                muladdmul(a.fMat[kMSkewY], b.fMat[kMScaleX], a.fMat[kMScaleY], b.fMat[kMSkewY]);
            tmp.fMat[kMScaleY] =
                muladdmul(a.fMat[kMSkewY], b.fMat[kMSkewX], a.fMat[kMScaleY], b.fMat[kMScaleY]);
            tmp.fMat[kMTransY] =
                muladdmul(a.fMat[kMSkewY], b.fMat[kMTransX], a.fMat[kMScaleY], b.fMat[kMTransY]) +
                a.fMat[kMTransY];
            tmp.fMat[kMPersp0] = 0;
            tmp.fMat[kMPersp1] = 0;
            tmp.fMat[kMPersp2] = 1;
        }
        tmp.setTypeMask(kUnknown_Mask);
        *this = tmp;
    }
    return *this;
}

SkMatrix& SkMatrix::preTranslate(SkScalar dx, SkScalar dy) {
    const unsigned mask = this->getType();
    if (mask <= kTranslate_Mask) {
        fMat[kMTransX] += dx;
        fMat[kMTransY] += dy;
    } else if (mask & kPerspective_Mask) {
        SkMatrix m;
        m.setTranslate(dx, dy);
        return this->preConcat(m);
    } else {
        fMat[kMTransX] += sdot(fMat[kMScaleX], dx, fMat[kMSkewX], dy);
        fMat[kMTransY] += sdot(fMat[kMSkewY], dx, fMat[kMScaleY], dy);
    }
    this->updateTranslateMask();
    return *this;
}

SkMatrix& SkMatrix::postTranslate(SkScalar dx, SkScalar dy) {
    if (this->hasPerspective()) {
        SkMatrix m;
        m.setTranslate(dx, dy);
        this->postConcat(m);
    } else {
        fMat[kMTransX] += dx;
        fMat[kMTransY] += dy;
        this->updateTranslateMask();
    }
    return *this;
}

SkMatrix& SkMatrix::preScale(SkScalar sx, SkScalar sy, SkScalar px, SkScalar py) {
    if (1 == sx && 1 == sy) {
        return *this;
    }
    SkMatrix m;
    m.setScale(sx, sy, px, py);
    return this->preConcat(m);
}

SkMatrix& SkMatrix::preScale(SkScalar sx, SkScalar sy) {
    if (1 == sx && 1 == sy) {
        return *this;
    }
    // Scaling columns in place is exact and cheaper than a full concat.
    fMat[kMScaleX] *= sx;
    fMat[kMSkewY] *= sx;
    fMat[kMPersp0] *= sx;
    fMat[kMSkewX] *= sy;
    fMat[kMScaleY] *= sy;
    fMat[kMPersp1] *= sy;
    this->setTypeMask(kUnknown_Mask);
    return *this;
}

SkMatrix& SkMatrix::postScale(SkScalar sx, SkScalar sy, SkScalar px, SkScalar py) {
    if (1 == sx && 1 == sy) {
        return *this;
    }
    SkMatrix m;
    m.setScale(sx, sy, px, py);
    return this->postConcat(m);
}

SkMatrix& SkMatrix::postScale(SkScalar sx, SkScalar sy) {
    if (1 == sx && 1 == sy) {
        return *this;
    }
    SkMatrix m;
    m.setScale(sx, sy);
    return this->postConcat(m);
}

SkMatrix& SkMatrix::preRotate(SkScalar degrees, SkScalar px, SkScalar py) {
    SkMatrix m;
    m.setRotate(degrees, px, py);
    return this->preConcat(m);
}

SkMatrix& SkMatrix::preRotate(SkScalar degrees) {
    SkMatrix m;
    m.setRotate(degrees);
    return this->preConcat(m);
}

SkMatrix& SkMatrix::postRotate(SkScalar degrees, SkScalar px, SkScalar py) {
    SkMatrix m;
    m.setRotate(degrees, px, py);
    return this->postConcat(m);
}

SkMatrix& SkMatrix::postRotate(SkScalar degrees) {
    SkMatrix m;
    m.setRotate(degrees);
    return this->postConcat(m);
}

SkMatrix& SkMatrix::preSkew(SkScalar kx, SkScalar ky, SkScalar px, SkScalar py) {
    SkMatrix m;
    m.setSkew(kx, ky, px, py);
    return this->preConcat(m);
}

SkMatrix& SkMatrix::preSkew(SkScalar kx, SkScalar ky) {
    SkMatrix m;
    m.setSkew(kx, ky);
    return this->preConcat(m);
}

SkMatrix& SkMatrix::postSkew(SkScalar kx, SkScalar ky, SkScalar px, SkScalar py) {
    SkMatrix m;
    m.setSkew(kx, ky, px, py);
    return this->postConcat(m);
}

SkMatrix& SkMatrix::postSkew(SkScalar kx, SkScalar ky) {
    SkMatrix m;
    m.setSkew(kx, ky);
    return this->postConcat(m);
}

SkMatrix& SkMatrix::preConcat(const SkMatrix& mat) {
    if (!mat.isIdentity()) {
        this->setConcat(*this, mat);
    }
    return *this;
}

SkMatrix& SkMatrix::postConcat(const SkMatrix& mat) {
    if (!mat.isIdentity()) {
        this->setConcat(mat, *this);
    }
    return *this;
}

bool SkMatrix::setRectToRect(const SkRect& src, const SkRect& dst, ScaleToFit align) {
    if (src.isEmpty()) {
        this->reset();
        return false;
    }

    if (dst.isEmpty()) {
        this->setAll(0, 0, 0, 0, 0, 0, 0, 0, 1);
    } else {
        SkScalar tx, sx = dst.width() / src.width();
        SkScalar ty, sy = dst.height() / src.height();
        bool xLarger = false;

        if (align != kFill_ScaleToFit) {
            if (sx > sy) {
                xLarger = true;
                sx = sy;
            } else {
                sy = sx;
            }
        }

        tx = dst.fLeft - src.fLeft * sx;
        ty = dst.fTop - src.fTop * sy;
        if (align == kCenter_ScaleToFit || align == kEnd_ScaleToFit) {
            SkScalar diff;
            if (xLarger) {
                diff = dst.width() - src.width() * sy;
            } else {
                diff = dst.height() - src.height() * sy;
            }
            if (align == kCenter_ScaleToFit) {
                diff = SkScalarHalf(diff);
            }
            if (xLarger) {
                tx += diff;
            } else {
                ty += diff;
            }
        }
        this->setScaleTranslate(sx, sy, tx, ty);
    }
    return true;
}

bool SkMatrix::setPolyToPoly(const SkPoint src[], const SkPoint dst[], int count) {
    if (static_cast<unsigned>(count) > 4) {
        SkDebugf("--- SkMatrix::setPolyToPoly count out of range %d\n", count);
        return false;
    }
    if (0 == count) {
        this->reset();
        return true;
    }
    if (1 == count) {
        this->setTranslate(dst[0].fX - src[0].fX, dst[0].fY - src[0].fY);
        return true;
    }

    using PolyProc = bool (*)(const SkPoint[], SkMatrix*);
    const PolyProc procs[] = {poly2Proc, poly3Proc, poly4Proc};
    PolyProc proc = procs[count - 2];

    // Map src to the unit square and back out onto dst.
    SkMatrix tempMap, result;
    if (!proc(src, &tempMap)) {
        return false;
    }
    if (!tempMap.invert(&result)) {
        return false;
    }
    if (!proc(dst, &tempMap)) {
        return false;
    }
    this->setConcat(tempMap, result);
    return true;
}

bool SkMatrix::invertNonIdentity(SkMatrix* inv) const {
    TypeMask mask = this->getType();

    if (0 == (mask & ~(kScale_Mask | kTranslate_Mask))) {
        bool invertible = true;
        if (inv) {
            if (mask & kScale_Mask) {
                SkScalar invX = sk_ieee_float_divide(1.f, fMat[kMScaleX]);
                SkScalar invY = sk_ieee_float_divide(1.f, fMat[kMScaleY]);
                // Denormal scales overflow when inverted.
                if (!SkScalarsAreFinite(invX, invY)) {
                    return false;
                }
                // inv may alias this, so read the translation before writing.
                const SkScalar tx = -fMat[kMTransX] * invX;
                const SkScalar ty = -fMat[kMTransY] * invY;
                inv->fMat[kMSkewX] = inv->fMat[kMSkewY] = inv->fMat[kMPersp0] = inv->fMat[kMPersp1] = 0;
                inv->fMat[kMScaleX] = invX;
                inv->fMat[kMScaleY] = invY;
                inv->fMat[kMPersp2] = 1;
                inv->fMat[kMTransX] = tx;
                inv->fMat[kMTransY] = ty;
                inv->setTypeMask(mask | kRectStaysRect_Mask);
            } else {
                inv->setTranslate(-fMat[kMTransX], -fMat[kMTransY]);
            }
        } else {
            if (!fMat[kMScaleX] || !fMat[kMScaleY]) {
                invertible = false;
            }
        }
        return invertible;
    }

    const bool isPersp = (mask & kPerspective_Mask) != 0;
    double invDet = invDeterminant(fMat, isPersp);
    if (invDet == 0) {
        return false;
    }

    SkMatrix storage;
    computeInverse(storage.fMat, fMat, invDet, isPersp);
    if (!storage.isFinite()) {
        return false;
    }
    storage.setTypeMask(fTypeMask);
    if (inv) {
        *inv = storage;
    }
    return true;
}

void SkMatrix::SetAffineIdentity(SkScalar affine[6]) {
    affine[kAScaleX] = 1;
    affine[kASkewY] = 0;
    affine[kASkewX] = 0;
    affine[kAScaleY] = 1;
    affine[kATransX] = 0;
    affine[kATransY] = 0;
}

bool SkMatrix::asAffine(SkScalar affine[6]) const {
    if (this->hasPerspective()) {
        return false;
    }
    if (affine) {
        affine[kAScaleX] = fMat[kMScaleX];
        affine[kASkewY] = fMat[kMSkewY];
        affine[kASkewX] = fMat[kMSkewX];
        affine[kAScaleY] = fMat[kMScaleY];
        affine[kATransX] = fMat[kMTransX];
        affine[kATransY] = fMat[kMTransY];
    }
    return true;
}

SkMatrix& SkMatrix::setAffine(const SkScalar buffer[6]) {
    return this->setAll(buffer[kAScaleX], buffer[kASkewX], buffer[kATransX], buffer[kASkewY],
                        buffer[kAScaleY], buffer[kATransY], 0, 0, 1);
}

void SkMatrix::mapPoints(SkPoint dst[], const SkPoint src[], int count) const {
    const TypeMask mask = this->getType();
    const float sx = fMat[kMScaleX], kx = fMat[kMSkewX], tx = fMat[kMTransX];
    const float ky = fMat[kMSkewY], sy = fMat[kMScaleY], ty = fMat[kMTransY];
    if (mask == kIdentity_Mask) {
        if (dst != src && count > 0) {
            memmove(dst, src, count * sizeof(SkPoint));
        }
    } else if (mask == kTranslate_Mask) {
        for (int i = 0; i < count; ++i) {
            dst[i] = {src[i].fX + tx, src[i].fY + ty};
        }
    } else if (mask == kScale_Mask) {
        for (int i = 0; i < count; ++i) {
            dst[i] = {src[i].fX * sx, src[i].fY * sy};
        }
    } else if (!(mask & (kAffine_Mask | kPerspective_Mask))) {
        for (int i = 0; i < count; ++i) {
            dst[i] = {src[i].fX * sx + tx, src[i].fY * sy + ty};
        }
    } else if (!(mask & kPerspective_Mask)) {
        for (int i = 0; i < count; ++i) {
            const float x = src[i].fX, y = src[i].fY;
            dst[i] = {x * sx + y * kx + tx, y * sy + x * ky + ty};
        }
    } else {
        for (int i = 0; i < count; ++i) {
            const float x = src[i].fX, y = src[i].fY;
            float X = sdot(x, sx, y, kx) + tx;
            float Y = sdot(x, ky, y, sy) + ty;
            float z = sdot(x, fMat[kMPersp0], y, fMat[kMPersp1]) + fMat[kMPersp2];
            if (z) {
                z = 1 / z;
            }
            dst[i] = {X * z, Y * z};
        }
    }
}

void SkMatrix::mapHomogeneousPoints(SkPoint3 dst[], const SkPoint3 src[], int count) const {
    if (this->isIdentity()) {
        if (dst != src && count > 0) {
            memmove(dst, src, count * sizeof(SkPoint3));
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        const SkPoint3 s = src[i];
        dst[i] = {fMat[0] * s.fX + fMat[1] * s.fY + fMat[2] * s.fZ,
                  fMat[3] * s.fX + fMat[4] * s.fY + fMat[5] * s.fZ,
                  fMat[6] * s.fX + fMat[7] * s.fY + fMat[8] * s.fZ};
    }
}

void SkMatrix::mapXY(SkScalar x, SkScalar y, SkPoint* result) const {
    SkPoint pt = {x, y};
    this->mapPoints(result, &pt, 1);
}

SkPoint SkMatrix::mapOrigin() const {
    SkScalar x = this->getTranslateX();
    SkScalar y = this->getTranslateY();
    if (this->hasPerspective()) {
        SkScalar w = fMat[kMPersp2];
        if (w) {
            w = 1 / w;
        }
        x *= w;
        y *= w;
    }
    return {x, y};
}

void SkMatrix::mapVectors(SkPoint dst[], const SkPoint src[], int count) const {
    if (this->hasPerspective()) {
        SkPoint origin = this->mapXY(0, 0);
        for (int i = count - 1; i >= 0; --i) {
            SkPoint tmp = this->mapXY(src[i].fX, src[i].fY);
            dst[i].set(tmp.fX - origin.fX, tmp.fY - origin.fY);
        }
    } else {
        SkMatrix tmp = *this;
        tmp.fMat[kMTransX] = tmp.fMat[kMTransY] = 0;
        tmp.setTypeMask(kUnknown_Mask);
        tmp.mapPoints(dst, src, count);
    }
}

void SkMatrix::mapRectScaleTranslate(SkRect* dst, const SkRect& src) const {
    const SkScalar sx = fMat[kMScaleX], sy = fMat[kMScaleY], tx = fMat[kMTransX], ty = fMat[kMTransY];
    *dst = sortAsRect(src.fLeft * sx + tx, src.fTop * sy + ty, src.fRight * sx + tx, src.fBottom * sy + ty);
}

bool SkMatrix::mapRect(SkRect* dst, const SkRect& src, SkApplyPerspectiveClip pc) const {
    if (this->getType() <= kTranslate_Mask) {
        const SkScalar tx = fMat[kMTransX], ty = fMat[kMTransY];
        *dst = sortAsRect(src.fLeft + tx, src.fTop + ty, src.fRight + tx, src.fBottom + ty);
        return true;
    }
    if (this->isScaleTranslate()) {
        this->mapRectScaleTranslate(dst, src);
        return true;
    }
    if (pc == SkApplyPerspectiveClip::kYes && this->hasPerspective()) {
        SkPoint quad[4];
        src.toQuad(quad);
        *dst = skc::perspectiveClippedBounds(*this, quad, 4);
        return false;
    }
    SkPoint quad[4];
    src.toQuad(quad);
    this->mapPoints(quad, quad, 4);
    dst->setBoundsNoCheck(quad, 4);
    return this->rectStaysRect();
}

SkScalar SkMatrix::mapRadius(SkScalar radius) const {
    SkVector vec[2];
    vec[0].set(radius, 0);
    vec[1].set(0, radius);
    this->mapVectors(vec, 2);
    SkScalar d0 = vec[0].length();
    SkScalar d1 = vec[1].length();
    return SkScalarSqrt(d0 * d1);
}

SkScalar SkMatrix::getMinScale() const {
    SkScalar factor[2];
    if (scaleFactors(ScaleFactor::kMin, this->getType(), fMat, factor)) {
        return factor[0];
    }
    return -1;
}

SkScalar SkMatrix::getMaxScale() const {
    SkScalar factor[2];
    if (scaleFactors(ScaleFactor::kMax, this->getType(), fMat, factor)) {
        return factor[0];
    }
    return -1;
}

bool SkMatrix::getMinMaxScales(SkScalar factors[2]) const {
    return scaleFactors(ScaleFactor::kBoth, this->getType(), fMat, factors);
}

const SkMatrix& SkMatrix::I() {
    static constexpr SkMatrix identity;
    return identity;
}

const SkMatrix& SkMatrix::InvalidMatrix() {
    static constexpr SkMatrix invalid(SK_ScalarMax, SK_ScalarMax, SK_ScalarMax, SK_ScalarMax, SK_ScalarMax,
                                      SK_ScalarMax, SK_ScalarMax, SK_ScalarMax, SK_ScalarMax,
                                      kTranslate_Mask | kScale_Mask | kAffine_Mask | kPerspective_Mask);
    return invalid;
}

void SkMatrix::dump() const {
    SkString str;
    str.appendf("[%8.4f %8.4f %8.4f][%8.4f %8.4f %8.4f][%8.4f %8.4f %8.4f]", fMat[0], fMat[1], fMat[2],
                fMat[3], fMat[4], fMat[5], fMat[6], fMat[7], fMat[8]);
    SkDebugf("%s\n", str.c_str());
}
