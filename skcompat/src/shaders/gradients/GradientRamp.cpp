#include "src/shaders/gradients/GradientRamp.h"

#include "src/pipeline/Simd.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Vector values only travel between inlined helpers here; how they would be passed does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace skc {

namespace {

constexpr int kLanes = 8;
using F = float __attribute__((vector_size(4 * kLanes)));
using I = int32_t __attribute__((vector_size(4 * kLanes)));
using FUnaligned = float __attribute__((vector_size(4 * kLanes), aligned(4)));

// Beyond this many intervals the per-lane search below beats selecting through every interval.
constexpr size_t kMaxSelectedIntervals = 16;

[[gnu::always_inline]] inline F splat(float v) {
    return F{} + v;
}

// floor(); magnitudes of 2^23 and more (and infinities, NaN) are whole already.
[[gnu::always_inline]] inline F floorV(F v) {
    const F magnitude = (F)((I)v & 0x7fffffff);
    const F whole = __builtin_convertvector(__builtin_convertvector(magnitude < 8388608.0f ? v : F{}, I), F);
    const F floored = whole > v ? whole - 1.0f : whole;
    return magnitude < 8388608.0f ? floored : v;
}

[[gnu::always_inline]] inline F absV(F v) {
    return (F)((I)v & 0x7fffffff);
}

[[gnu::always_inline]] inline F clampV(F v, float lo, float hi) {
    v = v < lo ? splat(lo) : v;
    return v > hi ? splat(hi) : v;
}

struct RampPlanes {
    const float* starts;
    const float* scale[4];
    const float* bias[4];
    int intervals;
    SkTileMode mode;
    bool clampT;
    bool premulAfter;
};

// Tiles t in place; NaN reads as 0 and infinities are pulled in so the constant end colours do not
// meet inf * 0.
SKC_SIMD_CLONES void tileT(SkTileMode mode, float* t, int count) {
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        F v = *reinterpret_cast<const FUnaligned*>(t + i);
        if (mode == SkTileMode::kRepeat) {
            v = v - floorV(v);
        } else if (mode == SkTileMode::kMirror) {
            v = absV((v - 1.0f) - 2.0f * floorV((v - 1.0f) * 0.5f) - 1.0f);
        }
        *reinterpret_cast<FUnaligned*>(t + i) = v != v ? F{} : clampV(v, -1e30f, 1e30f);
    }
    for (; i < count; ++i) {
        float v = t[i];
        if (mode == SkTileMode::kRepeat) {
            v = v - std::floor(v);
        } else if (mode == SkTileMode::kMirror) {
            v = std::fabs((v - 1.0f) - 2.0f * std::floor((v - 1.0f) * 0.5f) - 1.0f);
        }
        t[i] = v != v ? 0.0f : std::clamp(v, -1e30f, 1e30f);
    }
}

// Colours of kLanes tiled parameters; inside marks the lanes that get colour.
[[gnu::always_inline]] inline void shadeLanes(const RampPlanes& ramp, F v, I inside, float paintAlpha,
                                              F out[4]) {
    if (ramp.clampT) {
        v = clampV(v, 0.0f, 1.0f);
    }
    F scale[4], bias[4];
    for (int c = 0; c < 4; ++c) {
        scale[c] = splat(ramp.scale[c][0]);
        bias[c] = splat(ramp.bias[c][0]);
    }
    for (int k = 1; k < ramp.intervals; ++k) {
        const I in = v >= ramp.starts[k];
        for (int c = 0; c < 4; ++c) {
            scale[c] = in ? splat(ramp.scale[c][k]) : scale[c];
            bias[c] = in ? splat(ramp.bias[c][k]) : bias[c];
        }
    }
    for (int c = 0; c < 4; ++c) {
        out[c] = v * scale[c] + bias[c];
    }
    if (ramp.premulAfter) {
        out[0] *= out[3];
        out[1] *= out[3];
        out[2] *= out[3];
    }
    const F factor = inside ? splat(paintAlpha) : F{};
    for (int c = 0; c < 4; ++c) {
        out[c] *= factor;
    }
}

// kLanes colours from t + i into the planes of out; n < kLanes only for the last block.
[[gnu::always_inline]] inline void shadeBlock(const RampPlanes& ramp, const float* t, const bool* valid,
                                              int i, int n, float paintAlpha, ColorSpan& out) {
    F v = {};
    if (n == kLanes) {
        v = *reinterpret_cast<const FUnaligned*>(t + i);
    } else {
        std::memcpy(&v, t + i, n * sizeof(float));
    }
    I inside = I{} - 1;
    if (valid) {
        for (int l = 0; l < n; ++l) {
            inside[l] = valid[i + l] ? -1 : 0;
        }
    }
    if (ramp.mode == SkTileMode::kDecal) {
        // Decal keeps t = 1 itself inside: its limit is the next float above 1.
        inside &= (v >= 0.0f) & (v < 1.00000012f);
    }
    F colors[4];
    shadeLanes(ramp, v, inside, paintAlpha, colors);
    float* planes[4] = {out.r, out.g, out.b, out.a};
    for (int c = 0; c < 4; ++c) {
        if (n == kLanes) {
            *reinterpret_cast<FUnaligned*>(planes[c] + i) = colors[c];
        } else {
            std::memcpy(planes[c] + i, &colors[c], n * sizeof(float));
        }
    }
}

// Every interval is tried in every lane: cheap for the few stops gradients usually have.
SKC_SIMD_CLONES void shadeSelected(const RampPlanes& ramp, const float* t, const bool* valid, int count,
                                   float paintAlpha, ColorSpan& out) {
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        shadeBlock(ramp, t, valid, i, kLanes, paintAlpha, out);
    }
    if (i < count) {
        shadeBlock(ramp, t, valid, i, count - i, paintAlpha, out);
    }
}

} // namespace

GradientRamp::GradientRamp(const GradientColors& colors, SkTileMode mode, bool interpolateInPremul)
    : fMode(mode), fClampT(colors.positions().empty()),
      fPremulAfter(!interpolateInPremul && !colors.isOpaque()) {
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

void GradientRamp::shade(float* t, const bool* valid, int count, float paintAlpha, ColorSpan& out) const {
    tileT(fMode, t, count);
    const int intervals = static_cast<int>(fStarts.size());
    if (static_cast<size_t>(intervals) <= kMaxSelectedIntervals) {
        const RampPlanes ramp{fStarts.data(),
                              {fScale[0].data(), fScale[1].data(), fScale[2].data(), fScale[3].data()},
                              {fBias[0].data(), fBias[1].data(), fBias[2].data(), fBias[3].data()},
                              intervals,
                              fMode,
                              fClampT,
                              fPremulAfter};
        shadeSelected(ramp, t, valid, count, paintAlpha, out);
        return;
    }
    const bool decal = fMode == SkTileMode::kDecal;
    const float decalLimit = std::nextafter(1.0f, 2.0f);
    for (int i = 0; i < count; ++i) {
        float v = t[i];
        bool inside = !valid || valid[i];
        if (decal) {
            inside = inside && v >= 0.0f && v < decalLimit;
        }
        if (fClampT) {
            v = std::clamp(v, 0.0f, 1.0f);
        }
        // The last interval starting at or before v.
        const int k =
            static_cast<int>(std::upper_bound(fStarts.begin() + 1, fStarts.end(), v) - fStarts.begin()) - 1;
        float scale = inside ? paintAlpha : 0.0f;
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
