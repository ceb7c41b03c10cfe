#pragma once

#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"
#include "include/core/SkScalar.h"
#include "include/core/SkTypes.h"

#include <cstdint>

struct SkPoint3;

// Whether mapping through a perspective matrix clips geometry to the w > 0 side first.
enum class SkApplyPerspectiveClip {
    kNo,
    kYes,
};

// 3x3 transform, row major: [scaleX skewX transX][skewY scaleY transY][persp0 persp1 persp2].
// Caches a bit mask describing what kind of transform it holds.
class SK_API SkMatrix {
public:
    constexpr SkMatrix() : SkMatrix(1, 0, 0, 0, 1, 0, 0, 0, 1, kIdentity_Mask | kRectStaysRect_Mask) {}

    [[nodiscard]] static SkMatrix Scale(SkScalar sx, SkScalar sy) {
        SkMatrix m;
        m.setScale(sx, sy);
        return m;
    }

    [[nodiscard]] static SkMatrix Translate(SkScalar dx, SkScalar dy) {
        SkMatrix m;
        m.setTranslate(dx, dy);
        return m;
    }
    [[nodiscard]] static SkMatrix Translate(SkVector t) { return Translate(t.x(), t.y()); }
    [[nodiscard]] static SkMatrix Translate(SkIVector t) {
        return Translate(static_cast<SkScalar>(t.x()), static_cast<SkScalar>(t.y()));
    }

    [[nodiscard]] static SkMatrix RotateDeg(SkScalar deg) {
        SkMatrix m;
        m.setRotate(deg);
        return m;
    }
    [[nodiscard]] static SkMatrix RotateDeg(SkScalar deg, SkPoint pt) {
        SkMatrix m;
        m.setRotate(deg, pt.x(), pt.y());
        return m;
    }
    [[nodiscard]] static SkMatrix RotateRad(SkScalar rad) { return RotateDeg(SkRadiansToDegrees(rad)); }

    [[nodiscard]] static SkMatrix Skew(SkScalar kx, SkScalar ky) {
        SkMatrix m;
        m.setSkew(kx, ky);
        return m;
    }

    enum ScaleToFit {
        kFill_ScaleToFit,
        kStart_ScaleToFit,
        kCenter_ScaleToFit,
        kEnd_ScaleToFit,
    };

    [[nodiscard]] static SkMatrix RectToRect(const SkRect& src, const SkRect& dst,
                                             ScaleToFit mode = kFill_ScaleToFit) {
        return MakeRectToRect(src, dst, mode);
    }

    [[nodiscard]] static SkMatrix MakeAll(SkScalar scaleX, SkScalar skewX, SkScalar transX, SkScalar skewY,
                                          SkScalar scaleY, SkScalar transY, SkScalar pers0, SkScalar pers1,
                                          SkScalar pers2) {
        SkMatrix m;
        m.setAll(scaleX, skewX, transX, skewY, scaleY, transY, pers0, pers1, pers2);
        return m;
    }

    enum TypeMask {
        kIdentity_Mask = 0,
        kTranslate_Mask = 0x01,
        kScale_Mask = 0x02,
        kAffine_Mask = 0x04,
        kPerspective_Mask = 0x08,
    };

    TypeMask getType() const {
        if (fTypeMask & kUnknown_Mask) {
            fTypeMask = this->computeTypeMask();
        }
        return static_cast<TypeMask>(fTypeMask & 0xF);
    }

    bool isIdentity() const { return this->getType() == 0; }
    bool isScaleTranslate() const { return !(this->getType() & ~(kScale_Mask | kTranslate_Mask)); }
    bool isTranslate() const { return !(this->getType() & ~(kTranslate_Mask)); }

    // True when axis-aligned rectangles map to axis-aligned rectangles (no perspective,
    // non-degenerate, rotations only by multiples of 90 degrees).
    bool rectStaysRect() const {
        if (fTypeMask & kUnknown_Mask) {
            fTypeMask = this->computeTypeMask();
        }
        return (fTypeMask & kRectStaysRect_Mask) != 0;
    }
    bool preservesAxisAlignment() const { return this->rectStaysRect(); }

    bool hasPerspective() const { return (this->getType() & kPerspective_Mask) != 0; }

    static constexpr int kMScaleX = 0;
    static constexpr int kMSkewX = 1;
    static constexpr int kMTransX = 2;
    static constexpr int kMSkewY = 3;
    static constexpr int kMScaleY = 4;
    static constexpr int kMTransY = 5;
    static constexpr int kMPersp0 = 6;
    static constexpr int kMPersp1 = 7;
    static constexpr int kMPersp2 = 8;

    // Indices into the 2x3 column-major affine array used by setAffine/asAffine.
    static constexpr int kAScaleX = 0;
    static constexpr int kASkewY = 1;
    static constexpr int kASkewX = 2;
    static constexpr int kAScaleY = 3;
    static constexpr int kATransX = 4;
    static constexpr int kATransY = 5;

    SkScalar operator[](int index) const {
        SkASSERT(static_cast<unsigned>(index) < 9);
        return fMat[index];
    }
    SkScalar get(int index) const {
        SkASSERT(static_cast<unsigned>(index) < 9);
        return fMat[index];
    }
    SkScalar rc(int r, int c) const {
        SkASSERT(r >= 0 && r <= 2);
        SkASSERT(c >= 0 && c <= 2);
        return fMat[r * 3 + c];
    }

    SkScalar getScaleX() const { return fMat[kMScaleX]; }
    SkScalar getScaleY() const { return fMat[kMScaleY]; }
    SkScalar getSkewY() const { return fMat[kMSkewY]; }
    SkScalar getSkewX() const { return fMat[kMSkewX]; }
    SkScalar getTranslateX() const { return fMat[kMTransX]; }
    SkScalar getTranslateY() const { return fMat[kMTransY]; }
    SkScalar getPerspX() const { return fMat[kMPersp0]; }
    SkScalar getPerspY() const { return fMat[kMPersp1]; }

    // Writable element; the type mask is recomputed on next use.
    SkScalar& operator[](int index) {
        SkASSERT(static_cast<unsigned>(index) < 9);
        this->setTypeMask(kUnknown_Mask);
        return fMat[index];
    }

    SkMatrix& set(int index, SkScalar value) {
        SkASSERT(static_cast<unsigned>(index) < 9);
        fMat[index] = value;
        this->setTypeMask(kUnknown_Mask);
        return *this;
    }

    SkMatrix& setScaleX(SkScalar v) { return this->set(kMScaleX, v); }
    SkMatrix& setScaleY(SkScalar v) { return this->set(kMScaleY, v); }
    SkMatrix& setSkewY(SkScalar v) { return this->set(kMSkewY, v); }
    SkMatrix& setSkewX(SkScalar v) { return this->set(kMSkewX, v); }
    SkMatrix& setTranslateX(SkScalar v) { return this->set(kMTransX, v); }
    SkMatrix& setTranslateY(SkScalar v) { return this->set(kMTransY, v); }
    SkMatrix& setPerspX(SkScalar v) { return this->set(kMPersp0, v); }
    SkMatrix& setPerspY(SkScalar v) { return this->set(kMPersp1, v); }

    SkMatrix& setAll(SkScalar scaleX, SkScalar skewX, SkScalar transX, SkScalar skewY, SkScalar scaleY,
                     SkScalar transY, SkScalar persp0, SkScalar persp1, SkScalar persp2) {
        fMat[kMScaleX] = scaleX;
        fMat[kMSkewX] = skewX;
        fMat[kMTransX] = transX;
        fMat[kMSkewY] = skewY;
        fMat[kMScaleY] = scaleY;
        fMat[kMTransY] = transY;
        fMat[kMPersp0] = persp0;
        fMat[kMPersp1] = persp1;
        fMat[kMPersp2] = persp2;
        this->setTypeMask(kUnknown_Mask);
        return *this;
    }

    void get9(SkScalar buffer[9]) const;
    SkMatrix& set9(const SkScalar buffer[9]);

    SkMatrix& reset();
    SkMatrix& setIdentity() { return this->reset(); }

    SkMatrix& setTranslate(SkScalar dx, SkScalar dy);
    SkMatrix& setTranslate(const SkVector& v) { return this->setTranslate(v.fX, v.fY); }

    SkMatrix& setScale(SkScalar sx, SkScalar sy, SkScalar px, SkScalar py);
    SkMatrix& setScale(SkScalar sx, SkScalar sy);

    SkMatrix& setRotate(SkScalar degrees, SkScalar px, SkScalar py);
    SkMatrix& setRotate(SkScalar degrees);

    SkMatrix& setSinCos(SkScalar sinValue, SkScalar cosValue, SkScalar px, SkScalar py);
    SkMatrix& setSinCos(SkScalar sinValue, SkScalar cosValue);

    SkMatrix& setSkew(SkScalar kx, SkScalar ky, SkScalar px, SkScalar py);
    SkMatrix& setSkew(SkScalar kx, SkScalar ky);

    // this = a * b: points are mapped by b first, then by a.
    SkMatrix& setConcat(const SkMatrix& a, const SkMatrix& b);

    SkMatrix& preTranslate(SkScalar dx, SkScalar dy);
    SkMatrix& preScale(SkScalar sx, SkScalar sy, SkScalar px, SkScalar py);
    SkMatrix& preScale(SkScalar sx, SkScalar sy);
    SkMatrix& preRotate(SkScalar degrees, SkScalar px, SkScalar py);
    SkMatrix& preRotate(SkScalar degrees);
    SkMatrix& preSkew(SkScalar kx, SkScalar ky, SkScalar px, SkScalar py);
    SkMatrix& preSkew(SkScalar kx, SkScalar ky);
    SkMatrix& preConcat(const SkMatrix& other);

    SkMatrix& postTranslate(SkScalar dx, SkScalar dy);
    SkMatrix& postScale(SkScalar sx, SkScalar sy, SkScalar px, SkScalar py);
    SkMatrix& postScale(SkScalar sx, SkScalar sy);
    SkMatrix& postRotate(SkScalar degrees, SkScalar px, SkScalar py);
    SkMatrix& postRotate(SkScalar degrees);
    SkMatrix& postSkew(SkScalar kx, SkScalar ky, SkScalar px, SkScalar py);
    SkMatrix& postSkew(SkScalar kx, SkScalar ky);
    SkMatrix& postConcat(const SkMatrix& other);

    // Maps src onto dst; returns false (and resets to identity) when src is empty.
    bool setRectToRect(const SkRect& src, const SkRect& dst, ScaleToFit stf);

    static SkMatrix MakeRectToRect(const SkRect& src, const SkRect& dst, ScaleToFit stf) {
        SkMatrix m;
        m.setRectToRect(src, dst, stf);
        return m;
    }

    // Maps count (0 to 4) src points onto dst; returns false when that cannot be done.
    bool setPolyToPoly(const SkPoint src[], const SkPoint dst[], int count);

    // Returns false, leaving inverse unchanged, when the matrix is singular or its inverse not finite.
    [[nodiscard]] bool invert(SkMatrix* inverse) const {
        if (this->isIdentity()) {
            if (inverse) {
                inverse->reset();
            }
            return true;
        }
        return this->invertNonIdentity(inverse);
    }

    static void SetAffineIdentity(SkScalar affine[6]);

    // Fills affine (column major) and returns true unless the matrix has perspective.
    [[nodiscard]] bool asAffine(SkScalar affine[6]) const;

    SkMatrix& setAffine(const SkScalar affine[6]);

    void mapPoints(SkPoint dst[], const SkPoint src[], int count) const;
    void mapPoints(SkPoint pts[], int count) const { this->mapPoints(pts, pts, count); }

    void mapHomogeneousPoints(SkPoint3 dst[], const SkPoint3 src[], int count) const;

    SkPoint mapPoint(SkPoint pt) const {
        SkPoint result;
        this->mapXY(pt.x(), pt.y(), &result);
        return result;
    }

    void mapXY(SkScalar x, SkScalar y, SkPoint* result) const;
    SkPoint mapXY(SkScalar x, SkScalar y) const {
        SkPoint result;
        this->mapXY(x, y, &result);
        return result;
    }

    SkPoint mapOrigin() const;

    // Maps vectors: translation is ignored; under perspective, relative to the mapped origin.
    void mapVectors(SkVector dst[], const SkVector src[], int count) const;
    void mapVectors(SkVector vecs[], int count) const { this->mapVectors(vecs, vecs, count); }

    void mapVector(SkScalar dx, SkScalar dy, SkVector* result) const {
        SkVector vec = {dx, dy};
        this->mapVectors(result, &vec, 1);
    }
    SkVector mapVector(SkScalar dx, SkScalar dy) const {
        SkVector vec = {dx, dy};
        this->mapVectors(&vec, &vec, 1);
        return vec;
    }

    // Bounds of the mapped rectangle; returns true when the result is exactly the mapped shape.
    bool mapRect(SkRect* dst, const SkRect& src,
                 SkApplyPerspectiveClip pc = SkApplyPerspectiveClip::kYes) const;
    bool mapRect(SkRect* rect, SkApplyPerspectiveClip pc = SkApplyPerspectiveClip::kYes) const {
        return this->mapRect(rect, *rect, pc);
    }
    SkRect mapRect(const SkRect& src, SkApplyPerspectiveClip pc = SkApplyPerspectiveClip::kYes) const {
        SkRect dst;
        (void)this->mapRect(&dst, src, pc);
        return dst;
    }

    void mapRectToQuad(SkPoint dst[4], const SkRect& rect) const {
        rect.toQuad(dst);
        this->mapPoints(dst, 4);
    }

    void mapRectScaleTranslate(SkRect* dst, const SkRect& src) const;

    // Geometric mean of the lengths of the mapped unit axis vectors, times radius.
    SkScalar mapRadius(SkScalar radius) const;

    void dump() const;

    // Smallest and largest stretch of the upper 2x2 part; -1 (or false) under perspective.
    SkScalar getMinScale() const;
    SkScalar getMaxScale() const;
    [[nodiscard]] bool getMinMaxScales(SkScalar scaleFactors[2]) const;

    static const SkMatrix& I();
    static const SkMatrix& InvalidMatrix();

    static SkMatrix Concat(const SkMatrix& a, const SkMatrix& b) {
        SkMatrix result;
        result.setConcat(a, b);
        return result;
    }

    friend SkMatrix operator*(const SkMatrix& a, const SkMatrix& b) { return Concat(a, b); }

    void dirtyMatrixTypeCache() { this->setTypeMask(kUnknown_Mask); }

    void setScaleTranslate(SkScalar sx, SkScalar sy, SkScalar tx, SkScalar ty);

    bool isFinite() const { return SkScalarsAreFinite(fMat, 9); }

    // Element-wise float comparison, so 0 == -0 and NaN differs from itself.
    friend SK_API bool operator==(const SkMatrix& a, const SkMatrix& b);
    friend SK_API bool operator!=(const SkMatrix& a, const SkMatrix& b) { return !(a == b); }

private:
    static constexpr int kRectStaysRect_Mask = 0x10;
    static constexpr int kUnknown_Mask = 0x80;
    static constexpr int kORableMasks = kTranslate_Mask | kScale_Mask | kAffine_Mask | kPerspective_Mask;

    constexpr SkMatrix(SkScalar sx, SkScalar kx, SkScalar tx, SkScalar ky, SkScalar sy, SkScalar ty,
                       SkScalar p0, SkScalar p1, SkScalar p2, uint32_t typeMask)
        : fMat{sx, kx, tx, ky, sy, ty, p0, p1, p2}, fTypeMask(typeMask) {}

    uint8_t computeTypeMask() const;
    void setTypeMask(int mask) { fTypeMask = static_cast<uint8_t>(mask); }
    bool isTriviallyIdentity() const {
        if (fTypeMask & kUnknown_Mask) {
            return false;
        }
        return (fTypeMask & 0xF) == 0;
    }
    void updateTranslateMask();
    bool invertNonIdentity(SkMatrix* inverse) const;

    SkScalar fMat[9];
    mutable uint32_t fTypeMask;
};
