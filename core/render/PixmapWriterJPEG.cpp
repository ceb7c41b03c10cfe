#include "core/render/PixmapWriterJPEG.h"

#include "include/encode/SkJpegEncoder.h"

PixmapWriterJPEG::PixmapWriterJPEG(int quality) : quality_(quality) {}

bool PixmapWriterJPEG::encode(SkWStream* stream, const SkPixmap& pixmap) const {
    SkJpegEncoder::Options options;
    options.fQuality = quality_;
    return SkJpegEncoder::Encode(stream, pixmap, options);
}
