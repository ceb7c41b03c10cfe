#include "core/render/PixmapWriterPNG.h"

#include "include/encode/SkPngEncoder.h"

PixmapWriterPNG::PixmapWriterPNG(int zlibLevel, int filters) : zlibLevel_(zlibLevel), filters_(filters) {}

bool PixmapWriterPNG::encode(SkWStream* stream, const SkPixmap& pixmap) const {
    SkPngEncoder::Options options;
    options.fZLibLevel = zlibLevel_;
    options.fFilterFlags = static_cast<SkPngEncoder::FilterFlag>(filters_);
    return SkPngEncoder::Encode(stream, pixmap, options);
}
