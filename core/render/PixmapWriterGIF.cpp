#include "core/render/PixmapWriterGIF.h"

#include "core/render/FrameEncoder.h"

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/pixfmt.h>
}

PixmapWriterGIF::PixmapWriterGIF(const std::string& path, double fps, num2<int> size)
    : FFmpegPixmapWriter(std::make_unique<orrery::FrameEncoder>(path, fps, size, "gif", AV_CODEC_ID_GIF,
                                                                8000000, AV_PIX_FMT_RGB8)) {}
