#include "src/shaders/DeviceToLocal.h"

namespace skc {

bool DeviceToLocal::set(const SkMatrix& localToDevice, const SkMatrix& localToShader) {
    SkMatrix deviceToLocal;
    if (!localToDevice.invert(&deviceToLocal)) {
        return false;
    }
    fInverse = SkMatrix::Concat(localToShader, deviceToLocal);
    if (!fInverse.isFinite()) {
        return false;
    }
    fPerspective = fInverse.hasPerspective();
    return true;
}

void DeviceToLocal::mapRow(int x, int y, int count, float* xs, float* ys) const {
    const SkMatrix& m = fInverse;
    // Terms that depend only on the row are summed first and each pixel adds its own x term, in the
    // order skia's pipeline evaluates the matrix, so ill-conditioned mappings round alike.
    const float py = y + 0.5f;
    const float px0 = x + 0.5f;
    const float rowX = m.getSkewX() * py + m.getTranslateX();
    const float rowY = m.getScaleY() * py + m.getTranslateY();
    const float sx = m.getScaleX();
    const float ky = m.getSkewY();
    if (!fPerspective) {
        for (int i = 0; i < count; ++i) {
            float px = px0 + i;
            xs[i] = px * sx + rowX;
            ys[i] = px * ky + rowY;
        }
        return;
    }
    const float rowW = m.getPerspY() * py + m.get(SkMatrix::kMPersp2);
    const float pw = m.getPerspX();
    for (int i = 0; i < count; ++i) {
        float px = px0 + i;
        float w = px * pw + rowW;
        xs[i] = (px * sx + rowX) / w;
        ys[i] = (px * ky + rowY) / w;
    }
}

void DeviceToLocal::mapPoints(const float* xs, const float* ys, int count, float* outXs, float* outYs) const {
    const SkMatrix& m = fInverse;
    const float sx = m.getScaleX(), kx = m.getSkewX(), tx = m.getTranslateX();
    const float ky = m.getSkewY(), sy = m.getScaleY(), ty = m.getTranslateY();
    if (!fPerspective) {
        for (int i = 0; i < count; ++i) {
            float x = xs[i], y = ys[i];
            outXs[i] = x * sx + (y * kx + tx);
            outYs[i] = x * ky + (y * sy + ty);
        }
        return;
    }
    const float px = m.getPerspX(), py = m.getPerspY(), pz = m.get(SkMatrix::kMPersp2);
    for (int i = 0; i < count; ++i) {
        float x = xs[i], y = ys[i];
        float w = x * px + (y * py + pz);
        outXs[i] = (x * sx + (y * kx + tx)) / w;
        outYs[i] = (x * ky + (y * sy + ty)) / w;
    }
}

} // namespace skc
