#pragma once

#include "include/core/SkScalar.h"
#include "include/core/SkTypes.h"

#include <cstdint>

struct SkIPoint;
typedef SkIPoint SkIVector;

// Integer point.
struct SkIPoint {
    int32_t fX;
    int32_t fY;

    static constexpr SkIPoint Make(int32_t x, int32_t y) { return {x, y}; }

    constexpr int32_t x() const { return fX; }
    constexpr int32_t y() const { return fY; }

    bool isZero() const { return (fX | fY) == 0; }

    void set(int32_t x, int32_t y) {
        fX = x;
        fY = y;
    }

    SkIPoint operator-() const { return {-fX, -fY}; }

    void operator+=(const SkIVector& v) {
        fX = static_cast<int32_t>(static_cast<uint32_t>(fX) + static_cast<uint32_t>(v.fX));
        fY = static_cast<int32_t>(static_cast<uint32_t>(fY) + static_cast<uint32_t>(v.fY));
    }

    void operator-=(const SkIVector& v) {
        fX = static_cast<int32_t>(static_cast<uint32_t>(fX) - static_cast<uint32_t>(v.fX));
        fY = static_cast<int32_t>(static_cast<uint32_t>(fY) - static_cast<uint32_t>(v.fY));
    }

    bool equals(int32_t x, int32_t y) const { return fX == x && fY == y; }

    friend bool operator==(const SkIPoint& a, const SkIPoint& b) { return a.fX == b.fX && a.fY == b.fY; }
    friend bool operator!=(const SkIPoint& a, const SkIPoint& b) { return !(a == b); }

    friend SkIVector operator-(const SkIPoint& a, const SkIPoint& b) {
        SkIVector v = a;
        v -= b;
        return v;
    }

    friend SkIPoint operator+(const SkIPoint& a, const SkIVector& b) {
        SkIPoint p = a;
        p += b;
        return p;
    }
};

struct SkPoint;
typedef SkPoint SkVector;

// Point or vector with float coordinates.
struct SK_API SkPoint {
    float fX;
    float fY;

    static constexpr SkPoint Make(float x, float y) { return {x, y}; }

    constexpr float x() const { return fX; }
    constexpr float y() const { return fY; }

    bool isZero() const { return (0 == fX) & (0 == fY); }

    void set(float x, float y) {
        fX = x;
        fY = y;
    }

    void iset(int32_t x, int32_t y) {
        fX = static_cast<float>(x);
        fY = static_cast<float>(y);
    }

    void iset(const SkIPoint& p) {
        fX = static_cast<float>(p.fX);
        fY = static_cast<float>(p.fY);
    }

    void setAbs(const SkPoint& pt) {
        fX = std::fabs(pt.fX);
        fY = std::fabs(pt.fY);
    }

    static void Offset(SkPoint points[], int count, const SkVector& offset) {
        Offset(points, count, offset.fX, offset.fY);
    }

    static void Offset(SkPoint points[], int count, float dx, float dy) {
        for (int i = 0; i < count; ++i) {
            points[i].offset(dx, dy);
        }
    }

    void offset(float dx, float dy) {
        fX += dx;
        fY += dy;
    }

    float length() const { return SkPoint::Length(fX, fY); }
    float distanceToOrigin() const { return this->length(); }

    // Scales to unit length; on failure (zero or non-finite length) sets (0, 0) and returns false.
    bool normalize();
    bool setNormalize(float x, float y);
    bool setLength(float length);
    bool setLength(float x, float y, float length);

    void scale(float scale, SkPoint* dst) const;
    void scale(float value) { this->scale(value, this); }

    void negate() {
        fX = -fX;
        fY = -fY;
    }

    SkPoint operator-() const { return {-fX, -fY}; }

    void operator+=(const SkVector& v) {
        fX += v.fX;
        fY += v.fY;
    }

    void operator-=(const SkVector& v) {
        fX -= v.fX;
        fY -= v.fY;
    }

    SkPoint operator*(float scale) const { return {fX * scale, fY * scale}; }

    SkPoint& operator*=(float scale) {
        fX *= scale;
        fY *= scale;
        return *this;
    }

    bool isFinite() const { return SkScalarsAreFinite(fX, fY); }

    bool equals(float x, float y) const { return fX == x && fY == y; }

    friend bool operator==(const SkPoint& a, const SkPoint& b) { return a.fX == b.fX && a.fY == b.fY; }
    friend bool operator!=(const SkPoint& a, const SkPoint& b) { return a.fX != b.fX || a.fY != b.fY; }

    friend SkVector operator-(const SkPoint& a, const SkPoint& b) { return {a.fX - b.fX, a.fY - b.fY}; }
    friend SkPoint operator+(const SkPoint& a, const SkVector& b) { return {a.fX + b.fX, a.fY + b.fY}; }

    // Falls back to double precision when the squared length overflows a float.
    static float Length(float x, float y);

    // Normalizes vec and returns its previous length, or 0 (leaving vec at (0, 0)) on failure.
    static float Normalize(SkVector* vec);

    static float Distance(const SkPoint& a, const SkPoint& b) { return Length(a.fX - b.fX, a.fY - b.fY); }

    static float DotProduct(const SkVector& a, const SkVector& b) { return a.fX * b.fX + a.fY * b.fY; }
    static float CrossProduct(const SkVector& a, const SkVector& b) { return a.fX * b.fY - a.fY * b.fX; }

    float cross(const SkVector& vec) const { return CrossProduct(*this, vec); }
    float dot(const SkVector& vec) const { return DotProduct(*this, vec); }
};
