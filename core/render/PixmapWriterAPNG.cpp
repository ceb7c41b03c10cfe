#include "core/render/PixmapWriterAPNG.h"

#include "core/render/FrameEncoder.h"

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/pixfmt.h>
}

PixmapWriterAPNG::PixmapWriterAPNG(const std::string& path, double fps, num2<int> size, bool loop)
    : FFmpegPixmapWriter(std::make_unique<orrery::FrameEncoder>(path, fps, size, "apng", AV_CODEC_ID_APNG, 0,
                                                                AV_PIX_FMT_RGBA)) {
    encoder_->loop = loop;
}
