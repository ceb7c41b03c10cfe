#pragma once

#include "core/render/PixmapWriter.h"

#include <memory>

namespace orrery {
struct FrameEncoder;
}

// The writers of one animated file through FFmpeg; each subclass only chooses muxer, codec and
// pixel format of its encoder record.
class FFmpegPixmapWriter : public PixmapWriter {
public:
    ~FFmpegPixmapWriter() override;

    void write(const SkPixmap& pixmap) override;
    bool failed() const override;

protected:
    explicit FFmpegPixmapWriter(std::unique_ptr<orrery::FrameEncoder> encoder);

    std::unique_ptr<orrery::FrameEncoder> encoder_;
};
