#include "core/render/PixmapWriterProRes.h"

#include "core/render/FFmpegError.h"
#include "core/render/FrameInput.h"
#include "core/render/ProResCodec.h"

#include "include/core/SkPixmap.h"

#include <spdlog/spdlog.h>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <vector>

namespace orrery {

namespace {

using ProResCodec::fourCC;

struct Profile {
    uint32_t fourCC;
    const char* name;
    bool alpha;
};

const Profile kProfiles[] = {
    {fourCC('a', 'p', 'c', 'h'), "Apple ProRes 422 HQ", false},
    {fourCC('a', 'p', 'c', 'n'), "Apple ProRes 422", false},
    {fourCC('a', 'p', 'c', 's'), "Apple ProRes 422 LT", false},
    {fourCC('a', 'p', 'c', 'o'), "Apple ProRes 422 Proxy", false},
    {fourCC('a', 'p', '4', 'h'), "Apple ProRes 4444", true},
    {fourCC('a', 'p', '4', 'x'), "Apple ProRes 4444 XQ", true},
};

const Profile& profileAt(int index) {
    return index >= 0 && index < 6 ? kProfiles[index] : kProfiles[1];
}

// The container's tag: the same characters, the first in the lowest byte.
uint32_t containerTag(uint32_t profile) {
    return ((profile >> 24) & 0xFF) | ((profile >> 8) & 0xFF00) | ((profile << 8) & 0xFF0000) |
           (profile << 24);
}

} // namespace

struct ProResState {
    ProResState(const std::string& path_, double fps, num2<int> size_)
        : path(path_), frameRate(fps), size(size_), input(path_, size_) {}

    AVFormatContext* formatContext = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    ProResCodec::Encoder* codecHandle = nullptr;
    std::vector<uint8_t> frameBuffer;
    ProResCodec::EncodeSettings encodeSettings{};
    int maxFrameSize = 0;
    bool ok = false;
    bool initialised = false;
    std::string path;
    double frameRate;
    num2<int> size;
    int frameCount = 0;
    uint32_t codecTag = containerTag(fourCC('a', 'p', 'c', 'n'));
    uint32_t profile = fourCC('a', 'p', 'c', 'n');
    const char* profileName = "Apple ProRes 422";
    int destinationFormat = AV_PIX_FMT_UYVY422;
    uint32_t codecPixelFormat = fourCC('2', 'v', 'u', 'y');
    bool alpha = false;
    int sourceFormat = AV_PIX_FMT_RGBA;
    FrameInput input;

    void open();
    void writeFrame(const SkPixmap& pixmap);
    void fail(int code);
    void close();
};

void ProResState::open() {
    initialised = true;
    sourceFormat = input.sourceFormat();
    if (frameRate == 0.0) {
        frameRate = 60.0;
    }
    int code = avformat_alloc_output_context2(&formatContext, nullptr, nullptr, path.c_str());
    if (code < 0 || !formatContext) {
        fail(code);
        return;
    }
    stream = avformat_new_stream(formatContext, nullptr);
    if (!stream) {
        spdlog::error("Could not create a stream for {}.", path);
        input.setFailed();
        close();
        return;
    }
    av_dict_set(&stream->metadata, "encoder", profileName, 0);
    AVCodecParameters* par = stream->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = AV_CODEC_ID_PRORES;
    par->codec_tag = codecTag;
    par->width = size.x;
    par->height = size.y;
    par->bits_per_coded_sample = alpha ? 32 : 24;
    par->color_primaries = AVCOL_PRI_BT709;
    par->color_trc = AVCOL_TRC_BT709;
    par->color_space = AVCOL_SPC_BT709;
    par->field_order = AV_FIELD_PROGRESSIVE;
    par->sample_aspect_ratio = AVRational{1, 1};
    if (!(formatContext->oformat->flags & AVFMT_NOFILE)) {
        code = avio_open(&formatContext->pb, path.c_str(), AVIO_FLAG_WRITE);
        if (code < 0) {
            fail(code);
            return;
        }
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "+write_colr", 0);
    av_dict_set(&options, "vendor_name", "appl", 0);
    av_dict_set(&options, "temporal_quality", "0", 0);
    av_dict_set(&options, "spatial_quality", "1023", 0);
    code = avformat_write_header(formatContext, &options);
    if (code < 0) {
        av_dict_free(&options);
        fail(code);
        return;
    }
    const AVDictionaryEntry* left = nullptr;
    while ((left = av_dict_get(options, "", left, AV_DICT_IGNORE_SUFFIX))) {
        spdlog::debug("Could not parse key: {}, value: {}", left->key, left->value);
    }
    av_dict_free(&options);

    scaler = sws_getContext(size.x, size.y, static_cast<AVPixelFormat>(sourceFormat), size.x, size.y,
                            static_cast<AVPixelFormat>(destinationFormat), SWS_FAST_BILINEAR, nullptr,
                            nullptr, nullptr);
    if (!scaler) {
        fail(AVERROR(ENOMEM));
        return;
    }
    // The movie is tagged BT.709; swscale would otherwise convert with BT.601 coefficients.
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    sws_setColorspaceDetails(scaler, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);

    codecHandle = ProResCodec::createEncoder(0, 0);
    const int32_t bt709Tag = 1;
    for (const uint32_t key :
         {fourCC('f', 'c', 'o', 'l'), fourCC('f', 'x', 'f', 'r'), fourCC('f', 'm', 'a', 't')}) {
        ProResCodec::setEncoderProperty(codecHandle, key, 4, &bt709Tag);
    }
    encodeSettings = {profile, 0, alpha};
    ProResCodec::maxFrameSize(profile, alpha, size.x, size.y, &maxFrameSize, nullptr);
    frameBuffer.resize(static_cast<size_t>(maxFrameSize));
    ok = true;
}

void ProResState::writeFrame(const SkPixmap& pixmap) {
    const AVRational base = stream->time_base;
    const double ticksPerFrame = static_cast<double>(base.den) / (static_cast<double>(base.num) * frameRate);
    const auto pts = static_cast<int64_t>(std::trunc(frameCount * ticksPerFrame));
    const auto end = static_cast<int64_t>(std::trunc((frameCount + 1) * ticksPerFrame));

    uint8_t* planes[4] = {};
    int strides[4] = {};
    int code =
        av_image_alloc(planes, strides, size.x, size.y, static_cast<AVPixelFormat>(destinationFormat), 1);
    if (code < 0) {
        fail(code);
        return;
    }
    int rowBytes = 0;
    const uint8_t* pixels = input.straightPixels(pixmap, rowBytes);
    sws_scale(scaler, &pixels, &rowBytes, 0, pixmap.height(), planes, strides);
    const ProResCodec::PixelBuffer source{planes[0], strides[0], codecPixelFormat, size.x, size.y};
    int compressed = 0;
    bool flag = false;
    const int status = ProResCodec::encodeFrame(codecHandle, &encodeSettings, &source, frameBuffer.data(),
                                                maxFrameSize, &compressed, &flag);
    av_freep(&planes[0]);
    if (status != 0) {
        // The frame is lost but the movie goes on; the render learns of it through failed().
        spdlog::error("ProRes: could not encode frame {} of {}.", frameCount, path);
        input.setFailed();
        return;
    }
    AVPacket* packet = av_packet_alloc();
    if (!packet) {
        fail(AVERROR(ENOMEM));
        return;
    }
    packet->data = frameBuffer.data();
    packet->size = compressed;
    packet->stream_index = 0;
    packet->pts = pts;
    packet->dts = pts;
    packet->duration = end - pts;
    code = av_interleaved_write_frame(formatContext, packet);
    av_packet_free(&packet);
    if (code < 0) {
        fail(code);
        return;
    }
    ++frameCount;
}

void ProResState::fail(int code) {
    logFFmpegError(code, spdlog::level::err);
    input.setFailed();
    ok = false;
    close();
}

void ProResState::close() {
    if (formatContext && ok) {
        const int code = av_write_trailer(formatContext);
        if (code < 0) {
            logFFmpegError(code, spdlog::level::err);
            input.setFailed();
        }
    }
    ok = false;
    ProResCodec::destroyEncoder(codecHandle);
    codecHandle = nullptr;
    sws_freeContext(scaler);
    scaler = nullptr;
    if (formatContext && !(formatContext->oformat->flags & AVFMT_NOFILE)) {
        avio_closep(&formatContext->pb);
    }
    avformat_free_context(formatContext);
    formatContext = nullptr;
    stream = nullptr;
}

} // namespace orrery

PixmapWriterProRes::PixmapWriterProRes(const std::string& path, double fps, num2<int> size)
    : state_(std::make_unique<orrery::ProResState>(path, fps, size)) {}

PixmapWriterProRes::~PixmapWriterProRes() {
    state_->close();
}

void PixmapWriterProRes::setCodec(int index) {
    const orrery::Profile& p = orrery::profileAt(index);
    state_->profile = p.fourCC;
    state_->profileName = p.name;
    state_->codecTag = orrery::containerTag(p.fourCC);
    if (p.alpha) {
        state_->destinationFormat = AV_PIX_FMT_AYUV64LE;
        state_->codecPixelFormat = ProResCodec::fourCC('y', '4', '1', '6');
        state_->alpha = true;
    }
}

void PixmapWriterProRes::write(const SkPixmap& pixmap) {
    if (!state_->input.accept(pixmap)) {
        return;
    }
    if (!state_->initialised) {
        state_->open();
    }
    if (state_->ok) {
        state_->writeFrame(pixmap);
    }
}

bool PixmapWriterProRes::failed() const {
    return state_->input.failed();
}
