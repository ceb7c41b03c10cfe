#include "core/render/PixmapWriterMP4.h"

#include "core/render/FrameEncoder.h"

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/pixfmt.h>
}

PixmapWriterMP4::PixmapWriterMP4(const std::string& path, double fps, num2<int> size, int64_t bitRate)
    : FFmpegPixmapWriter(std::make_unique<orrery::FrameEncoder>(path, fps, size, "mp4", AV_CODEC_ID_H264,
                                                                bitRate, AV_PIX_FMT_YUV420P)) {}
