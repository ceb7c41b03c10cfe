#pragma once

#include "core/render/ImagePixmapWriter.h"

// One JPEG file per frame; transparent areas come out dark, as JPEG has no alpha.
class PixmapWriterJPEG : public ImagePixmapWriter {
public:
    // 0 to 100.
    explicit PixmapWriterJPEG(int quality = 100);

protected:
    bool encode(SkWStream* stream, const SkPixmap& pixmap) const override;

private:
    int quality_;
};
