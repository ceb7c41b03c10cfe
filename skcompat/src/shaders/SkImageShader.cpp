#include "src/shaders/SkImageShader.h"

#include "src/image/ImageAccess.h"
#include "src/image/MipChain.h"
#include "src/shaders/BilinearSpan.h"
#include "src/shaders/DeviceToLocal.h"
#include "src/shaders/ImageSampler.h"

#include <algorithm>
#include <cmath>

namespace {

// One pixmap to sample, with the scale from base-image coordinates to its own.
struct Level {
    SkPixmap pixmap;
    float scaleX = 1;
    float scaleY = 1;
};

// Level of detail for a draw, as skia picks it: from the smaller of the two axis scales of the
// local-to-device mapping, half a level towards the base; 0 (the base) when magnifying or under
// perspective.
float mipLevelFor(const SkMatrix& inverse) {
    if (inverse.hasPerspective()) {
        return 0;
    }
    float sx = std::hypot(inverse.getScaleX(), inverse.getSkewY());
    float sy = std::hypot(inverse.getSkewX(), inverse.getScaleY());
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx <= 0 || sy <= 0) {
        return 0;
    }
    float scale = std::min(1 / sx, 1 / sy);
    if (!(scale < 1.0f) || !(scale > 0.0f)) {
        return 0;
    }
    float level = -std::log2(scale) - 0.5f;
    return std::isfinite(level) && level > 0 ? level : 0;
}

} // namespace

namespace skc {

// Colours of an image for a draw's spans and, without the paint's alpha, at any points.
class ImageContext final : public ShaderContext, public PointShaderContext {
public:
    ImageContext(const skc::DeviceToLocal& mapping, const skc::ImageSampling& sampling, Level lower,
                 Level upper, float upperWeight, const skc::ShaderContextRec& rec, SkAlphaType alphaType,
                 bool alphaOnly, bool clampCubic)
        : fMapping(mapping), fSampling(sampling), fLower(lower), fUpper(upper), fUpperWeight(upperWeight),
          fPaintAlpha(rec.paintAlpha), fPaintColor(rec.paintColor), fAlphaType(alphaType),
          fAlphaOnly(alphaOnly), fClampCubic(clampCubic) {
        // Bilinear, clamped, unscaled base pixels of a premultiplied (or opaque) 8888 image under a
        // scale and translation, at full paint alpha: rows can be blended in fixed point.
        const SkPixmap& pixels = fLower.pixmap;
        const SkColorType type = pixels.colorType();
        fRowFast = (type == kRGBA_8888_SkColorType || type == kBGRA_8888_SkColorType) &&
                   fAlphaType != kUnpremul_SkAlphaType && !fAlphaOnly && !fClampCubic && fUpperWeight == 0 &&
                   fLower.scaleX == 1 && fLower.scaleY == 1 && fSampling.filter == SkFilterMode::kLinear &&
                   !fSampling.useCubic && fSampling.tileX == SkTileMode::kClamp &&
                   fSampling.tileY == SkTileMode::kClamp && fPaintAlpha == 1.0f &&
                   fMapping.inverse().isScaleTranslate();
    }

    void shadeSpan(int x, int y, int count, skc::ColorSpan& out) override {
        fMapping.mapRow(x, y, count, fXs, fYs);
        this->shadeMapped(count, out, fPaintAlpha);
    }

    void shadePoints(const float* xs, const float* ys, int count, skc::ColorSpan& out) override {
        fMapping.mapPoints(xs, ys, count, fXs, fYs);
        this->shadeMapped(count, out, 1);
    }

    bool shadeRow8888(int x, int y, int count, bool redFirst, uint32_t* out) override {
        if (!fRowFast) {
            return false;
        }
        const bool imageRedFirst = fLower.pixmap.colorType() == kRGBA_8888_SkColorType;
        if (count < kCachedSpan) {
            fMapping.mapRow(x, y, count, fXs, fYs);
            if (!skc::sampleBilinearRow8888(fLower.pixmap, fXs, fYs[0], count, imageRedFirst != redFirst,
                                            fColumns, out)) {
                return false;
            }
        } else {
            const skc::BilinearTaps* taps = this->tapsFor(x, y, count);
            if (!taps) {
                return false;
            }
            skc::sampleBilinearRow8888(fLower.pixmap, *taps, fYs[0], imageRedFirst != redFirst, fColumns,
                                       out);
        }
        if (fAlphaType == kOpaque_SkAlphaType) {
            for (int i = 0; i < count; ++i) {
                out[i] |= 0xff000000u;
            }
        }
        return true;
    }

private:
    // Spans from this long on keep their taps for the rows below, for rows of up to kCachedPieces
    // pieces (1024 pixels).
    static constexpr int kCachedSpan = 16;
    static constexpr int kCachedPieces = 4;
    struct CachedTaps {
        int x = 0;
        skc::BilinearTaps taps;
    };

    // Under a scale and translation every row of a span reads the same columns: the taps of the
    // span's first row serve the rest. fYs[0] is left at the row's image y; null when the row is
    // left to the float sampling.
    const skc::BilinearTaps* tapsFor(int x, int y, int count) {
        for (const CachedTaps& cached : fTaps) {
            if (cached.taps.count == count && cached.x == x) {
                fMapping.mapRow(x, y, 1, fXs, fYs);
                return &cached.taps;
            }
        }
        // Rows come in pieces of at most kMaxSpan pixels: the oldest piece's taps make room.
        CachedTaps& slot = fTaps[fNextTaps];
        fNextTaps = (fNextTaps + 1) % kCachedPieces;
        fMapping.mapRow(x, y, count, fXs, fYs);
        slot.x = x;
        if (!slot.taps.set(fXs, count, fLower.pixmap.width())) {
            slot.taps.count = 0;
            return nullptr;
        }
        return &slot.taps;
    }

    // Samples at fXs/fYs, already in image space.
    void shadeMapped(int count, skc::ColorSpan& out, float paintAlpha) {
        this->sampleLevel(fLower, count, out);
        if (fUpperWeight > 0) {
            this->sampleLevel(fUpper, count, fUpperSpan);
            float w = fUpperWeight;
            for (int i = 0; i < count; ++i) {
                out.r[i] += (fUpperSpan.r[i] - out.r[i]) * w;
                out.g[i] += (fUpperSpan.g[i] - out.g[i]) * w;
                out.b[i] += (fUpperSpan.b[i] - out.b[i]) * w;
                out.a[i] += (fUpperSpan.a[i] - out.a[i]) * w;
            }
        }
        this->finish(count, out, paintAlpha);
    }

    void sampleLevel(const Level& level, int count, skc::ColorSpan& out) {
        if (level.scaleX != 1 || level.scaleY != 1) {
            for (int i = 0; i < count; ++i) {
                fLevelXs[i] = fXs[i] * level.scaleX;
                fLevelYs[i] = fYs[i] * level.scaleY;
            }
            skc::samplePixmap(level.pixmap, fSampling, fLevelXs, fLevelYs, count, out);
        } else {
            skc::samplePixmap(level.pixmap, fSampling, fXs, fYs, count, out);
        }
    }

    // Tint, clamp and premultiply as the colours leave the shader.
    void finish(int count, skc::ColorSpan& out, float paintAlpha) {
        bool unpremul = fAlphaType == kUnpremul_SkAlphaType;
        if (fAlphaOnly) {
            std::fill_n(out.r, count, fPaintColor.fR);
            std::fill_n(out.g, count, fPaintColor.fG);
            std::fill_n(out.b, count, fPaintColor.fB);
            unpremul = true;
        }
        if (fAlphaType == kOpaque_SkAlphaType && fSampling.tileX != SkTileMode::kDecal &&
            fSampling.tileY != SkTileMode::kDecal) {
            std::fill_n(out.a, count, 1.0f);
        }
        if (fClampCubic) {
            // Bicubic lobes overshoot; keep colours within [0, 1] and, premultiplied, within alpha.
            for (int i = 0; i < count; ++i) {
                float a = std::clamp(out.a[i], 0.0f, 1.0f);
                float limit = unpremul ? 1.0f : a;
                out.r[i] = std::clamp(out.r[i], 0.0f, limit);
                out.g[i] = std::clamp(out.g[i], 0.0f, limit);
                out.b[i] = std::clamp(out.b[i], 0.0f, limit);
                out.a[i] = a;
            }
        }
        if (unpremul) {
            for (int i = 0; i < count; ++i) {
                out.r[i] *= out.a[i];
                out.g[i] *= out.a[i];
                out.b[i] *= out.a[i];
            }
        }
        if (paintAlpha != 1.0f) {
            for (int i = 0; i < count; ++i) {
                out.r[i] *= paintAlpha;
                out.g[i] *= paintAlpha;
                out.b[i] *= paintAlpha;
                out.a[i] *= paintAlpha;
            }
        }
    }

    skc::DeviceToLocal fMapping;
    skc::ImageSampling fSampling;
    Level fLower;
    Level fUpper;
    float fUpperWeight;
    float fPaintAlpha;
    SkColor4f fPaintColor;
    SkAlphaType fAlphaType;
    bool fAlphaOnly;
    bool fClampCubic;
    float fXs[skc::kMaxSpan];
    float fYs[skc::kMaxSpan];
    float fLevelXs[skc::kMaxSpan];
    float fLevelYs[skc::kMaxSpan];
    skc::ColorSpan fUpperSpan;
    bool fRowFast = false;
    // The taps of the last long spans sampled (count 0 when none).
    CachedTaps fTaps[kCachedPieces];
    int fNextTaps = 0;
    uint16_t fColumns[4 * (2 * skc::kMaxSpan + 2)];
};

} // namespace skc

SkImageShader::SkImageShader(sk_sp<SkImage> image, SkTileMode tileX, SkTileMode tileY,
                             const SkSamplingOptions& sampling, const SkMatrix& localMatrix)
    : fImage(std::move(image)), fTileX(tileX), fTileY(tileY),
      // Anisotropic filtering falls back to bilinear, as skia does for images without mipmaps.
      fSampling(sampling.isAniso() ? SkSamplingOptions(SkFilterMode::kLinear) : sampling),
      fLocalMatrix(localMatrix) {}

std::unique_ptr<skc::ShaderContext> SkImageShader::makeContext(const skc::ShaderContextRec& rec) const {
    skc::DeviceToLocal mapping;
    if (!mapping.set(SkMatrix::Concat(rec.ctm, fLocalMatrix))) {
        return nullptr;
    }
    return this->makeImageContext(rec, mapping, mapping.inverse());
}

std::unique_ptr<skc::PointShaderContext>
SkImageShader::makePointContext(const skc::ShaderContextRec& rec) const {
    skc::DeviceToLocal mapping;
    skc::DeviceToLocal levelMapping;
    if (!mapping.set(fLocalMatrix) || !levelMapping.set(SkMatrix::Concat(rec.ctm, fLocalMatrix))) {
        return nullptr;
    }
    return this->makeImageContext(rec, mapping, levelMapping.inverse());
}

// deviceToImage picks the mipmap level.
std::unique_ptr<skc::ImageContext> SkImageShader::makeImageContext(const skc::ShaderContextRec& rec,
                                                                   const skc::DeviceToLocal& mapping,
                                                                   const SkMatrix& deviceToImage) const {
    const SkPixmap& base = skc::ImageAccess::pixmap(*fImage);
    skc::ImageSampling sampling;
    sampling.tileX = fTileX;
    sampling.tileY = fTileY;
    sampling.filter = fSampling.filter;
    sampling.useCubic = fSampling.useCubic;
    sampling.cubic = fSampling.cubic;

    Level lower{base};
    Level upper{base};
    float upperWeight = 0;
    float level = 0;
    if (!fSampling.useCubic && fSampling.mipmap != SkMipmapMode::kNone) {
        level = mipLevelFor(deviceToImage);
    }
    if (level > 0) {
        const std::vector<SkPixmap>& levels = skc::ImageAccess::mips(*fImage).levels();
        int lowerIndex = static_cast<int>(std::floor(level));
        float fraction = level - lowerIndex;
        if (fSampling.mipmap == SkMipmapMode::kNearest) {
            lowerIndex = static_cast<int>(std::lround(level));
            fraction = 0;
        }
        auto levelAt = [&](int index) {
            index = std::min(index, static_cast<int>(levels.size()));
            if (index == 0) {
                return Level{base};
            }
            const SkPixmap& pm = levels[index - 1];
            return Level{pm, static_cast<float>(pm.width()) / base.width(),
                         static_cast<float>(pm.height()) / base.height()};
        };
        lower = levelAt(lowerIndex);
        if (fraction > 0 && lowerIndex < static_cast<int>(levels.size())) {
            upper = levelAt(lowerIndex + 1);
            upperWeight = fraction;
        }
    }
    return std::make_unique<skc::ImageContext>(mapping, sampling, lower, upper, upperWeight, rec,
                                               base.alphaType(), fImage->isAlphaOnly(), fSampling.useCubic);
}

bool SkImageShader::isOpaque() const {
    return fImage->isOpaque() && fTileX != SkTileMode::kDecal && fTileY != SkTileMode::kDecal;
}

sk_sp<SkShader> SkImage::makeShader(SkTileMode tmx, SkTileMode tmy, const SkSamplingOptions& sampling,
                                    const SkMatrix* localMatrix) const {
    return sk_make_sp<SkImageShader>(sk_ref_sp(this), tmx, tmy, sampling,
                                     localMatrix ? *localMatrix : SkMatrix::I());
}
