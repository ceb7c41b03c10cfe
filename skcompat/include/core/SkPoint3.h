#pragma once

#include "include/core/SkPoint.h"
#include "include/core/SkScalar.h"
#include "include/core/SkTypes.h"

struct SK_API SkPoint3 {
    SkScalar fX, fY, fZ;

    static SkPoint3 Make(SkScalar x, SkScalar y, SkScalar z) { return {x, y, z}; }

    SkScalar x() const { return fX; }
    SkScalar y() const { return fY; }
    SkScalar z() const { return fZ; }

    void set(SkScalar x, SkScalar y, SkScalar z) {
        fX = x;
        fY = y;
        fZ = z;
    }

    friend bool operator==(const SkPoint3& p, const SkPoint3& q) {
        return p.fX == q.fX && p.fY == q.fY && p.fZ == q.fZ;
    }
    friend bool operator!=(const SkPoint3& p, const SkPoint3& q) { return !(p == q); }

    // Falls back to double precision when the squared length overflows a float.
    static SkScalar Length(SkScalar x, SkScalar y, SkScalar z);

    SkScalar length() const { return SkPoint3::Length(fX, fY, fZ); }

    // Scales to unit length; on failure sets (0, 0, 0) and returns false.
    bool normalize();

    SkPoint3 makeScale(SkScalar scale) const { return {scale * fX, scale * fY, scale * fZ}; }

    void scale(SkScalar value) {
        fX *= value;
        fY *= value;
        fZ *= value;
    }

    SkPoint3 operator-() const { return {-fX, -fY, -fZ}; }

    friend SkPoint3 operator-(const SkPoint3& a, const SkPoint3& b) {
        return {a.fX - b.fX, a.fY - b.fY, a.fZ - b.fZ};
    }
    friend SkPoint3 operator+(const SkPoint3& a, const SkPoint3& b) {
        return {a.fX + b.fX, a.fY + b.fY, a.fZ + b.fZ};
    }

    void operator+=(const SkPoint3& v) {
        fX += v.fX;
        fY += v.fY;
        fZ += v.fZ;
    }

    void operator-=(const SkPoint3& v) {
        fX -= v.fX;
        fY -= v.fY;
        fZ -= v.fZ;
    }

    friend SkPoint3 operator*(SkScalar t, SkPoint3 p) { return {t * p.fX, t * p.fY, t * p.fZ}; }

    bool isFinite() const {
        SkScalar accum = 0;
        accum *= fX;
        accum *= fY;
        accum *= fZ;
        return !SkScalarIsNaN(accum);
    }

    static SkScalar DotProduct(const SkPoint3& a, const SkPoint3& b) {
        return a.fX * b.fX + a.fY * b.fY + a.fZ * b.fZ;
    }

    SkScalar dot(const SkPoint3& vec) const { return DotProduct(*this, vec); }

    static SkPoint3 CrossProduct(const SkPoint3& a, const SkPoint3& b) {
        SkPoint3 result;
        result.fX = a.fY * b.fZ - a.fZ * b.fY;
        result.fY = a.fZ * b.fX - a.fX * b.fZ;
        result.fZ = a.fX * b.fY - a.fY * b.fX;
        return result;
    }

    SkPoint3 cross(const SkPoint3& vec) const { return CrossProduct(*this, vec); }
};

typedef SkPoint3 SkVector3;
typedef SkPoint3 SkColor3f;
