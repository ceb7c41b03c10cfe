#include "core/render/VideoLoader.h"

#include "core/render/FFmpegError.h"
#include "core/render/VideoStream.h"

#include <spdlog/spdlog.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace orrery {

VideoLoader::~VideoLoader() {
    close();
}

void VideoLoader::close() {
    av_frame_free(&frame);
    avcodec_free_context(&codecContext);
    sws_freeContext(scaler);
    scaler = nullptr;
    avformat_close_input(&formatContext);
    stream = nullptr;
    lastPosition = 0;
    streamIndex = -1;
    frameRate = 0.0;
    loaded = false;
    path.clear();
}

int VideoLoader::loadVideo(const std::string& file) {
    if (loaded && file == path) {
        return 0;
    }
    close();
    video::OpenedFile opened;
    int code = video::openFile(file, opened);
    formatContext = opened.format;
    if (code < 0) {
        logFFmpegError(code, spdlog::level::debug);
        return code;
    }
    streamIndex = opened.streamIndex;
    stream = formatContext->streams[streamIndex];
    frameRate = opened.frameRate;
    const AVCodecParameters* par = stream->codecpar;
    if (!opened.decoder || !video::admitted(par->codec_id, true) || par->format == AV_PIX_FMT_NONE) {
        return AVERROR_DECODER_NOT_FOUND;
    }
    codecContext = avcodec_alloc_context3(opened.decoder);
    if (!codecContext) {
        return AVERROR(ENOMEM);
    }
    code = avcodec_parameters_to_context(codecContext, par);
    if (code >= 0) {
        code = avcodec_open2(codecContext, opened.decoder, nullptr);
    }
    if (code < 0) {
        logFFmpegError(code, spdlog::level::debug);
        return code;
    }
    scaler = sws_getContext(par->width, par->height, static_cast<AVPixelFormat>(par->format), par->width,
                            par->height, AV_PIX_FMT_RGBA, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) {
        spdlog::error("Video error: could not create a scaling context.");
        return AVERROR(EINVAL);
    }
    frame = av_frame_alloc();
    if (!frame) {
        return AVERROR(ENOMEM);
    }
    loaded = true;
    path = file;
    return 0;
}

} // namespace orrery
