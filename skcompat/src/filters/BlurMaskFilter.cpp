#include "include/core/SkMaskFilter.h"

#include "include/core/SkMatrix.h"
#include "src/filters/BlurImage.h"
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

    int margin(const SkMatrix& ctm) const override {
        return static_cast<int>(std::ceil(3 * this->deviceSigma(ctm)));
    }

    SkRect computeFastBounds(const SkRect& bounds) const override {
        return bounds.makeOutset(3 * fSigma, 3 * fSigma);
    }

    bool filterMask(const SkPixmap& mask, const SkIRect& maskBounds, const SkMatrix& ctm, SkBitmap* out,
                    SkIRect* outBounds) const override {
        float sigma = this->deviceSigma(ctm);
        int margin = this->margin(ctm);
        *outBounds = fStyle == kInner_SkBlurStyle ? maskBounds : maskBounds.makeOutset(margin, margin);
        if (!out->tryAllocPixels(SkImageInfo::MakeA8(outBounds->width(), outBounds->height()))) {
            return false;
        }
        skc::blurPixels(mask, maskBounds, {sigma, sigma}, skc::BlurAxis::Kind::kMask, SkTileMode::kDecal,
                        out->pixmap(), *outBounds);
        if (fStyle == kNormal_SkBlurStyle) {
            return true;
        }
        for (int y = outBounds->fTop; y < outBounds->fBottom; ++y) {
            uint8_t* blurred = out->getAddr8(0, y - outBounds->fTop);
            for (int x = outBounds->fLeft; x < outBounds->fRight; ++x) {
                uint8_t src = maskBounds.contains(x, y)
                                  ? *mask.addr8(x - maskBounds.fLeft, y - maskBounds.fTop)
                                  : 0;
                uint8_t& b = blurred[x - outBounds->fLeft];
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
        return true;
    }

private:
    float deviceSigma(const SkMatrix& ctm) const {
        float sigma = fRespectCTM ? ctm.mapRadius(fSigma) : fSigma;
        return std::isfinite(sigma) ? std::min(sigma, skc::BlurAxis::kMaxMaskSigma) : 0.0f;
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
