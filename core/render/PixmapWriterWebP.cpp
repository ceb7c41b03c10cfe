#include "core/render/PixmapWriterWebP.h"

#include "include/encode/SkWebpEncoder.h"

bool PixmapWriterWebP::encode(SkWStream* stream, const SkPixmap& pixmap) const {
    SkWebpEncoder::Options options;
    options.fCompression = SkWebpEncoder::Compression::kLossless;
    // libwebp's usual effort for lossless files.
    options.fQuality = 75;
    return SkWebpEncoder::Encode(stream, pixmap, options);
}
