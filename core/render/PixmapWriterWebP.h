#pragma once

#include "core/render/ImagePixmapWriter.h"

// One lossless WebP file per frame.
class PixmapWriterWebP : public ImagePixmapWriter {
protected:
    bool encode(SkWStream* stream, const SkPixmap& pixmap) const override;
};
