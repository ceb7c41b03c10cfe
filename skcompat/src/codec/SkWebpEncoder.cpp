#include "include/encode/SkWebpEncoder.h"

#include "include/core/SkPixmap.h"
#include "include/core/SkStream.h"
#include "src/codec/EncoderRows.h"

#include <webp/encode.h>

#include <algorithm>
#include <vector>

namespace {

int writeToStream(const uint8_t* data, size_t size, const WebPPicture* picture) {
    return static_cast<SkWStream*>(picture->custom_ptr)->write(data, size) ? 1 : 0;
}

} // namespace

bool SkWebpEncoder::Encode(SkWStream* dst, const SkPixmap& src, const Options& options) {
    if (!dst || !src.addr() || src.width() <= 0 || src.height() <= 0 ||
        src.colorType() == kUnknown_SkColorType || src.width() > WEBP_MAX_DIMENSION ||
        src.height() > WEBP_MAX_DIMENSION) {
        return false;
    }
    WebPConfig config;
    if (!WebPConfigInit(&config)) {
        return false;
    }
    config.lossless = options.fCompression == Compression::kLossless;
    config.quality = std::clamp(options.fQuality, 0.0f, 100.0f);
    // Lossless keeps the colour under fully transparent pixels, as the pixels have it.
    config.exact = config.lossless;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) {
        return false;
    }
    picture.width = src.width();
    picture.height = src.height();
    picture.use_argb = config.lossless;
    picture.writer = writeToStream;
    picture.custom_ptr = dst;
    std::vector<uint8_t> rgba(static_cast<size_t>(src.width()) * src.height() * 4);
    skc::EncoderRows rows(src, skc::EncoderRows::Layout::kRGBA);
    for (int y = 0; y < src.height(); ++y) {
        std::copy_n(rows.row(y), static_cast<size_t>(src.width()) * 4,
                    rgba.begin() + static_cast<size_t>(y) * src.width() * 4);
    }
    bool ok = WebPPictureImportRGBA(&picture, rgba.data(), src.width() * 4) && WebPEncode(&config, &picture);
    WebPPictureFree(&picture);
    if (ok) {
        dst->flush();
    }
    return ok;
}
