#include "include/core/SkBitmap.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkData.h"
#include "include/core/SkImage.h"
#include "include/core/SkImageGenerator.h"
#include "include/core/SkPaint.h"
#include "include/core/SkStream.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkImageFilters.h"
#include "include/encode/SkPngEncoder.h"
#include "src/filters/BlurImage.h"
#include "src/threads/ThreadPool.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A photo-like frame: smooth colour fields with fine grain, the same every run.
sk_sp<SkImage> photo() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    uint32_t state = 2024;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            state = state * 1664525u + 1013904223u;
            int grain = static_cast<int>(state >> 28) - 8;
            float fx = static_cast<float>(x) / kWidth, fy = static_cast<float>(y) / kHeight;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
            const auto channel = [&](float v) {
                return static_cast<uint8_t>(std::clamp(v * 255 + grain, 0.0f, 255.0f));
            };
            p[0] = channel(0.5f + 0.4f * std::sin(fx * 7 + fy * 3));
            p[1] = channel(0.4f + 0.3f * std::cos(fy * 9 - fx * 2));
            p[2] = channel(0.3f + 0.3f * std::sin((fx + fy) * 5));
            p[3] = 255;
        }
    }
    SkImageInfo info = SkImageInfo::Make(kWidth, kHeight, kRGBA_8888_SkColorType, kOpaque_SkAlphaType);
    return SkImage::MakeRasterData(info, SkData::MakeWithCopy(pixels.data(), pixels.size()), kWidth * 4);
}

// Runs with the pool at the thread count of the benchmark's last argument (0: every thread).
class Threads {
public:
    explicit Threads(int64_t count) : fPrevious(skc::ThreadPool::shared().concurrency()) {
        if (count > 0) {
            skc::ThreadPool::shared().setConcurrency(static_cast<int>(count));
        }
    }
    ~Threads() { skc::ThreadPool::shared().setConcurrency(fPrevious); }

private:
    int fPrevious;
};

void drawFiltered(benchmark::State& state, const SkPaint& paint) {
    const sk_sp<SkImage> image = photo();
    const sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(kWidth, kHeight);
    for (auto _ : state) {
        surface->getCanvas()->drawImage(image, 0, 0, SkSamplingOptions(), &paint);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_GaussianBlur(benchmark::State& state) {
    Threads threads(state.range(1));
    SkPaint paint;
    const float sigma = static_cast<float>(state.range(0));
    paint.setImageFilter(SkImageFilters::Blur(sigma, sigma, nullptr));
    drawFiltered(state, paint);
}
BENCHMARK(BM_GaussianBlur)
    ->Args({4, 1})
    ->Args({4, 0})
    ->Args({40, 1})
    ->Args({40, 0})
    ->Unit(benchmark::kMillisecond);

// The blur passes alone, without the layer they run in.
void BM_BlurPasses(benchmark::State& state) {
    Threads threads(state.range(1));
    const sk_sp<SkImage> image = photo();
    SkPixmap src;
    image->peekPixels(&src);
    SkBitmap dst;
    dst.allocPixels(src.info());
    const float sigma = static_cast<float>(state.range(0));
    for (auto _ : state) {
        skc::blurPixels(src, src.bounds(), {sigma, sigma}, skc::BlurAxis::Kind::kImage, SkTileMode::kDecal,
                        dst.pixmap(), src.bounds());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_BlurPasses)
    ->Args({4, 1})
    ->Args({4, 0})
    ->Args({40, 1})
    ->Args({40, 0})
    ->Unit(benchmark::kMillisecond);

void BM_ColorMatrix(benchmark::State& state) {
    Threads threads(state.range(0));
    const float sepia[20] = {0.393f, 0.769f, 0.189f, 0, 0, 0.349f, 0.686f, 0.168f, 0, 0,
                             0.272f, 0.534f, 0.131f, 0, 0, 0,      0,      0,      1, 0};
    SkPaint paint;
    paint.setColorFilter(SkColorFilters::Matrix(sepia));
    drawFiltered(state, paint);
}
BENCHMARK(BM_ColorMatrix)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_PngEncode(benchmark::State& state) {
    const sk_sp<SkImage> image = photo();
    SkPixmap pixels;
    image->peekPixels(&pixels);
    size_t bytes = 0;
    for (auto _ : state) {
        SkDynamicMemoryWStream stream;
        SkPngEncoder::Encode(&stream, pixels, {SkPngEncoder::FilterFlag::kAll, 6});
        bytes = stream.bytesWritten();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PngEncode)->Unit(benchmark::kMillisecond);

void BM_PngDecode(benchmark::State& state) {
    const sk_sp<SkImage> image = photo();
    SkPixmap pixels;
    image->peekPixels(&pixels);
    SkDynamicMemoryWStream stream;
    SkPngEncoder::Encode(&stream, pixels, {SkPngEncoder::FilterFlag::kAll, 6});
    const sk_sp<SkData> png = stream.detachAsData();
    std::vector<uint8_t> decoded(static_cast<size_t>(kWidth) * kHeight * 4);
    for (auto _ : state) {
        std::unique_ptr<SkImageGenerator> generator = SkImageGenerator::MakeFromEncoded(png);
        generator->getPixels(generator->getInfo(), decoded.data(), kWidth * 4);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PngDecode)->Unit(benchmark::kMillisecond);

} // namespace
