#include "include/core/SkM44.h"

namespace {

// Four float lanes, so column arithmetic rounds exactly as a vector unit would.
struct F4 {
    float v[4];

    static F4 Load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
    void store(float* p) const { memcpy(p, v, sizeof(v)); }

    friend F4 operator+(const F4& a, const F4& b) {
        return {{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]}};
    }
    friend F4 operator*(const F4& a, float s) { return {{a.v[0] * s, a.v[1] * s, a.v[2] * s, a.v[3] * s}}; }
};

SkV3 normalizeUnlessTiny(SkV3 v) {
    const float len = v.length();
    return SkScalarNearlyZero(len) ? v : v * (1.0f / len);
}

SkV4 v4(SkV3 v, SkScalar w) {
    return {v.x, v.y, v.z, w};
}

// Inverse by cofactors of 2x2 sub-determinants; returns the determinant, or 0 when the
// inverse is not finite.
float invert4x4(const float in[16], float out[16]) {
    const float a00 = in[0], a01 = in[1], a02 = in[2], a03 = in[3];
    const float a10 = in[4], a11 = in[5], a12 = in[6], a13 = in[7];
    const float a20 = in[8], a21 = in[9], a22 = in[10], a23 = in[11];
    const float a30 = in[12], a31 = in[13], a32 = in[14], a33 = in[15];

    float b00 = a00 * a11 - a01 * a10;
    float b01 = a00 * a12 - a02 * a10;
    float b02 = a00 * a13 - a03 * a10;
    float b03 = a01 * a12 - a02 * a11;
    float b04 = a01 * a13 - a03 * a11;
    float b05 = a02 * a13 - a03 * a12;
    float b06 = a20 * a31 - a21 * a30;
    float b07 = a20 * a32 - a22 * a30;
    float b08 = a20 * a33 - a23 * a30;
    float b09 = a21 * a32 - a22 * a31;
    float b10 = a21 * a33 - a23 * a31;
    float b11 = a22 * a33 - a23 * a32;

    float determinant = b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;

    const float invdet = sk_ieee_float_divide(1.0f, determinant);
    b00 *= invdet;
    b01 *= invdet;
    b02 *= invdet;
    b03 *= invdet;
    b04 *= invdet;
    b05 *= invdet;
    b06 *= invdet;
    b07 *= invdet;
    b08 *= invdet;
    b09 *= invdet;
    b10 *= invdet;
    b11 *= invdet;

    out[0] = a11 * b11 - a12 * b10 + a13 * b09;
    out[1] = a02 * b10 - a01 * b11 - a03 * b09;
    out[2] = a31 * b05 - a32 * b04 + a33 * b03;
    out[3] = a22 * b04 - a21 * b05 - a23 * b03;
    out[4] = a12 * b08 - a10 * b11 - a13 * b07;
    out[5] = a00 * b11 - a02 * b08 + a03 * b07;
    out[6] = a32 * b02 - a30 * b05 - a33 * b01;
    out[7] = a20 * b05 - a22 * b02 + a23 * b01;
    out[8] = a10 * b10 - a11 * b08 + a13 * b06;
    out[9] = a01 * b08 - a00 * b10 - a03 * b06;
    out[10] = a30 * b04 - a31 * b02 + a33 * b00;
    out[11] = a21 * b02 - a20 * b04 - a23 * b00;
    out[12] = a11 * b07 - a10 * b09 - a12 * b06;
    out[13] = a00 * b09 - a01 * b07 + a02 * b06;
    out[14] = a31 * b01 - a30 * b03 - a32 * b00;
    out[15] = a20 * b03 - a21 * b01 + a22 * b00;

    // A denormal determinant overflows 1/det; treat any non-finite result as singular.
    if (!SkScalarsAreFinite(out, 16)) {
        determinant = 0.0f;
    }
    return determinant;
}

} // namespace

bool SkM44::operator==(const SkM44& other) const {
    if (this == &other) {
        return true;
    }
    for (int i = 0; i < 16; ++i) {
        if (fMat[i] != other.fMat[i]) {
            return false;
        }
    }
    return true;
}

void SkM44::getRowMajor(SkScalar v[]) const {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            v[r * 4 + c] = fMat[c * 4 + r];
        }
    }
}

SkM44& SkM44::setConcat(const SkM44& a, const SkM44& b) {
    const F4 c0 = F4::Load(a.fMat + 0);
    const F4 c1 = F4::Load(a.fMat + 4);
    const F4 c2 = F4::Load(a.fMat + 8);
    const F4 c3 = F4::Load(a.fMat + 12);

    auto compute = [&](const float* r) { return c0 * r[0] + (c1 * r[1] + (c2 * r[2] + c3 * r[3])); };

    // b may alias this, so compute every column before storing.
    const F4 m0 = compute(b.fMat + 0);
    const F4 m1 = compute(b.fMat + 4);
    const F4 m2 = compute(b.fMat + 8);
    const F4 m3 = compute(b.fMat + 12);

    m0.store(fMat + 0);
    m1.store(fMat + 4);
    m2.store(fMat + 8);
    m3.store(fMat + 12);
    return *this;
}

SkM44& SkM44::preConcat(const SkMatrix& b) {
    const F4 c0 = F4::Load(fMat + 0);
    const F4 c1 = F4::Load(fMat + 4);
    const F4 c3 = F4::Load(fMat + 12);

    auto compute = [&](float r0, float r1, float r3) { return c0 * r0 + (c1 * r1 + c3 * r3); };

    const F4 m0 = compute(b[0], b[3], b[6]);
    const F4 m1 = compute(b[1], b[4], b[7]);
    const F4 m3 = compute(b[2], b[5], b[8]);

    m0.store(fMat + 0);
    m1.store(fMat + 4);
    m3.store(fMat + 12);
    return *this;
}

SkM44& SkM44::preTranslate(SkScalar x, SkScalar y, SkScalar z) {
    const F4 c0 = F4::Load(fMat + 0);
    const F4 c1 = F4::Load(fMat + 4);
    const F4 c2 = F4::Load(fMat + 8);
    const F4 c3 = F4::Load(fMat + 12);

    // Only the last column changes.
    (c0 * x + (c1 * y + (c2 * z + c3))).store(fMat + 12);
    return *this;
}

SkM44& SkM44::postTranslate(SkScalar x, SkScalar y, SkScalar z) {
    const F4 t = {{x, y, z, 0}};
    (t * fMat[3] + F4::Load(fMat + 0)).store(fMat + 0);
    (t * fMat[7] + F4::Load(fMat + 4)).store(fMat + 4);
    (t * fMat[11] + F4::Load(fMat + 8)).store(fMat + 8);
    (t * fMat[15] + F4::Load(fMat + 12)).store(fMat + 12);
    return *this;
}

SkM44& SkM44::preScale(SkScalar x, SkScalar y) {
    (F4::Load(fMat + 0) * x).store(fMat + 0);
    (F4::Load(fMat + 4) * y).store(fMat + 4);
    return *this;
}

SkM44& SkM44::preScale(SkScalar x, SkScalar y, SkScalar z) {
    (F4::Load(fMat + 0) * x).store(fMat + 0);
    (F4::Load(fMat + 4) * y).store(fMat + 4);
    (F4::Load(fMat + 8) * z).store(fMat + 8);
    return *this;
}

SkV4 SkM44::map(float x, float y, float z, float w) const {
    const F4 c0 = F4::Load(fMat + 0);
    const F4 c1 = F4::Load(fMat + 4);
    const F4 c2 = F4::Load(fMat + 8);
    const F4 c3 = F4::Load(fMat + 12);

    const F4 result = (c0 * x + c1 * y) + (c2 * z + c3 * w);
    return {result.v[0], result.v[1], result.v[2], result.v[3]};
}

SkM44 SkM44::transpose() const {
    SkM44 trans(SkM44::kUninitialized_Constructor);
    this->getRowMajor(trans.fMat);
    return trans;
}

bool SkM44::invert(SkM44* inverse) const {
    SkScalar tmp[16];
    if (invert4x4(fMat, tmp) == 0.0f) {
        return false;
    }
    memcpy(inverse->fMat, tmp, sizeof(tmp));
    return true;
}

SkM44& SkM44::setRotateUnitSinCos(SkV3 axis, SkScalar sinAngle, SkScalar cosAngle) {
    const SkScalar x = axis.x;
    const SkScalar y = axis.y;
    const SkScalar z = axis.z;
    const SkScalar c = cosAngle;
    const SkScalar s = sinAngle;
    const SkScalar t = 1 - c;

    *this = {t * x * x + c,
             t * x * y - s * z,
             t * x * z + s * y,
             0,
             t * x * y + s * z,
             t * y * y + c,
             t * y * z - s * x,
             0,
             t * x * z - s * y,
             t * y * z + s * x,
             t * z * z + c,
             0,
             0,
             0,
             0,
             1};
    return *this;
}

SkM44& SkM44::setRotate(SkV3 axis, SkScalar radians) {
    const SkScalar len = axis.length();
    if (len > 0 && SkScalarIsFinite(len)) {
        this->setRotateUnit(axis * (SK_Scalar1 / len), radians);
    } else {
        this->setIdentity();
    }
    return *this;
}

SkM44 SkM44::LookAt(const SkV3& eye, const SkV3& center, const SkV3& up) {
    const SkV3 f = normalizeUnlessTiny(center - eye);
    const SkV3 u = normalizeUnlessTiny(up);
    const SkV3 s = normalizeUnlessTiny(f.cross(u));

    SkM44 m(SkM44::kUninitialized_Constructor);
    if (!SkM44::Cols(v4(s, 0), v4(s.cross(f), 0), v4(-f, 0), v4(eye, 1)).invert(&m)) {
        m.setIdentity();
    }
    return m;
}

SkM44 SkM44::Perspective(float near, float far, float angle) {
    const float denomInv = sk_ieee_float_divide(1, far - near);
    const float halfAngle = angle * 0.5f;
    const float cot = sk_ieee_float_divide(1, sk_float_tan(halfAngle));

    // Starts from the identity, so the bottom-right element stays 1.
    SkM44 m;
    m.setRC(0, 0, cot);
    m.setRC(1, 1, cot);
    m.setRC(2, 2, (far + near) * denomInv);
    m.setRC(2, 3, 2 * far * near * denomInv);
    m.setRC(3, 2, -1);
    return m;
}

void SkM44::dump() const {
    SkDebugf("|%g %g %g %g|\n"
             "|%g %g %g %g|\n"
             "|%g %g %g %g|\n"
             "|%g %g %g %g|\n",
             fMat[0], fMat[4], fMat[8], fMat[12], fMat[1], fMat[5], fMat[9], fMat[13], fMat[2], fMat[6],
             fMat[10], fMat[14], fMat[3], fMat[7], fMat[11], fMat[15]);
}
