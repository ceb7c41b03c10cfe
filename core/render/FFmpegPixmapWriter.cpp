#include "core/render/FFmpegPixmapWriter.h"

#include "core/render/FrameEncoder.h"

FFmpegPixmapWriter::FFmpegPixmapWriter(std::unique_ptr<orrery::FrameEncoder> encoder)
    : encoder_(std::move(encoder)) {}

FFmpegPixmapWriter::~FFmpegPixmapWriter() = default;

void FFmpegPixmapWriter::write(const SkPixmap& pixmap) {
    encoder_->write(pixmap);
}

bool FFmpegPixmapWriter::failed() const {
    return encoder_->failed();
}
