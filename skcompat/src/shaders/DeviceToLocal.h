#pragma once

#include "include/core/SkMatrix.h"

namespace skc {

// Maps device pixel centres back into a shader's own space (inverse of ctm * local matrix), a row at
// a time; perspective divides by w per pixel.
class DeviceToLocal {
public:
    // False when localToDevice cannot be inverted (the shader then draws nothing). localToShader
    // then maps local coordinates on into the shader's own space.
    bool set(const SkMatrix& localToDevice, const SkMatrix& localToShader = SkMatrix::I());

    bool hasPerspective() const { return fPerspective; }
    const SkMatrix& inverse() const { return fInverse; }

    // Local coordinates of the centres of count pixels from (x, y).
    void mapRow(int x, int y, int count, float* xs, float* ys) const;
    // Any count points mapped by the inverse; outputs may be the inputs.
    void mapPoints(const float* xs, const float* ys, int count, float* outXs, float* outYs) const;

private:
    SkMatrix fInverse;
    bool fPerspective = false;
};

} // namespace skc
