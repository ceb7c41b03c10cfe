#include "src/shaders/gradients/GradientRamp.h"

#include <algorithm>
#include <cmath>

namespace skc {

GradientRamp::GradientRamp(const GradientColors& colors, SkTileMode mode, bool interpolateInPremul,
                           float paintAlpha)
    : fMode(mode), fClampT(colors.positions().empty()),
      fPremulAfter(!interpolateInPremul && !colors.isOpaque()), fPaintAlpha(paintAlpha) {
    const std::vector<SkColor4f>& stops = colors.colors();
    auto prepared = [&](size_t i) {
        SkColor4f c = stops[i];
        return interpolateInPremul ? SkColor4f{c.fR * c.fA, c.fG * c.fA, c.fB * c.fA, c.fA} : c;
    };
    auto addConstant = [&](float start, const SkColor4f& c) {
        fStarts.push_back(start);
        for (int k = 0; k < 4; ++k) {
            fScale[k].push_back(0);
            fBias[k].push_back(c[k]);
        }
    };
    auto addInterval = [&](float t0, float t1, const SkColor4f& c0, const SkColor4f& c1) {
        fStarts.push_back(t0);
        for (int k = 0; k < 4; ++k) {
            float scale = (c1[k] - c0[k]) / (t1 - t0);
            fScale[k].push_back(scale);
            fBias[k].push_back(c0[k] - scale * t0);
        }
    };

    if (colors.positions().empty()) {
        size_t gaps = stops.size() - 1;
        for (size_t i = 0; i < gaps; ++i) {
            addInterval(static_cast<float>(i) / gaps, static_cast<float>(i + 1) / gaps, prepared(i),
                        prepared(i + 1));
        }
        addConstant(1, prepared(gaps));
        return;
    }

    // Below the first position the first colour holds, above the last the last; repeated end stops
    // that only mark those regions are dropped, and hard stops (equal positions) add no interval.
    const std::vector<float>& pos = colors.positions();
    size_t n = stops.size();
    size_t firstStop = 0;
    size_t lastStop = 1;
    if (n > 2) {
        firstStop = stops[0] != stops[1] ? 0 : 1;
        lastStop = stops[n - 2] != stops[n - 1] ? n - 1 : n - 2;
    }
    float t0 = pos[firstStop];
    SkColor4f c0 = prepared(firstStop);
    addConstant(0, c0);
    for (size_t i = firstStop; i < lastStop; ++i) {
        float t1 = pos[i + 1];
        SkColor4f c1 = prepared(i + 1);
        if (t0 < t1) {
            addInterval(t0, t1, c0, c1);
        }
        t0 = t1;
        c0 = c1;
    }
    addConstant(t0, c0);
}

void GradientRamp::shade(float* t, const bool* valid, int count, ColorSpan& out) const {
    bool decal = fMode == SkTileMode::kDecal;
    // Decal keeps t = 1 itself inside: its limit is the next float above 1.
    const float decalLimit = std::nextafter(1.0f, 2.0f);
    for (int i = 0; i < count; ++i) {
        float v = t[i];
        if (fMode == SkTileMode::kRepeat) {
            v = v - std::floor(v);
        } else if (fMode == SkTileMode::kMirror) {
            v = std::fabs((v - 1.0f) - 2.0f * std::floor((v - 1.0f) * 0.5f) - 1.0f);
        }
        // NaN reads as 0; infinities are pulled in so the constant end colours do not meet inf * 0.
        t[i] = v != v ? 0.0f : std::clamp(v, -1e30f, 1e30f);
    }

    const int intervals = static_cast<int>(fStarts.size());
    if (fClampT && intervals == 2 && !decal && !valid) {
        // Two evenly spaced stops: one interval covers all of [0, 1], so the loop needs no lookup.
        const float sr = fScale[0][0], sg = fScale[1][0], sb = fScale[2][0], sa = fScale[3][0];
        const float br = fBias[0][0], bg = fBias[1][0], bb = fBias[2][0], ba = fBias[3][0];
        for (int i = 0; i < count; ++i) {
            float v = std::clamp(t[i], 0.0f, 1.0f);
            float a = v * sa + ba;
            float premul = fPremulAfter ? a : 1.0f;
            out.r[i] = (v * sr + br) * premul * fPaintAlpha;
            out.g[i] = (v * sg + bg) * premul * fPaintAlpha;
            out.b[i] = (v * sb + bb) * premul * fPaintAlpha;
            out.a[i] = a * fPaintAlpha;
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        float v = t[i];
        bool inside = !valid || valid[i];
        if (decal) {
            inside = inside && v >= 0.0f && v < decalLimit;
        }
        if (fClampT) {
            v = std::clamp(v, 0.0f, 1.0f);
        }
        int k = 0;
        for (int s = 1; s < intervals; ++s) {
            k += v >= fStarts[s] ? 1 : 0;
        }
        float scale = inside ? fPaintAlpha : 0.0f;
        float r = v * fScale[0][k] + fBias[0][k];
        float g = v * fScale[1][k] + fBias[1][k];
        float b = v * fScale[2][k] + fBias[2][k];
        float a = v * fScale[3][k] + fBias[3][k];
        if (fPremulAfter) {
            r *= a;
            g *= a;
            b *= a;
        }
        out.r[i] = r * scale;
        out.g[i] = g * scale;
        out.b[i] = b * scale;
        out.a[i] = a * scale;
    }
}

} // namespace skc
