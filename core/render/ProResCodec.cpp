#include "core/render/ProResCodec.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

// FFmpeg's prores_ks encoder and prores decoder do the compression; this layer gives them the
// codec's frame-by-frame interface and its pixel buffer formats.

namespace ProResCodec {

namespace {

constexpr uint32_t k2vuy = fourCC('2', 'v', 'u', 'y');
constexpr uint32_t kY416 = fourCC('y', '4', '1', '6');

bool is4444(uint32_t profile) {
    return profile == fourCC('a', 'p', '4', 'h') || profile == fourCC('a', 'p', '4', 'x');
}

// prores_ks numbers its profiles from proxy to 4444 XQ.
int encoderProfile(uint32_t profile) {
    switch (profile) {
    case fourCC('a', 'p', 'c', 'o'):
        return 0;
    case fourCC('a', 'p', 'c', 's'):
        return 1;
    case fourCC('a', 'p', 'c', 'h'):
        return 3;
    case fourCC('a', 'p', '4', 'h'):
        return 4;
    case fourCC('a', 'p', '4', 'x'):
        return 5;
    default:
        return 2;
    }
}

AVPixelFormat bufferFormat(uint32_t pixelFormat) {
    if (pixelFormat == k2vuy) {
        return AV_PIX_FMT_UYVY422;
    }
    if (pixelFormat == kY416) {
        return AV_PIX_FMT_AYUV64LE;
    }
    return AV_PIX_FMT_NONE;
}

int threadCount(int threads) {
    return threads <= 0 ? 0 : std::min(threads, 64);
}

// One frame in, one frame out: slice threads only, frame threads would delay the output.
void setThreads(AVCodecContext* context, int threads) {
    context->thread_count = threadCount(threads);
    context->thread_type = FF_THREAD_SLICE;
}

} // namespace

struct Encoder {
    int threads = 0;
    int primaries = 2;
    int transfer = 2;
    int matrix = 2;

    AVCodecContext* context = nullptr;
    uint32_t profile = 0;
    bool alpha = false;
    int width = 0;
    int height = 0;
    int openPrimaries = -1;
    int openTransfer = -1;
    int openMatrix = -1;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int64_t frameIndex = 0;

    void release() {
        avcodec_free_context(&context);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }

    bool configure(const EncodeSettings& settings, int w, int h) {
        if (context && profile == settings.profile && alpha == settings.alpha && width == w && height == h &&
            openPrimaries == primaries && openTransfer == transfer && openMatrix == matrix) {
            return true;
        }
        release();
        const AVCodec* codec = avcodec_find_encoder_by_name("prores_ks");
        if (!codec) {
            return false;
        }
        context = avcodec_alloc_context3(codec);
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!context || !frame || !packet) {
            release();
            return false;
        }
        profile = settings.profile;
        alpha = settings.alpha;
        width = w;
        height = h;
        openPrimaries = primaries;
        openTransfer = transfer;
        openMatrix = matrix;
        context->width = w;
        context->height = h;
        context->time_base = AVRational{1, 25};
        context->pix_fmt = is4444(profile) ? (alpha ? AV_PIX_FMT_YUVA444P10LE : AV_PIX_FMT_YUV444P10LE)
                                           : AV_PIX_FMT_YUV422P10LE;
        context->color_primaries = static_cast<AVColorPrimaries>(primaries);
        context->color_trc = static_cast<AVColorTransferCharacteristic>(transfer);
        context->colorspace = static_cast<AVColorSpace>(matrix);
        setThreads(context, threads);
        av_opt_set_int(context->priv_data, "profile", encoderProfile(profile), 0);
        if (avcodec_open2(context, codec, nullptr) < 0) {
            release();
            return false;
        }
        frame->format = context->pix_fmt;
        frame->width = w;
        frame->height = h;
        if (av_frame_get_buffer(frame, 0) < 0) {
            release();
            return false;
        }
        return true;
    }
};

struct Decoder {
    int threads = 0;
    AVCodecContext* context = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;

    bool open() {
        if (context) {
            return true;
        }
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_PRORES);
        if (!codec) {
            return false;
        }
        context = avcodec_alloc_context3(codec);
        if (!context) {
            return false;
        }
        setThreads(context, threads);
        if (avcodec_open2(context, codec, nullptr) < 0) {
            avcodec_free_context(&context);
            return false;
        }
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        return packet && frame;
    }
};

Encoder* createEncoder(int threads, int) {
    auto* encoder = new Encoder;
    encoder->threads = threads;
    return encoder;
}

int setEncoderProperty(Encoder* encoder, uint32_t key, int size, const void* value) {
    if (!encoder || !value) {
        return kParamError;
    }
    if (size != 4) {
        return kBadPropertySize;
    }
    int32_t v = 0;
    std::memcpy(&v, value, 4);
    if (v < 0) {
        return kParamError;
    }
    switch (key) {
    case fourCC('f', 'c', 'o', 'l'):
        encoder->primaries = v;
        return 0;
    case fourCC('f', 'x', 'f', 'r'):
        encoder->transfer = v;
        return 0;
    case fourCC('f', 'm', 'a', 't'):
        encoder->matrix = v;
        return 0;
    // prores_ks writes aspect ratio and frame rate codes of its own; these are only checked.
    case fourCC('f', 'a', 's', 'p'):
        return v < 4 ? 0 : kParamError;
    case fourCC('f', 'f', 'p', 's'):
        return v < 9 ? 0 : kParamError;
    default:
        return kUnknownProperty;
    }
}

int maxFrameSize(uint32_t profile, bool alpha, int width, int height, int* maxBytes, int* secondSize) {
    if (!maxBytes || width <= 0 || height <= 0) {
        return kParamError;
    }
    // Above the uncompressed size of 10-bit 4:2:2 and 4:4:4, plus room for the frame and slice headers.
    const int64_t pixels = int64_t{width} * height;
    int64_t bytes = pixels * (is4444(profile) ? 4 : 3) + 65536;
    if (is4444(profile) && alpha) {
        bytes += pixels * 3;
    }
    *maxBytes = static_cast<int>(std::min<int64_t>(bytes, INT32_MAX));
    if (secondSize) {
        *secondSize = *maxBytes;
    }
    return 0;
}

int encodeFrame(Encoder* encoder, const EncodeSettings* settings, const PixelBuffer* source, uint8_t* out,
                int capacity, int* outSize, bool* flag) {
    if (!encoder || !settings || !source || !source->data || !out || !outSize) {
        return kParamError;
    }
    int needed = 0;
    const AVPixelFormat sourceFormat = bufferFormat(source->pixelFormat);
    if (sourceFormat == AV_PIX_FMT_NONE ||
        maxFrameSize(settings->profile, settings->alpha, source->width, source->height, &needed, nullptr) !=
            0 ||
        capacity < needed) {
        return kParamError;
    }
    if (flag) {
        *flag = false;
    }
    if (!encoder->configure(*settings, source->width, source->height) ||
        av_frame_make_writable(encoder->frame) < 0) {
        return kParamError;
    }
    encoder->scaler =
        sws_getCachedContext(encoder->scaler, source->width, source->height, sourceFormat, source->width,
                             source->height, encoder->context->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr);
    if (!encoder->scaler) {
        return kParamError;
    }
    const uint8_t* planes[4] = {source->data, nullptr, nullptr, nullptr};
    const int strides[4] = {source->rowBytes, 0, 0, 0};
    sws_scale(encoder->scaler, planes, strides, 0, source->height, encoder->frame->data,
              encoder->frame->linesize);
    encoder->frame->pts = encoder->frameIndex++;
    // prores_ks writes the colour tags of the frame, not of the context, into the frame header.
    encoder->frame->color_primaries = encoder->context->color_primaries;
    encoder->frame->color_trc = encoder->context->color_trc;
    encoder->frame->colorspace = encoder->context->colorspace;
    if (avcodec_send_frame(encoder->context, encoder->frame) < 0 ||
        avcodec_receive_packet(encoder->context, encoder->packet) < 0) {
        return kParamError;
    }
    const int size = encoder->packet->size;
    const bool fits = size <= capacity;
    if (fits) {
        std::memcpy(out, encoder->packet->data, static_cast<size_t>(size));
        *outSize = size;
    }
    av_packet_unref(encoder->packet);
    return fits ? 0 : kParamError;
}

void destroyEncoder(Encoder* encoder) {
    if (!encoder) {
        return;
    }
    encoder->release();
    sws_freeContext(encoder->scaler);
    delete encoder;
}

Decoder* createDecoder(int threads, int) {
    auto* decoder = new Decoder;
    decoder->threads = threads;
    return decoder;
}

int decodeFrame(Decoder* decoder, const uint8_t* data, int size, const PixelBuffer* destination, int, int) {
    if (!decoder || !data || !destination || !destination->data || size <= 0) {
        return kParamError;
    }
    const AVPixelFormat format = bufferFormat(destination->pixelFormat);
    if (format == AV_PIX_FMT_NONE || !decoder->open() || av_new_packet(decoder->packet, size) < 0) {
        return kParamError;
    }
    std::memcpy(decoder->packet->data, data, static_cast<size_t>(size));
    int code = avcodec_send_packet(decoder->context, decoder->packet);
    av_packet_unref(decoder->packet);
    if (code >= 0) {
        code = avcodec_receive_frame(decoder->context, decoder->frame);
    }
    if (code < 0) {
        return code;
    }
    const AVFrame* frame = decoder->frame;
    decoder->scaler = sws_getCachedContext(decoder->scaler, frame->width, frame->height,
                                           static_cast<AVPixelFormat>(frame->format), destination->width,
                                           destination->height, format, SWS_POINT, nullptr, nullptr, nullptr);
    if (!decoder->scaler) {
        av_frame_unref(decoder->frame);
        return kParamError;
    }
    uint8_t* planes[4] = {destination->data, nullptr, nullptr, nullptr};
    const int strides[4] = {destination->rowBytes, 0, 0, 0};
    sws_scale(decoder->scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    av_frame_unref(decoder->frame);
    return 0;
}

void destroyDecoder(Decoder* decoder) {
    if (!decoder) {
        return;
    }
    avcodec_free_context(&decoder->context);
    av_packet_free(&decoder->packet);
    av_frame_free(&decoder->frame);
    sws_freeContext(decoder->scaler);
    delete decoder;
}

int bytesPerRow(int width, uint32_t pixelFormat, int) {
    const int rounded = (width + 15) / 16 * 16;
    return rounded * (pixelFormat == kY416 ? 8 : 2);
}

} // namespace ProResCodec
