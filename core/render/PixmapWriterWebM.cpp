#include "core/render/PixmapWriterWebM.h"

#include "core/render/FrameEncoder.h"

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/pixfmt.h>
}

PixmapWriterWebM::PixmapWriterWebM(const std::string& path, double fps, num2<int> size, Encoder encoder,
                                   int64_t bitRate)
    : FFmpegPixmapWriter(std::make_unique<orrery::FrameEncoder>(
          path, fps, size, "webm", encoder == VP8 ? AV_CODEC_ID_VP8 : AV_CODEC_ID_VP9, bitRate,
          AV_PIX_FMT_YUVA420P)) {}
