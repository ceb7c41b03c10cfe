#include "include/core/SkPoint.h"
#include "include/core/SkPoint3.h"

#include <cmath>

namespace {

// Computes in double so that huge components neither overflow the squared length nor
// make the result collapse to zero; fails (setting (0, 0)) for zero or non-finite results.
bool setPointLength(SkPoint* pt, float x, float y, float length, float* origLength = nullptr) {
    double xx = x;
    double yy = y;
    double dmag = std::sqrt(xx * xx + yy * yy);
    double dscale = sk_ieee_double_divide(length, dmag);
    x = static_cast<float>(x * dscale);
    y = static_cast<float>(y * dscale);
    if (!sk_float_isfinite(x) || !sk_float_isfinite(y) || (x == 0 && y == 0)) {
        pt->set(0, 0);
        return false;
    }
    pt->set(x, y);
    if (origLength) {
        *origLength = sk_double_to_float(dmag);
    }
    return true;
}

} // namespace

void SkPoint::scale(float scale, SkPoint* dst) const {
    dst->set(fX * scale, fY * scale);
}

bool SkPoint::normalize() {
    return this->setLength(fX, fY, 1);
}

bool SkPoint::setNormalize(float x, float y) {
    return this->setLength(x, y, 1);
}

bool SkPoint::setLength(float length) {
    return this->setLength(fX, fY, length);
}

bool SkPoint::setLength(float x, float y, float length) {
    return setPointLength(this, x, y, length);
}

float SkPoint::Normalize(SkVector* vec) {
    float mag;
    if (setPointLength(vec, vec->fX, vec->fY, 1.0f, &mag)) {
        return mag;
    }
    return 0;
}

float SkPoint::Length(float dx, float dy) {
    float mag2 = dx * dx + dy * dy;
    if (SkScalarIsFinite(mag2)) {
        return std::sqrt(mag2);
    }
    double xx = dx;
    double yy = dy;
    return sk_double_to_float(std::sqrt(xx * xx + yy * yy));
}

SkScalar SkPoint3::Length(SkScalar x, SkScalar y, SkScalar z) {
    float magSq = x * x + y * y + z * z;
    if (SkScalarIsFinite(magSq)) {
        return std::sqrt(magSq);
    }
    double xx = x;
    double yy = y;
    double zz = z;
    return sk_double_to_float(std::sqrt(xx * xx + yy * yy + zz * zz));
}

bool SkPoint3::normalize() {
    float magSq = fX * fX + fY * fY + fZ * fZ;
    if (!SkScalarIsFinite(magSq)) {
        double xx = fX;
        double yy = fY;
        double zz = fZ;
        magSq = sk_double_to_float(xx * xx + yy * yy + zz * zz);
    }
    // Squares of tiny components underflow to zero, and infinities cannot be scaled back.
    if (!(magSq > 0 && SkScalarIsFinite(magSq))) {
        this->set(0, 0, 0);
        return false;
    }
    float scale = 1.0f / std::sqrt(magSq);
    fX *= scale;
    fY *= scale;
    fZ *= scale;
    if (!this->isFinite()) {
        this->set(0, 0, 0);
        return false;
    }
    return true;
}
