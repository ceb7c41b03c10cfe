// Serving a 300-frame 1920x1080 PNG sequence in order, as playback asks for it: decoded ahead on the
// worker pool, and, for comparison, decoded on the calling thread alone. The frames are stored-block
// PNGs (the fast reader's kind) or zlib-compressed ones (the general decoder's). One frame's decode is
// also timed against FFmpeg's PNG decoder on the same bytes.
#include "core/scene/assets/ImageAsset.h"
#include "core/scene/assets/ImageFileReader.h"
#include "core/scene/assets/LRUCache.h"
#include "core/util/Dispatcher.h"

#include "include/core/SkBitmap.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkStream.h"
#include "include/encode/SkPngEncoder.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 300;

// Straight RGBA: colour gradients and an alpha ramp, so that every pixel is premultiplied.
std::vector<uint8_t> gradient() {
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgba[(size_t(y) * kWidth + x) * 4];
            p[0] = uint8_t(x * 255 / kWidth);
            p[1] = uint8_t(y * 255 / kHeight);
            p[2] = uint8_t((x + y) & 0xFF);
            p[3] = uint8_t(64 + (x * 191 / kWidth));
        }
    }
    return rgba;
}

std::string bigEndian(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

void appendChunk(std::string& png, const char* type, const std::string& data) {
    std::string body = std::string(type, 4) + data;
    png += bigEndian(uint32_t(data.size())) + body +
           bigEndian(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// What an uncompressed writer makes: unfiltered rows in stored DEFLATE blocks, one block per chunk.
std::string storedPng(const std::vector<uint8_t>& rgba) {
    std::string rows;
    for (int y = 0; y < kHeight; ++y) {
        rows += '\0';
        rows.append(reinterpret_cast<const char*>(&rgba[size_t(y) * kWidth * 4]), size_t(kWidth) * 4);
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    appendChunk(png, "IHDR", bigEndian(kWidth) + bigEndian(kHeight) + std::string{8, 6, 0, 0, 0});
    appendChunk(png, "IDAT", "\x78\x01");
    for (size_t at = 0; at < rows.size(); at += 65535) {
        const size_t n = std::min<size_t>(65535, rows.size() - at);
        const bool last = at + n == rows.size();
        appendChunk(png, "IDAT",
                    std::string{char(last), char(n), char(n >> 8), char(~n), char(~n >> 8)} +
                        rows.substr(at, n));
    }
    appendChunk(
        png, "IDAT",
        bigEndian(uint32_t(adler32(1, reinterpret_cast<const Bytef*>(rows.data()), uInt(rows.size())))));
    appendChunk(png, "IEND", "");
    return png;
}

std::string compressedPng(std::vector<uint8_t> rgba) {
    const SkPixmap pixmap(SkImageInfo::Make(kWidth, kHeight, kRGBA_8888_SkColorType, kUnpremul_SkAlphaType),
                          rgba.data(), size_t(kWidth) * 4);
    SkDynamicMemoryWStream out;
    SkPngEncoder::Encode(&out, pixmap, SkPngEncoder::Options());
    const sk_sp<SkData> data = out.detachAsData();
    return std::string(static_cast<const char*>(data->data()), data->size());
}

// One file of each kind and 300 frame names linking to it, so the sequence costs 300 decodes but
// only two files on disk.
struct Sequences {
    Sequences() {
        folder = fs::temp_directory_path() / ("orrery-sequence-bench-" + std::to_string(getpid()));
        fs::create_directories(folder);
        const std::vector<uint8_t> rgba = gradient();
        for (const auto& [kind, bytes] :
             {std::pair{"stored", storedPng(rgba)}, {"compressed", compressedPng(rgba)}}) {
            const fs::path file = folder / (std::string(kind) + ".png");
            std::ofstream(file, std::ios::binary) << bytes;
            encoded[kind] = bytes;
            for (int f = 0; f < kFrames; ++f) {
                const fs::path frame = folder / (std::string(kind) + "." + std::to_string(1000 + f) + ".png");
                fs::create_symlink(file, frame);
                frames[kind].push_back(frame.string());
            }
        }
    }
    ~Sequences() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
    std::map<std::string, std::string> encoded;
    std::map<std::string, std::vector<std::string>> frames;
};

Sequences& sequences() {
    static Sequences shared;
    return shared;
}

class SequenceAsset : public ImageAsset {
public:
    SequenceAsset(const std::vector<std::string>& paths, int32_t ahead) {
        lookAhead = ahead;
        for (size_t f = 0; f < paths.size(); ++f)
            frames.push_back({ImageId(paths[f], f, false, 0), int32_t(f)});
    }
};

// The picture cache is as large as the application's default preference (3072 MB).
void serve(benchmark::State& state, const std::string& kind, int32_t lookAhead) {
    orrery::setupDispatcher();
    imageCache.setSize(uint64_t(3072) << 20);
    const std::vector<std::string>& paths = sequences().frames.at(kind);
    for (auto _ : state) {
        imageCache.clear();
        SequenceAsset asset(paths, lookAhead);
        for (int f = 0; f < kFrames; ++f) {
            const std::optional<SkBitmap> picture = asset.getImage(f);
            if (!picture || picture->width() != kWidth) {
                state.SkipWithError("a frame did not decode");
                break;
            }
            benchmark::DoNotOptimize(picture->getPixels());
        }
        asset.shutdown();
    }
    imageCache.clear();
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
    state.counters["workers"] = orrery::dispatcher.size();
}

void BM_ServeStoredSequenceDecodedAhead(benchmark::State& state) {
    serve(state, "stored", 100);
}
void BM_ServeStoredSequenceOnCallingThread(benchmark::State& state) {
    serve(state, "stored", 0);
}
void BM_ServeCompressedSequenceDecodedAhead(benchmark::State& state) {
    serve(state, "compressed", 100);
}
void BM_ServeCompressedSequenceOnCallingThread(benchmark::State& state) {
    serve(state, "compressed", 0);
}

void decodeWithReader(benchmark::State& state, const std::string& kind) {
    const std::string path = sequences().frames.at(kind).front();
    for (auto _ : state) {
        SkBitmap bitmap;
        if (!readImageFile(path, bitmap))
            state.SkipWithError("no picture");
        benchmark::DoNotOptimize(bitmap.getPixels());
    }
}

// FFmpeg's PNG decoder on the same bytes, as the reference for one frame's decode.
void decodeWithFFmpeg(benchmark::State& state, const std::string& kind) {
    const std::string& bytes = sequences().encoded.at(kind);
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_PNG);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    avcodec_open2(context, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    for (auto _ : state) {
        av_new_packet(packet, int(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), packet->data);
        if (avcodec_send_packet(context, packet) < 0 || avcodec_receive_frame(context, frame) < 0)
            state.SkipWithError("FFmpeg could not decode");
        benchmark::DoNotOptimize(frame->data[0]);
        av_frame_unref(frame);
        av_packet_unref(packet);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
}

void BM_DecodeStoredFrame(benchmark::State& state) {
    decodeWithReader(state, "stored");
}
void BM_DecodeStoredFrameFFmpeg(benchmark::State& state) {
    decodeWithFFmpeg(state, "stored");
}
void BM_DecodeCompressedFrame(benchmark::State& state) {
    decodeWithReader(state, "compressed");
}
void BM_DecodeCompressedFrameFFmpeg(benchmark::State& state) {
    decodeWithFFmpeg(state, "compressed");
}

} // namespace

BENCHMARK(BM_ServeStoredSequenceDecodedAhead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ServeStoredSequenceOnCallingThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ServeCompressedSequenceDecodedAhead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ServeCompressedSequenceOnCallingThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeStoredFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeStoredFrameFFmpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeCompressedFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeCompressedFrameFFmpeg)->Unit(benchmark::kMillisecond);
