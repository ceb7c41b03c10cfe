#include "core/render/VideoFile.h"

#include "core/render/FFmpegError.h"
#include "core/render/ProResCodec.h"
#include "core/render/VideoStream.h"

#include <spdlog/spdlog.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/rational.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace orrery {

namespace {

struct FileCloser {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FileCloser>;

struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct ScalerFreer {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
// A scaler that conversions may replace when the pictures change size or format.
struct Scaler {
    SwsContext* context = nullptr;
    ~Scaler() { sws_freeContext(context); }
};
struct ProResFreer {
    void operator()(ProResCodec::Decoder* decoder) const { ProResCodec::destroyDecoder(decoder); }
};

using Result = std::pair<double, std::vector<SkBitmap>>;

// The display width of a ProRes picture, from the sample aspect ratio of the stream or, failing
// that, of its parameters; the coded width when neither has one.
int displayWidth(const AVStream* stream) {
    const AVCodecParameters* par = stream->codecpar;
    AVRational sample =
        stream->sample_aspect_ratio.num ? stream->sample_aspect_ratio : par->sample_aspect_ratio;
    if (sample.num == 0 || sample.den == 0) {
        return par->width;
    }
    AVRational display{};
    av_reduce(&display.num, &display.den, int64_t{sample.num} * par->width, int64_t{sample.den} * par->height,
              1048576);
    if (display.num == 0 || display.den == 0) {
        return par->width;
    }
    return static_cast<int>(int64_t{par->height} * display.num / display.den);
}

Result decodeProRes(AVFormatContext* format, AVStream* stream, double frameRate) {
    const AVCodecParameters* par = stream->codecpar;
    const int width = par->width;
    const int height = par->height;
    const bool alpha =
        par->codec_tag == MKTAG('a', 'p', '4', 'h') || par->codec_tag == MKTAG('a', 'p', '4', 'x');
    const uint32_t pixelFormat =
        alpha ? ProResCodec::fourCC('y', '4', '1', '6') : ProResCodec::fourCC('2', 'v', 'u', 'y');
    const AVPixelFormat sourceFormat = alpha ? AV_PIX_FMT_AYUV64LE : AV_PIX_FMT_UYVY422;
    const int showWidth = displayWidth(stream);

    std::unique_ptr<ProResCodec::Decoder, ProResFreer> decoder(ProResCodec::createDecoder(0, 0));
    const int rowBytes = ProResCodec::bytesPerRow(width, pixelFormat, 0);
    std::vector<uint8_t> buffer(static_cast<size_t>(rowBytes) * static_cast<size_t>(height));
    std::unique_ptr<SwsContext, ScalerFreer> scaler(sws_getContext(width, height, sourceFormat, showWidth,
                                                                   height, AV_PIX_FMT_RGBA, SWS_FAST_BILINEAR,
                                                                   nullptr, nullptr, nullptr));
    if (!scaler) {
        spdlog::error("Video error: could not create a scaling context.");
        return {0.0, {}};
    }
    video::useColorMatrix(scaler.get(), par->color_space);
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    if (!packet) {
        return {0.0, {}};
    }
    std::vector<SkBitmap> frames;
    const ProResCodec::PixelBuffer target{buffer.data(), rowBytes, pixelFormat, width, height};
    while (av_read_frame(format, packet.get()) >= 0) {
        if (packet->stream_index == stream->index &&
            ProResCodec::decodeFrame(decoder.get(), packet->data, packet->size, &target, 0, 0) >= 0) {
            if (auto bitmap = video::toBitmap(scaler.get(), buffer.data(), rowBytes, height, showWidth,
                                              height, alpha)) {
                frames.push_back(std::move(*bitmap));
            }
        }
        av_packet_unref(packet.get());
    }
    return {frameRate, std::move(frames)};
}

Result decodeAll(AVFormatContext* format, AVStream* stream, const AVCodec* codec, double frameRate) {
    std::unique_ptr<AVCodecContext, CodecFreer> context(avcodec_alloc_context3(codec));
    if (!context) {
        return {0.0, {}};
    }
    int code = avcodec_parameters_to_context(context.get(), stream->codecpar);
    if (code >= 0) {
        code = avcodec_open2(context.get(), codec, nullptr);
    }
    if (code < 0) {
        logFFmpegError(code, spdlog::level::debug);
        return {0.0, {}};
    }
    const AVCodecParameters* par = stream->codecpar;
    Scaler scaler;
    scaler.context =
        sws_getContext(par->width, par->height, static_cast<AVPixelFormat>(par->format), par->width,
                       par->height, AV_PIX_FMT_RGBA, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler.context) {
        spdlog::error("Video error: could not create a scaling context.");
        return {0.0, {}};
    }
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> picture(av_frame_alloc());
    if (!packet || !picture) {
        return {0.0, {}};
    }
    std::vector<SkBitmap> frames;
    auto decode = [&](const AVPacket* p) {
        int result = avcodec_send_packet(context.get(), p);
        while (result >= 0) {
            result = avcodec_receive_frame(context.get(), picture.get());
            if (result >= 0) {
                if (auto bitmap = video::toBitmap(scaler.context, picture.get())) {
                    frames.push_back(std::move(*bitmap));
                }
            }
        }
        return result == AVERROR(EAGAIN) || result == AVERROR_EOF ? 0 : result;
    };
    while (av_read_frame(format, packet.get()) >= 0) {
        code = packet->stream_index == stream->index ? decode(packet.get()) : 0;
        av_packet_unref(packet.get());
        if (code < 0) {
            logFFmpegError(code, spdlog::level::debug);
            return {0.0, {}};
        }
    }
    code = decode(nullptr);
    if (code < 0) {
        logFFmpegError(code, spdlog::level::debug);
        return {0.0, {}};
    }
    return {frameRate, std::move(frames)};
}

} // namespace

VideoMetadata findVideoMetadata(const std::string& path) {
    video::OpenedFile file;
    const int code = video::openFile(path, file);
    const FormatPtr format(file.format);
    if (code < 0) {
        if (code != AVERROR_STREAM_NOT_FOUND) {
            logFFmpegError(code, spdlog::level::debug);
        }
        return {};
    }
    if (!file.decoder) {
        return {};
    }
    const AVRational average = format->streams[file.streamIndex]->avg_frame_rate;
    return {format->iformat->name, file.decoder->name,
            static_cast<double>(average.num) / static_cast<double>(average.den)};
}

std::pair<double, std::vector<SkBitmap>> loadVideo(const std::string& path, bool allowH26x) {
    video::OpenedFile file;
    const int code = video::openFile(path, file);
    const FormatPtr format(file.format);
    if (code < 0) {
        logFFmpegError(code, spdlog::level::debug);
        return {0.0, {}};
    }
    AVStream* stream = format->streams[file.streamIndex];
    const AVCodecParameters* par = stream->codecpar;
    // FFmpeg has a ProRes decoder of its own, but ProRes always goes through the engine's codec.
    if (par->codec_id == AV_CODEC_ID_PRORES) {
        return decodeProRes(format.get(), stream, file.frameRate);
    }
    if (!file.decoder) {
        return {file.frameRate, {}};
    }
    if (!video::admitted(par->codec_id, allowH26x) || par->format == AV_PIX_FMT_NONE) {
        return {0.0, {}};
    }
    return decodeAll(format.get(), stream, file.decoder, file.frameRate);
}

} // namespace orrery
