#include "include/effects/SkPerlinNoiseShader.h"

#include "src/shaders/DeviceToLocal.h"
#include "src/shaders/SkShaderBase.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kBlockSize = 256;
constexpr int kBlockMask = kBlockSize - 1;
// Added to coordinates so they are positive where noise is looked up.
constexpr int kPerlinN = 4096;
// More octaves change nothing an 8-bit pixel can show.
constexpr int kMaxOctaves = 255;

// The lattice and gradients SVG's turbulence builds from its seed with a Park-Miller generator.
struct NoiseTables {
    std::array<int, 2 * kBlockSize + 2> lattice;
    std::array<std::array<std::array<float, 2>, 2 * kBlockSize + 2>, 4> gradient;

    explicit NoiseTables(float seed) {
        constexpr int32_t kRandM = 2147483647, kRandA = 16807, kRandQ = 127773, kRandR = 2836;
        // The seed is truncated, then brought into [1, kRandM - 1].
        int64_t s = static_cast<int64_t>(std::trunc(seed));
        if (s <= 0) {
            s = -(s % (kRandM - 1)) + 1;
        }
        s = std::min<int64_t>(s, kRandM - 1);
        auto state = static_cast<int32_t>(s);
        const auto random = [&] {
            int32_t result = kRandA * (state % kRandQ) - kRandR * (state / kRandQ);
            if (result <= 0) {
                result += kRandM;
            }
            state = result;
            return result;
        };
        for (int channel = 0; channel < 4; ++channel) {
            for (int i = 0; i < kBlockSize; ++i) {
                lattice[i] = i;
                double gx = static_cast<double>(random() % (2 * kBlockSize) - kBlockSize) / kBlockSize;
                double gy = static_cast<double>(random() % (2 * kBlockSize) - kBlockSize) / kBlockSize;
                double length = std::sqrt(gx * gx + gy * gy);
                gradient[channel][i] = {length > 0 ? static_cast<float>(gx / length) : 0.0f,
                                        length > 0 ? static_cast<float>(gy / length) : 0.0f};
            }
        }
        for (int i = kBlockSize - 1; i > 0; --i) {
            int j = random() % kBlockSize;
            std::swap(lattice[i], lattice[j]);
        }
        for (int i = 0; i < kBlockSize + 2; ++i) {
            lattice[kBlockSize + i] = lattice[i];
            for (int channel = 0; channel < 4; ++channel) {
                gradient[channel][kBlockSize + i] = gradient[channel][i];
            }
        }
    }
};

// Where tiles wrap, at the current octave.
struct Stitch {
    int width, height, wrapX, wrapY;
};

// Spans map pixel centres to local space; runtime effects hand in local points directly.
class NoiseContext final : public skc::ShaderContext, public skc::PointShaderContext {
public:
    NoiseContext(const NoiseTables& tables, const skc::DeviceToLocal& toLocal, SkVector frequency,
                 int octaves, bool fractal, const Stitch* stitch, float paintAlpha)
        : fTables(tables), fToLocal(toLocal), fFrequency(frequency), fOctaves(octaves), fFractal(fractal),
          fStitching(stitch != nullptr), fStitch(stitch ? *stitch : Stitch{}), fPaintAlpha(paintAlpha) {}

    void shadeSpan(int x, int y, int count, skc::ColorSpan& out) override {
        float xs[skc::kMaxSpan], ys[skc::kMaxSpan];
        fToLocal.mapRow(x, y, count, xs, ys);
        this->shadePoints(xs, ys, count, out);
    }

    void shadePoints(const float* xs, const float* ys, int count, skc::ColorSpan& out) override {
        float* channels[4] = {out.r, out.g, out.b, out.a};
        for (int i = 0; i < count; ++i) {
            float color[4];
            for (int c = 0; c < 4; ++c) {
                // skia reads the noise half a unit beyond each pixel's centre in local space.
                float sum = this->turbulence(c, xs[i] + 0.5f, ys[i] + 0.5f);
                float value = fFractal ? (sum + 1) * 0.5f : sum;
                color[c] = value > 0 ? (value < 1 ? value : 1) : 0;
            }
            float alpha = color[3] * fPaintAlpha;
            for (int c = 0; c < 3; ++c) {
                channels[c][i] = color[c] * alpha;
            }
            channels[3][i] = alpha;
        }
    }

private:
    float noise(int channel, float vx, float vy, const Stitch& stitch) const {
        float tx = vx + kPerlinN;
        float ty = vy + kPerlinN;
        int bx0 = static_cast<int>(tx), by0 = static_cast<int>(ty);
        float rx0 = tx - static_cast<float>(bx0), ry0 = ty - static_cast<float>(by0);
        float rx1 = rx0 - 1, ry1 = ry0 - 1;
        int bx1 = bx0 + 1, by1 = by0 + 1;
        if (fStitching) {
            bx0 -= bx0 >= stitch.wrapX ? stitch.width : 0;
            bx1 -= bx1 >= stitch.wrapX ? stitch.width : 0;
            by0 -= by0 >= stitch.wrapY ? stitch.height : 0;
            by1 -= by1 >= stitch.wrapY ? stitch.height : 0;
        }
        bx0 &= kBlockMask, bx1 &= kBlockMask, by0 &= kBlockMask, by1 &= kBlockMask;
        const auto& lattice = fTables.lattice;
        const auto& gradient = fTables.gradient[channel];
        int i = lattice[bx0], j = lattice[bx1];
        const auto dot = [&](int corner, float rx, float ry) {
            return rx * gradient[corner][0] + ry * gradient[corner][1];
        };
        float sx = rx0 * rx0 * (3 - 2 * rx0);
        float sy = ry0 * ry0 * (3 - 2 * ry0);
        float u = dot(lattice[i + by0], rx0, ry0), v = dot(lattice[j + by0], rx1, ry0);
        float a = u + sx * (v - u);
        u = dot(lattice[i + by1], rx0, ry1), v = dot(lattice[j + by1], rx1, ry1);
        float b = u + sx * (v - u);
        return a + sy * (b - a);
    }

    float turbulence(int channel, float px, float py) const {
        Stitch stitch = fStitch;
        float vx = px * fFrequency.fX, vy = py * fFrequency.fY;
        float sum = 0, ratio = 1;
        for (int octave = 0; octave < fOctaves; ++octave) {
            float n = this->noise(channel, vx, vy, stitch);
            sum += (fFractal ? n : std::abs(n)) / ratio;
            vx *= 2, vy *= 2, ratio *= 2;
            stitch.width *= 2, stitch.wrapX = 2 * stitch.wrapX - kPerlinN;
            stitch.height *= 2, stitch.wrapY = 2 * stitch.wrapY - kPerlinN;
        }
        return sum;
    }

    const NoiseTables& fTables;
    skc::DeviceToLocal fToLocal;
    SkVector fFrequency;
    int fOctaves;
    bool fFractal;
    bool fStitching;
    Stitch fStitch;
    float fPaintAlpha;
};

class SkPerlinNoiseShaderImpl final : public SkShaderBase {
public:
    SkPerlinNoiseShaderImpl(bool fractal, SkVector frequency, int octaves, float seed,
                            const SkISize* tileSize)
        : fFractal(fractal), fFrequency(frequency), fOctaves(std::min(octaves, kMaxOctaves)), fTables(seed) {
        if (tileSize && !tileSize->isEmpty()) {
            this->setUpStitching(*tileSize);
        }
    }

    std::unique_ptr<skc::ShaderContext> makeContext(const skc::ShaderContextRec& rec) const override {
        skc::DeviceToLocal toLocal;
        if (!toLocal.set(rec.ctm)) {
            return nullptr;
        }
        return std::make_unique<NoiseContext>(fTables, toLocal, fFrequency, fOctaves, fFractal,
                                              fStitching ? &fStitch : nullptr, rec.paintAlpha);
    }
    std::unique_ptr<skc::PointShaderContext> makePointContext(const skc::ShaderContextRec&) const override {
        skc::DeviceToLocal identity;
        identity.set(SkMatrix::I());
        return std::make_unique<NoiseContext>(fTables, identity, fFrequency, fOctaves, fFractal,
                                              fStitching ? &fStitch : nullptr, 1.0f);
    }
    int pixelCost() const override { return 16 * std::max(fOctaves, 1); }
    const char* getTypeName() const override { return "SkPerlinNoiseShader"; }

private:
    // Frequencies move to the nearer of those with a whole number of cycles per tile.
    void setUpStitching(const SkISize& tile) {
        const auto adjust = [](float frequency, float size) {
            if (frequency == 0) {
                return frequency;
            }
            float low = std::floor(size * frequency) / size;
            float high = std::ceil(size * frequency) / size;
            return frequency / low < high / frequency ? low : high;
        };
        float width = static_cast<float>(tile.width()), height = static_cast<float>(tile.height());
        fFrequency = {adjust(fFrequency.fX, width), adjust(fFrequency.fY, height)};
        fStitching = true;
        fStitch.width = static_cast<int>(width * fFrequency.fX + 0.5f);
        fStitch.wrapX = kPerlinN + fStitch.width;
        fStitch.height = static_cast<int>(height * fFrequency.fY + 0.5f);
        fStitch.wrapY = kPerlinN + fStitch.height;
    }

    bool fFractal;
    SkVector fFrequency;
    int fOctaves;
    NoiseTables fTables;
    bool fStitching = false;
    Stitch fStitch{};
};

bool validInput(float frequencyX, float frequencyY, int octaves, float seed, const SkISize* tileSize) {
    return frequencyX >= 0 && frequencyY >= 0 && std::isfinite(frequencyX) && std::isfinite(frequencyY) &&
           octaves >= 0 && std::isfinite(seed) &&
           (!tileSize || (tileSize->width() >= 0 && tileSize->height() >= 0));
}

} // namespace

sk_sp<SkShader> SkPerlinNoiseShader::MakeFractalNoise(SkScalar baseFrequencyX, SkScalar baseFrequencyY,
                                                      int numOctaves, SkScalar seed,
                                                      const SkISize* tileSize) {
    if (!validInput(baseFrequencyX, baseFrequencyY, numOctaves, seed, tileSize)) {
        return nullptr;
    }
    return sk_make_sp<SkPerlinNoiseShaderImpl>(true, SkVector{baseFrequencyX, baseFrequencyY}, numOctaves,
                                               seed, tileSize);
}

sk_sp<SkShader> SkPerlinNoiseShader::MakeTurbulence(SkScalar baseFrequencyX, SkScalar baseFrequencyY,
                                                    int numOctaves, SkScalar seed, const SkISize* tileSize) {
    if (!validInput(baseFrequencyX, baseFrequencyY, numOctaves, seed, tileSize)) {
        return nullptr;
    }
    return sk_make_sp<SkPerlinNoiseShaderImpl>(false, SkVector{baseFrequencyX, baseFrequencyY}, numOctaves,
                                               seed, tileSize);
}
