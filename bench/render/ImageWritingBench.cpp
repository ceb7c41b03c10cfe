#include "bench/render/GradientFrames.h"

#include "core/render/PixmapWriterPNG.h"
#include "core/render/SurfaceProvider.h"

#include "include/core/SkPixmap.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr int kFrames = 120;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::string framePath(const std::filesystem::path& folder, int n) {
    return (folder / ("frame." + std::to_string(n) + ".png")).string();
}

std::filesystem::path freshFolder(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

// Drawing and writing: 120 frames of a moving gradient as PNG files, in frames per second.
void renderGradientToPNG(benchmark::State& state) {
    orrery::SurfaceProvider provider(0, {kWidth, kHeight}, 1.0);
    const sk_sp<SkSurface> surface = provider.surface();
    const auto folder = freshFolder("orrery-bench-png");
    for (auto _ : state) {
        PixmapWriterPNG writer;
        for (int n = 0; n < kFrames; ++n) {
            drawGradientFrame(*surface, n);
            SkPixmap pixels;
            surface->peekPixels(&pixels);
            writer.setFramePath(framePath(folder, n));
            writer.write(pixels);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    std::filesystem::remove_all(folder);
}
BENCHMARK(renderGradientToPNG)->Unit(benchmark::kSecond)->Iterations(1);

// FFmpeg's PNG encoder at zlib level 6 on the same straight BGRA pixels, one file per frame.
void encodePngsWithFFmpeg(const std::vector<SkPixmap>& frames, const std::filesystem::path& folder) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->width = kWidth;
    context->height = kHeight;
    context->pix_fmt = AV_PIX_FMT_RGBA;
    context->time_base = {1, 30};
    context->compression_level = 6;
    av_opt_set(context->priv_data, "pred", "mixed", 0);
    avcodec_open2(context, codec, nullptr);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    for (int n = 0; n < kFrames; ++n) {
        const SkPixmap& pixmap = frames[static_cast<size_t>(n) % frames.size()];
        frame->format = AV_PIX_FMT_RGBA;
        frame->width = kWidth;
        frame->height = kHeight;
        frame->data[0] = static_cast<uint8_t*>(pixmap.writable_addr());
        frame->linesize[0] = static_cast<int>(pixmap.rowBytes());
        avcodec_send_frame(context, frame);
        while (avcodec_receive_packet(context, packet) >= 0) {
            if (FILE* file = std::fopen(framePath(folder, n).c_str(), "wb")) {
                std::fwrite(packet->data, 1, static_cast<size_t>(packet->size), file);
                std::fclose(file);
            }
            av_packet_unref(packet);
        }
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
}

// The PNG writer against FFmpeg's PNG encoder, side by side on ten drawn frames cycled to 120:
// "ratio" is the writer's time over FFmpeg's.
void pngWriterAgainstFFmpeg(benchmark::State& state) {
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
    const auto ours = freshFolder("orrery-bench-png-writer");
    const auto reference = freshFolder("orrery-bench-png-ffmpeg");
    using Clock = std::chrono::steady_clock;
    double writerSeconds = 0;
    double ffmpegSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        PixmapWriterPNG writer;
        for (int n = 0; n < kFrames; ++n) {
            writer.setFramePath(framePath(ours, n));
            writer.write(frames[static_cast<size_t>(n) % frames.size()]);
        }
        const auto t1 = Clock::now();
        encodePngsWithFFmpeg(frames, reference);
        const auto t2 = Clock::now();
        writerSeconds += std::chrono::duration<double>(t1 - t0).count();
        ffmpegSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["writer_fps"] = kFrames * runs / writerSeconds;
    state.counters["ffmpeg_fps"] = kFrames * runs / ffmpegSeconds;
    state.counters["ratio"] = writerSeconds / ffmpegSeconds;
    std::filesystem::remove_all(ours);
    std::filesystem::remove_all(reference);
}
BENCHMARK(pngWriterAgainstFFmpeg)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
