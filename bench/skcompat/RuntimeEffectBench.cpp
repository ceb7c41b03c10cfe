#include "include/core/SkCanvas.h"
#include "include/core/SkData.h"
#include "include/core/SkImage.h"
#include "include/core/SkPaint.h"
#include "include/core/SkShader.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkGradientShader.h"
#include "include/effects/SkRuntimeEffect.h"
#include "src/threads/ThreadPool.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Full 1920x1080 frames shaded by runtime effects, single-threaded (pool:0) and with the row-band
// pool (pool:1); tools/skref/bench/runtime.js draws the same frames with the reference.
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A file under the source tree: the shipped assets, or the programs beside this file, which
// tools/skref/bench/runtime.js reads too.
std::string readSource(const std::string& name) {
    std::ifstream in(std::string(ORRERY_SOURCE_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

sk_sp<SkData> floats(const std::vector<float>& values) {
    return SkData::MakeWithCopy(values.data(), values.size() * sizeof(float));
}

sk_sp<SkShader> makeShader(const std::string& sksl, const std::vector<float>& uniforms,
                           std::vector<sk_sp<SkShader>> children = {}) {
    auto [effect, error] = SkRuntimeEffect::MakeForShader(SkString(sksl));
    if (!effect) {
        return nullptr;
    }
    return effect->makeShader(floats(uniforms), children.data(), children.size(), nullptr, false);
}

void drawFrames(benchmark::State& state, const sk_sp<SkShader>& shader) {
    if (!shader) {
        state.SkipWithError("shader does not compile");
        return;
    }
    skc::ThreadPool& pool = skc::ThreadPool::shared();
    const int previous = pool.concurrency();
    pool.setConcurrency(state.range(0) ? 64 : 1);
    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(kWidth, kHeight);
    SkPaint paint;
    paint.setShader(shader);
    for (auto _ : state) {
        surface->getCanvas()->drawPaint(paint);
        surface->flush();
    }
    pool.setConcurrency(previous);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_RuntimeArithmeticAndNoise(benchmark::State& state) {
    drawFrames(state, makeShader(readSource("bench/skcompat/sksl/arithmetic-noise.sksl"), {0.25f}));
}
BENCHMARK(BM_RuntimeArithmeticAndNoise)->ArgName("pool")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The baseline the issue names: a plain linear gradient over the same frame.
void BM_RuntimeBaselineLinearGradient(benchmark::State& state) {
    const SkPoint points[2] = {{0, 0}, {kWidth, kHeight}};
    const SkColor colors[3] = {SK_ColorRED, SK_ColorGREEN, SK_ColorBLUE};
    drawFrames(state, SkGradientShader::MakeLinear(points, colors, nullptr, 3, SkTileMode::kClamp));
}
BENCHMARK(BM_RuntimeBaselineLinearGradient)->ArgName("pool")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RuntimePerlinNoiseFourOctaves(benchmark::State& state) {
    const std::vector<float> uniforms = {1, 0,    0, kWidth, kHeight, 0, 1, 0.5f, 6,
                                         4, 0.5f, 2, 1,      0,       0, 1, 1,    0};
    drawFrames(state, makeShader(readSource("assets/Shaders/PerlinNoise3D.sksl"), uniforms));
}
BENCHMARK(BM_RuntimePerlinNoiseFourOctaves)->ArgName("pool")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RuntimeNineTapsOverImage(benchmark::State& state) {
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    }
    SkImageInfo info = SkImageInfo::MakeN32Premul(kWidth, kHeight);
    sk_sp<SkImage> image =
        SkImage::MakeRasterData(info, SkData::MakeWithCopy(pixels.data(), pixels.size() * 4), kWidth * 4);
    sk_sp<SkShader> child = image->makeShader(SkTileMode::kClamp, SkTileMode::kClamp, SkSamplingOptions());
    drawFrames(state, makeShader(readSource("bench/skcompat/sksl/nine-taps.sksl"), {}, {child}));
}
BENCHMARK(BM_RuntimeNineTapsOverImage)->ArgName("pool")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A generated program of about 5 kB, new text every iteration so the cache cannot answer;
// tools/skref/bench/runtime.js generates the same text.
std::string fiveKilobyteProgram(int variant) {
    std::string text = "uniform float4 colors[8];\n";
    for (int i = 0; i < 36; ++i) {
        text += "float f" + std::to_string(i) + "(float x) { return sin(x * " + std::to_string(i + 1) +
                ".0 + " + std::to_string(variant) +
                ".0) * 0.5 + fract(x * 0.37) * 0.25 + mix(x, 1.0 - x, 0.5); }\n";
    }
    text += "half4 main(float2 p) { float v = 0;\n";
    for (int i = 0; i < 36; ++i) {
        text += "    v += f" + std::to_string(i) + "(p.x * 0.01 + v);\n";
    }
    text += "    return half4(colors[0].rgb * fract(v), 1);\n}\n";
    return text;
}

void BM_RuntimeCompileFiveKilobytes(benchmark::State& state) {
    int variant = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = fiveKilobyteProgram(variant++);
        bytes = text.size();
        benchmark::DoNotOptimize(SkRuntimeEffect::MakeForShader(SkString(text)).effect);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RuntimeCompileFiveKilobytes)->Unit(benchmark::kMicrosecond);

void BM_RuntimeCacheHit(benchmark::State& state) {
    const SkString text(fiveKilobyteProgram(-1));
    benchmark::DoNotOptimize(SkRuntimeEffect::MakeForShader(text).effect);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SkRuntimeEffect::MakeForShader(text).effect);
    }
}
BENCHMARK(BM_RuntimeCacheHit)->Unit(benchmark::kMicrosecond);

} // namespace
