#include "src/codec/EncoderRows.h"

#include <cstring>

namespace skc {

EncoderRows::EncoderRows(const SkPixmap& src, Layout layout, bool premultiplied)
    : fSrc(src), fLayout(layout), fPremultiplied(premultiplied), fRGBA(static_cast<size_t>(src.width()) * 4),
      fOut(static_cast<size_t>(src.width()) * this->channels()) {}

const uint8_t* EncoderRows::row(int y) {
    if (fLayout == Layout::kGray && fSrc.colorType() == kGray_8_SkColorType) {
        return fSrc.addr8(0, y);
    }
    SkPixmap line;
    (void)fSrc.extractSubset(&line, SkIRect::MakeXYWH(0, y, fSrc.width(), 1));
    SkAlphaType alphaType = fSrc.isOpaque()  ? kOpaque_SkAlphaType
                            : fPremultiplied ? kPremul_SkAlphaType
                                             : kUnpremul_SkAlphaType;
    SkImageInfo rgba = SkImageInfo::Make(fSrc.width(), 1, kRGBA_8888_SkColorType, alphaType);
    (void)line.readPixels(rgba, fRGBA.data(), fRGBA.size(), 0, 0);
    if (fLayout == Layout::kRGBA) {
        return fRGBA.data();
    }
    for (int x = 0; x < fSrc.width(); ++x) {
        const uint8_t* p = &fRGBA[4 * static_cast<size_t>(x)];
        if (fLayout == Layout::kRGB) {
            std::memcpy(&fOut[3 * static_cast<size_t>(x)], p, 3);
        } else {
            // Grey from colour: the red channel of pixels read as grey replicate it.
            fOut[x] = p[0];
        }
    }
    return fOut.data();
}

} // namespace skc
