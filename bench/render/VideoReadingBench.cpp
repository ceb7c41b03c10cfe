#include "core/render/VideoLoader.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kFrames = 120;

// A 1080p H.264 file of 120 frames at 30 fps, made once per run with the ffmpeg program.
const std::string& footage() {
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "orrery-bench-1080p.mp4").string();
        const std::string command =
            "ffmpeg -v error -y -f lavfi -i testsrc2=s=1920x1080:r=30:d=4 -frames:v 120 "
            "-c:v libx264 -pix_fmt yuv420p -bf 2 -g 30 '" +
            file + "'";
        if (std::system(command.c_str()) != 0) {
            return std::string();
        }
        return file;
    }();
    return path;
}

// FFmpeg alone: every frame demuxed, decoded and converted to RGBA in order.
int decodeWithFFmpeg(const std::string& path) {
    AVFormatContext* format = nullptr;
    avformat_open_input(&format, path.c_str(), nullptr, nullptr);
    avformat_find_stream_info(format, nullptr);
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(context, format->streams[index]->codecpar);
    avcodec_open2(context, codec, nullptr);
    SwsContext* scaler = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::vector<uint8_t> rgba(static_cast<size_t>(context->width) * context->height * 4);
    int decoded = 0;
    auto receive = [&] {
        while (avcodec_receive_frame(context, frame) >= 0) {
            scaler = sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format),
                                          frame->width, frame->height, AV_PIX_FMT_RGBA, SWS_FAST_BILINEAR,
                                          nullptr, nullptr, nullptr);
            uint8_t* planes[1] = {rgba.data()};
            const int strides[1] = {frame->width * 4};
            sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
            ++decoded;
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index) {
            avcodec_send_packet(context, packet);
            receive();
        }
        av_packet_unref(packet);
    }
    avcodec_send_packet(context, nullptr);
    receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    sws_freeContext(scaler);
    avcodec_free_context(&context);
    avformat_close_input(&format);
    return decoded;
}

// Playing forward: getVideoFrame for each frame in turn against FFmpeg's own decoding loop, side by
// side; "ratio" is our time over FFmpeg's.
void sequentialVideoFrames(benchmark::State& state) {
    const std::string& path = footage();
    if (path.empty()) {
        state.SkipWithError("ffmpeg could not make the footage");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0;
    double ffmpegSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        orrery::VideoLoader loader;
        loader.loadVideo(path);
        int fetched = 0;
        for (int n = 0; n < kFrames; ++n) {
            const long long timeUs = n * 1000000LL / 30;
            fetched += orrery::getVideoFrame(path, timeUs, &loader, std::nullopt, false).has_value();
        }
        const auto t1 = Clock::now();
        const int decoded = decodeWithFFmpeg(path);
        const auto t2 = Clock::now();
        if (fetched != kFrames || decoded != kFrames) {
            state.SkipWithError("frames went missing");
            return;
        }
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        ffmpegSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["fps"] = kFrames * runs / oursSeconds;
    state.counters["ffmpeg_fps"] = kFrames * runs / ffmpegSeconds;
    state.counters["ratio"] = oursSeconds / ffmpegSeconds;
}
BENCHMARK(sequentialVideoFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
