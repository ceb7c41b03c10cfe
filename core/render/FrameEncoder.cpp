#include "core/render/FrameEncoder.h"

#include "core/render/FFmpegError.h"

#include "include/core/SkPixmap.h"

#include <spdlog/spdlog.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace orrery {

namespace {

bool isVpx(int codecId) {
    return codecId == AV_CODEC_ID_VP8 || codecId == AV_CODEC_ID_VP9;
}

// H.264 in 4:2:0 codes whole chroma pairs only; odd sizes are padded by one row or column.
int evenUp(int value) {
    return value + (value & 1);
}

} // namespace

FrameEncoder::FrameEncoder(std::string path_, double fps, num2<int> size_, std::string formatName_,
                           int codecId_, int64_t bitRate_, int destinationFormat_)
    : path(std::move(path_)), frameRate(fps == 0.0 ? 60.0 : fps), size(size_),
      formatName(std::move(formatName_)), codecId(codecId_), bitRate(bitRate_), sourceFormat(AV_PIX_FMT_RGBA),
      destinationFormat(destinationFormat_), input(path, size) {}

FrameEncoder::~FrameEncoder() {
    close();
}

void FrameEncoder::open() {
    initialised = true;
    sourceFormat = input.sourceFormat();
    int code = avformat_alloc_output_context2(&formatContext, nullptr, formatName.c_str(), path.c_str());
    if (code < 0 || !formatContext) {
        fail(code);
        return;
    }
    const AVCodec* encoder = avcodec_find_encoder(static_cast<AVCodecID>(codecId));
    if (!encoder) {
        spdlog::error("Could not find codec.");
        input.setFailed();
        close();
        return;
    }
    stream = avformat_new_stream(formatContext, encoder);
    if (!stream) {
        spdlog::error("Could not create a stream for {}.", path);
        input.setFailed();
        close();
        return;
    }
    stream->id = static_cast<int>(formatContext->nb_streams) - 1;
    const AVRational rate = av_d2q(frameRate, 10000000);
    stream->time_base = AVRational{rate.den, rate.num};
    codecContext = avcodec_alloc_context3(encoder);
    if (!codecContext) {
        spdlog::error("Could not allocate codec context.");
        input.setFailed();
        close();
        return;
    }
    if (isVpx(codecId)) {
        destinationFormat = sourceFormat == AV_PIX_FMT_RGBA || sourceFormat == AV_PIX_FMT_BGRA
                                ? AV_PIX_FMT_YUVA420P
                                : AV_PIX_FMT_YUV420P;
    }
    const bool h264 = codecId == AV_CODEC_ID_H264;
    codecContext->codec_id = static_cast<AVCodecID>(codecId);
    codecContext->width = h264 ? evenUp(size.x) : size.x;
    codecContext->height = h264 ? evenUp(size.y) : size.y;
    codecContext->time_base = stream->time_base;
    codecContext->pix_fmt = static_cast<AVPixelFormat>(destinationFormat);
    if (bitRate > 0) {
        codecContext->bit_rate = bitRate;
    }
    codecContext->gop_size = 10;
    codecContext->max_b_frames = 2;
    if (formatContext->oformat->flags & AVFMT_GLOBALHEADER) {
        codecContext->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }

    AVDictionary* options = nullptr;
    if (isVpx(codecId)) {
        av_dict_set(&options, "crf", "15", 0);
        if (bitRate > 0) {
            av_dict_set(&options, "b:v", std::to_string(bitRate).c_str(), 0);
        }
        if (codecId == AV_CODEC_ID_VP9) {
            av_dict_set(&options, "speed", "2", 0);
        } else {
            // libvpx's VP8 refuses an alpha plane together with alternate reference frames.
            av_dict_set(&options, "auto-alt-ref", "0", 0);
        }
    }
    code = avcodec_open2(codecContext, encoder, &options);
    av_dict_free(&options);
    if (code < 0) {
        fail(code);
        return;
    }
    if (!(formatContext->oformat->flags & AVFMT_NOFILE)) {
        code = avio_open(&formatContext->pb, path.c_str(), AVIO_FLAG_WRITE);
        if (code < 0) {
            fail(code);
            return;
        }
    }
    code = avcodec_parameters_from_context(stream->codecpar, codecContext);
    if (code < 0) {
        fail(code);
        return;
    }
    AVDictionary* headerOptions = nullptr;
    if (formatName == "apng") {
        av_dict_set(&headerOptions, "plays", loop ? "0" : "1", 0);
    }
    code = avformat_write_header(formatContext, &headerOptions);
    av_dict_free(&headerOptions);
    if (code < 0) {
        fail(code);
        return;
    }
    scaler = sws_getContext(codecContext->width, codecContext->height,
                            static_cast<AVPixelFormat>(sourceFormat), codecContext->width,
                            codecContext->height, static_cast<AVPixelFormat>(destinationFormat),
                            SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    if (!scaler || !packet || !frame) {
        fail(AVERROR(ENOMEM));
        return;
    }
    frame->format = destinationFormat;
    frame->width = codecContext->width;
    frame->height = codecContext->height;
    code = av_frame_get_buffer(frame, 0);
    if (code < 0) {
        fail(code);
        return;
    }
    ok = true;
}

void FrameEncoder::write(const SkPixmap& pixmap) {
    if (!input.accept(pixmap)) {
        return;
    }
    if (!initialised) {
        open();
    }
    if (!ok) {
        return;
    }
    int code = av_frame_make_writable(frame);
    if (code < 0) {
        fail(code);
        return;
    }
    frame->pts = frameCount++;
    int rowBytes = 0;
    const uint8_t* pixels = input.straightPixels(pixmap, rowBytes);
    if (frame->width != size.x || frame->height != size.y) {
        pixels = padToEvenSize(pixels, rowBytes);
    }
    sws_scale(scaler, &pixels, &rowBytes, 0, frame->height, frame->data, frame->linesize);
    encode(frame);
}

const uint8_t* FrameEncoder::padToEvenSize(const uint8_t* pixels, int& rowBytes) {
    // The last column and row are repeated into the padding, so that the edge keeps its colour.
    const int paddedRowBytes = frame->width * 4;
    padded.resize(static_cast<size_t>(paddedRowBytes) * static_cast<size_t>(frame->height));
    for (int y = 0; y < frame->height; ++y) {
        const uint8_t* src = pixels + static_cast<size_t>(std::min(y, size.y - 1)) * rowBytes;
        uint8_t* dst = padded.data() + static_cast<size_t>(y) * paddedRowBytes;
        std::memcpy(dst, src, static_cast<size_t>(size.x) * 4);
        for (int x = size.x; x < frame->width; ++x) {
            std::memcpy(dst + x * 4, src + (size.x - 1) * 4, 4);
        }
    }
    rowBytes = paddedRowBytes;
    return padded.data();
}

void FrameEncoder::encode(AVFrame* picture) {
    int code = avcodec_send_frame(codecContext, picture);
    while (code >= 0) {
        code = avcodec_receive_packet(codecContext, packet);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) {
            return;
        }
        if (code < 0) {
            break;
        }
        packet->duration = 1;
        av_packet_rescale_ts(packet, codecContext->time_base, stream->time_base);
        packet->stream_index = stream->index;
        code = av_interleaved_write_frame(formatContext, packet);
    }
    fail(code);
}

void FrameEncoder::fail(int code) {
    logFFmpegError(code, spdlog::level::err);
    input.setFailed();
    ok = false;
    close();
}

void FrameEncoder::close() {
    if (formatContext && ok) {
        encode(nullptr);
        if (ok) {
            const int code = av_write_trailer(formatContext);
            if (code < 0) {
                logFFmpegError(code, spdlog::level::err);
                input.setFailed();
            }
        }
    }
    ok = false;
    av_frame_free(&frame);
    sws_freeContext(scaler);
    scaler = nullptr;
    avcodec_free_context(&codecContext);
    if (formatContext && !(formatContext->oformat->flags & AVFMT_NOFILE)) {
        avio_closep(&formatContext->pb);
    }
    avformat_free_context(formatContext);
    formatContext = nullptr;
    stream = nullptr;
    av_packet_free(&packet);
}

} // namespace orrery
