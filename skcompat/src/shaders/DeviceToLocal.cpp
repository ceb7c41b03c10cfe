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
    // Each output is linear in the pixel index, so rows are computed from their start and step.
    float px = x + 0.5f;
    float py = y + 0.5f;
    float x0 = m.getScaleX() * px + m.getSkewX() * py + m.getTranslateX();
    float y0 = m.getSkewY() * px + m.getScaleY() * py + m.getTranslateY();
    float dx = m.getScaleX();
    float dy = m.getSkewY();
    if (!fPerspective) {
        for (int i = 0; i < count; ++i) {
            xs[i] = x0 + dx * i;
            ys[i] = y0 + dy * i;
        }
        return;
    }
    float w0 = m.getPerspX() * px + m.getPerspY() * py + m.get(SkMatrix::kMPersp2);
    float dw = m.getPerspX();
    for (int i = 0; i < count; ++i) {
        float w = w0 + dw * i;
        float invW = 1.0f / w;
        xs[i] = (x0 + dx * i) * invW;
        ys[i] = (y0 + dy * i) * invW;
    }
}

} // namespace skc
