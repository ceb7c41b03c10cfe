#include "bench/render/GradientFrames.h"

#include "core/render/PixmapWriterMP4.h"
#include "core/render/SurfaceProvider.h"

#include "include/core/SkPixmap.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <filesystem>
#include <vector>

namespace {

constexpr int kFrames = 120;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::string outputPath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// FFmpeg alone on the same pixels: RGBA to YUV 4:2:0 with swscale, libx264 with the writer's group of
// pictures, muxed into MP4. No frame checks and no unpremultiplying.
void encodeWithFFmpeg(const std::vector<SkPixmap>& frames, const std::string& path) {
    AVFormatContext* format = nullptr;
    avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str());
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    AVStream* stream = avformat_new_stream(format, codec);
    stream->time_base = {1, 30};
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->width = kWidth;
    context->height = kHeight;
    context->time_base = stream->time_base;
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->gop_size = 10;
    context->max_b_frames = 2;
    context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    avcodec_open2(context, codec, nullptr);
    avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE);
    avcodec_parameters_from_context(stream->codecpar, context);
    if (avformat_write_header(format, nullptr) < 0) {
        avcodec_free_context(&context);
        avio_closep(&format->pb);
        avformat_free_context(format);
        return;
    }
    SwsContext* scaler = sws_getContext(kWidth, kHeight, AV_PIX_FMT_BGRA, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                                        SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = kWidth;
    frame->height = kHeight;
    av_frame_get_buffer(frame, 0);
    AVPacket* packet = av_packet_alloc();
    auto drain = [&](AVFrame* input) {
        avcodec_send_frame(context, input);
        while (avcodec_receive_packet(context, packet) >= 0) {
            av_packet_rescale_ts(packet, context->time_base, stream->time_base);
            av_interleaved_write_frame(format, packet);
        }
    };
    for (int n = 0; n < kFrames; ++n) {
        const SkPixmap& pixmap = frames[static_cast<size_t>(n) % frames.size()];
        av_frame_make_writable(frame);
        const uint8_t* planes[1] = {pixmap.addr8()};
        const int strides[1] = {static_cast<int>(pixmap.rowBytes())};
        sws_scale(scaler, planes, strides, 0, kHeight, frame->data, frame->linesize);
        frame->pts = n;
        drain(frame);
    }
    drain(nullptr);
    av_write_trailer(format);
    av_packet_free(&packet);
    av_frame_free(&frame);
    sws_freeContext(scaler);
    avcodec_free_context(&context);
    avio_closep(&format->pb);
    avformat_free_context(format);
}

// Drawing and writing: 120 frames of a moving gradient into an MP4 file, in frames per second.
void renderGradientToMP4(benchmark::State& state) {
    av_log_set_level(AV_LOG_ERROR);
    orrery::SurfaceProvider provider(0, {kWidth, kHeight}, 1.0);
    const sk_sp<SkSurface> surface = provider.surface();
    const std::string path = outputPath("orrery-bench.mp4");
    for (auto _ : state) {
        PixmapWriterMP4 writer(path, 30, {kWidth, kHeight}, 0);
        for (int n = 0; n < kFrames; ++n) {
            drawGradientFrame(*surface, n);
            SkPixmap pixels;
            surface->peekPixels(&pixels);
            writer.write(pixels);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    std::filesystem::remove(path);
}
BENCHMARK(renderGradientToMP4)->Unit(benchmark::kSecond)->Iterations(2);

// The writer against FFmpeg alone, side by side on the same ten drawn frames (cycled to 120):
// "ratio" is the writer's time over FFmpeg's.
void mp4WriterAgainstFFmpeg(benchmark::State& state) {
    av_log_set_level(AV_LOG_ERROR);
    std::vector<sk_sp<SkSurface>> surfaces;
    std::vector<SkPixmap> frames;
    for (int n = 0; n < 10; ++n) {
        orrery::SurfaceProvider provider(0, {kWidth, kHeight}, 1.0);
        surfaces.push_back(provider.surface());
        drawGradientFrame(*surfaces.back(), n * 12);
        SkPixmap pixels;
        surfaces.back()->peekPixels(&pixels);
        frames.push_back(pixels);
    }
    const std::string ours = outputPath("orrery-bench-writer.mp4");
    const std::string reference = outputPath("orrery-bench-ffmpeg.mp4");
    double writerSeconds = 0;
    double ffmpegSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            PixmapWriterMP4 writer(ours, 30, {kWidth, kHeight}, 0);
            for (int n = 0; n < kFrames; ++n) {
                writer.write(frames[static_cast<size_t>(n) % frames.size()]);
            }
        }
        const auto t1 = Clock::now();
        encodeWithFFmpeg(frames, reference);
        const auto t2 = Clock::now();
        writerSeconds += std::chrono::duration<double>(t1 - t0).count();
        ffmpegSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["writer_fps"] = kFrames * runs / writerSeconds;
    state.counters["ffmpeg_fps"] = kFrames * runs / ffmpegSeconds;
    state.counters["ratio"] = writerSeconds / ffmpegSeconds;
    std::filesystem::remove(ours);
    std::filesystem::remove(reference);
}
BENCHMARK(mp4WriterAgainstFFmpeg)->Unit(benchmark::kSecond)->Iterations(2);

} // namespace
