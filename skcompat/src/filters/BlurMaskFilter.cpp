#include "include/core/SkMaskFilter.h"

#include "include/core/SkMatrix.h"
#include "src/filters/BlurAxis.h"
#include "src/filters/BlurImage.h"
#include "src/filters/RectBlur.h"
#include "src/filters/SkMaskFilterBase.h"

#include <algorithm>
#include <cmath>

namespace {

// x * (a + 1) >> 8: skia's 8-bit scaling of a coverage by another.
inline uint8_t scaleBy(uint8_t x, unsigned a) {
    return static_cast<uint8_t>((x * (a + 1)) >> 8);
}

class BlurMaskFilter final : public SkMaskFilterBase {
public:
    BlurMaskFilter(SkBlurStyle style, float sigma, bool respectCTM)
        : fStyle(style), fSigma(sigma), fRespectCTM(respectCTM) {}

    const char* getTypeName() const override { return "SkBlurMaskFilterImpl"; }

    // skia leaves masks alone up to a third of a pixel.
    bool changesCoverage(const SkMatrix& ctm) const override { return 3 * this->deviceSigma(ctm) > 1; }

    // How far the blur reaches, which is also how far beyond the clip skia gathers coverage.
    int margin(const SkMatrix& ctm) const override {
        const float sigma = this->deviceSigma(ctm);
        return skc::BlurAxis(sigma, skc::BlurAxis::Kind::kMask, skc::BlurAxis::BoxesFor(sigma, sigma))
            .radius();
    }

    SkRect computeFastBounds(const SkRect& bounds) const override {
        return bounds.makeOutset(3 * fSigma, 3 * fSigma);
    }

    bool filterMask(const SkPixmap& mask, const SkIRect& maskBounds, const SkMatrix& ctm,
                    const SkRect* deviceRect, SkBitmap* out, SkIRect* outBounds) const override {
        float sigma = this->deviceSigma(ctm);
        // skia blurs whole-pixel rectangles analytically in the normal and solid styles; shapes whose
        // blur is too small to matter keep their coverage, which the style still combines with itself.
        bool analytic = deviceRect && SkRect::Make(deviceRect->round()) == *deviceRect &&
                        (fStyle == kNormal_SkBlurStyle || fStyle == kSolid_SkBlurStyle);
        if (!analytic || !skc::blurRectMask(*deviceRect, sigma, out, outBounds)) {
            int margin = this->changesCoverage(ctm) ? this->margin(ctm) : 0;
            *outBounds = maskBounds.makeOutset(margin, margin);
            if (!out->tryAllocPixels(SkImageInfo::MakeA8(outBounds->width(), outBounds->height()))) {
                return false;
            }
            if (margin > 0) {
                skc::blurPixels(mask, maskBounds, {sigma, sigma}, skc::BlurAxis::Kind::kMask,
                                SkTileMode::kDecal, out->pixmap(), *outBounds);
            } else if (!mask.readPixels(out->pixmap())) {
                return false;
            }
        }
        if (fStyle == kInner_SkBlurStyle) {
            // Nothing reaches beyond the shape.
            SkBitmap inner;
            SkIRect innerBounds = *outBounds;
            if (!innerBounds.intersect(maskBounds) ||
                !out->extractSubset(&inner, innerBounds.makeOffset(-outBounds->fLeft, -outBounds->fTop))) {
                return false;
            }
            *out = inner;
            *outBounds = innerBounds;
        }
        if (fStyle != kNormal_SkBlurStyle) {
            this->combineWithShape(mask, maskBounds, *out, *outBounds);
        }
        return true;
    }

private:
    // The solid, outer and inner styles: the blurred coverage against the shape's own.
    void combineWithShape(const SkPixmap& mask, const SkIRect& maskBounds, const SkBitmap& blurred,
                          const SkIRect& bounds) const {
        for (int y = bounds.fTop; y < bounds.fBottom; ++y) {
            uint8_t* row = blurred.getAddr8(0, y - bounds.fTop);
            for (int x = bounds.fLeft; x < bounds.fRight; ++x) {
                uint8_t src =
                    maskBounds.contains(x, y) ? *mask.addr8(x - maskBounds.fLeft, y - maskBounds.fTop) : 0;
                uint8_t& b = row[x - bounds.fLeft];
                switch (fStyle) {
                case kSolid_SkBlurStyle:
                    b = static_cast<uint8_t>(src + scaleBy(b, 255 - src));
                    break;
                case kOuter_SkBlurStyle:
                    b = scaleBy(b, 255 - src);
                    break;
                case kInner_SkBlurStyle:
                    b = scaleBy(b, src);
                    break;
                case kNormal_SkBlurStyle:
                    break;
                }
            }
        }
    }

    float deviceSigma(const SkMatrix& ctm) const {
        float sigma = fRespectCTM ? ctm.mapRadius(fSigma) : fSigma;
        return std::isnan(sigma) ? 0.0f : std::min(std::abs(sigma), skc::BlurAxis::kMaxMaskSigma);
    }

    SkBlurStyle fStyle;
    float fSigma;
    bool fRespectCTM;
};

} // namespace

sk_sp<SkMaskFilter> SkMaskFilter::MakeBlur(SkBlurStyle style, SkScalar sigma, bool respectCTM) {
    // Scene data may carry any number as a style.
    if (!(sigma > 0) || !std::isfinite(sigma) || static_cast<unsigned>(style) > kLastEnum_SkBlurStyle) {
        return nullptr;
    }
    return sk_make_sp<BlurMaskFilter>(style, sigma, respectCTM);
}
