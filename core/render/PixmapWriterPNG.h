#pragma once

#include "core/render/ImagePixmapWriter.h"

// One PNG file per frame.
class PixmapWriterPNG : public ImagePixmapWriter {
public:
    // zlib level 0 to 9; filters as SkPngEncoder::FilterFlag, 0xF8 trying them all.
    explicit PixmapWriterPNG(int zlibLevel = 6, int filters = 0xF8);

protected:
    bool encode(SkWStream* stream, const SkPixmap& pixmap) const override;

private:
    int zlibLevel_;
    int filters_;
};
