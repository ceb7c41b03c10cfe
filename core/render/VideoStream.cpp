#include "core/render/VideoStream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace orrery::video {

namespace {

// FFmpeg's RGBA is straight alpha; skia bitmaps here are premultiplied.
void premultiply(SkBitmap& bitmap) {
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* p = static_cast<uint8_t*>(bitmap.getAddr(0, y));
        for (int x = 0; x < bitmap.width(); ++x, p += 4) {
            const unsigned a = p[3];
            if (a != 255) {
                for (int c = 0; c < 3; ++c) {
                    p[c] = static_cast<uint8_t>((p[c] * a + 127) / 255);
                }
            }
        }
    }
}

bool hasAlpha(int format) {
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(format));
    return desc && (desc->flags & AV_PIX_FMT_FLAG_ALPHA);
}

std::optional<SkBitmap> scaleInto(SwsContext* scaler, const uint8_t* const planes[], const int strides[],
                                  int sourceHeight, int width, int height, bool alpha) {
    SkBitmap bitmap;
    if (!bitmap.tryAllocPixels(SkImageInfo::Make(width, height, kRGBA_8888_SkColorType, kPremul_SkAlphaType),
                               static_cast<size_t>(width) * 4)) {
        return std::nullopt;
    }
    uint8_t* dst[4] = {static_cast<uint8_t*>(bitmap.getPixels()), nullptr, nullptr, nullptr};
    const int dstStrides[4] = {width * 4, 0, 0, 0};
    sws_scale(scaler, planes, strides, 0, sourceHeight, dst, dstStrides);
    if (alpha) {
        premultiply(bitmap);
    }
    bitmap.setImmutable();
    return bitmap;
}

} // namespace

double frameRate(AVFormatContext* format, AVStream* stream) {
    auto value = [](AVRational r) { return static_cast<double>(r.num) / static_cast<double>(r.den); };
    double rate = value(av_guess_frame_rate(format, stream, nullptr));
    if (rate == 0.0 || rate == 1.0) {
        rate = value(stream->avg_frame_rate);
        if (rate == 0.0 || rate == 1.0) {
            rate = value(stream->r_frame_rate);
        }
    }
    return rate;
}

int openFile(const std::string& path, OpenedFile& file) {
    file.format = avformat_alloc_context();
    int code = avformat_open_input(&file.format, path.c_str(), nullptr, nullptr);
    if (code < 0) {
        return code;
    }
    code = avformat_find_stream_info(file.format, nullptr);
    if (code < 0) {
        return code;
    }
    code = av_find_best_stream(file.format, AVMEDIA_TYPE_VIDEO, -1, -1, &file.decoder, 0);
    if (code == AVERROR_DECODER_NOT_FOUND) {
        file.decoder = nullptr;
        code = av_find_best_stream(file.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    }
    if (code < 0) {
        return code;
    }
    file.streamIndex = code;
    file.frameRate = frameRate(file.format, file.format->streams[code]);
    return 0;
}

bool admitted(int codecId, bool allowH26x) {
    switch (codecId) {
    case AV_CODEC_ID_H263:
    case AV_CODEC_ID_H264:
    case AV_CODEC_ID_HEVC:
        return allowH26x;
    case AV_CODEC_ID_GIF:
    case AV_CODEC_ID_VP8:
    case AV_CODEC_ID_VP9:
    case AV_CODEC_ID_EXR:
    case AV_CODEC_ID_APNG:
    case AV_CODEC_ID_PSD:
        return true;
    default:
        return false;
    }
}

void useColorMatrix(SwsContext* scaler, int colorSpace) {
    if (colorSpace != AVCOL_SPC_BT709) {
        return;
    }
    int* inverse = nullptr;
    int* table = nullptr;
    int sourceRange = 0;
    int destinationRange = 0;
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;
    if (sws_getColorspaceDetails(scaler, &inverse, &sourceRange, &table, &destinationRange, &brightness,
                                 &contrast, &saturation) < 0) {
        return;
    }
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    sws_setColorspaceDetails(scaler, bt709, sourceRange, table, destinationRange, brightness, contrast,
                             saturation);
}

std::optional<SkBitmap> toBitmap(SwsContext*& scaler, const AVFrame* picture) {
    scaler = sws_getCachedContext(
        scaler, picture->width, picture->height, static_cast<AVPixelFormat>(picture->format), picture->width,
        picture->height, AV_PIX_FMT_RGBA, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) {
        return std::nullopt;
    }
    useColorMatrix(scaler, picture->colorspace);
    return scaleInto(scaler, picture->data, picture->linesize, picture->height, picture->width,
                     picture->height, hasAlpha(picture->format));
}

std::optional<SkBitmap> toBitmap(SwsContext* scaler, const uint8_t* pixels, int rowBytes, int height,
                                 int displayWidth, int displayHeight, bool alpha) {
    const uint8_t* planes[4] = {pixels, nullptr, nullptr, nullptr};
    const int strides[4] = {rowBytes, 0, 0, 0};
    return scaleInto(scaler, planes, strides, height, displayWidth, displayHeight, alpha);
}

} // namespace orrery::video
