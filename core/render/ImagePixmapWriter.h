#pragma once

#include "core/render/PixmapWriter.h"

#include <string>

class SkWStream;

// The writers of one image file per frame: setFramePath names the file that the next write makes.
class ImagePixmapWriter : public PixmapWriter {
public:
    void setFramePath(const std::string& path) override;
    void write(const SkPixmap& pixmap) override;
    bool failed() const override { return failed_; }

protected:
    // Encodes the frame; false when the encoder cannot.
    virtual bool encode(SkWStream* stream, const SkPixmap& pixmap) const = 0;

private:
    std::string framePath_;
    bool failed_ = false;
};
