#include "bench/skcompat/MeanderPath.h"

#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkImageInfo.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkRRect.h"
#include "include/core/SkShader.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkGradientShader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

sk_sp<SkSurface> frame() {
    return SkSurface::MakeRasterN32Premul(kWidth, kHeight);
}

// The same pseudo-random scene every run.
struct Scatter {
    std::mt19937 rng{1234};
    float x() { return std::uniform_real_distribution<float>(0, kWidth)(rng); }
    float y() { return std::uniform_real_distribution<float>(0, kHeight)(rng); }
    SkColor color(U8CPU alpha) { return SkColorSetARGB(alpha, rng() & 255, rng() & 255, rng() & 255); }
};

void BM_AACircles(benchmark::State& state) {
    const sk_sp<SkSurface> surface = frame();
    SkCanvas* canvas = surface->getCanvas();
    Scatter s;
    std::vector<SkPoint> centres(2000);
    std::vector<SkColor> colors(centres.size());
    for (size_t i = 0; i < centres.size(); ++i) {
        centres[i] = {s.x(), s.y()};
        colors[i] = s.color(200);
    }
    SkPaint paint;
    paint.setAntiAlias(true);
    for (auto _ : state) {
        canvas->clear(SK_ColorWHITE);
        for (size_t i = 0; i < centres.size(); ++i) {
            paint.setColor(colors[i]);
            canvas->drawCircle(centres[i], 20, paint);
        }
        surface->flush();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(centres.size()));
}
BENCHMARK(BM_AACircles)->Unit(benchmark::kMillisecond);

void BM_SmallRects(benchmark::State& state) {
    const sk_sp<SkSurface> surface = frame();
    SkCanvas* canvas = surface->getCanvas();
    Scatter s;
    std::vector<SkRect> rects(10000);
    std::vector<SkColor> colors(rects.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        rects[i] = SkRect::MakeXYWH(s.x(), s.y(), 12, 9);
        colors[i] = s.color(255);
    }
    SkPaint paint;
    paint.setAntiAlias(true);
    for (auto _ : state) {
        canvas->clear(SK_ColorWHITE);
        for (size_t i = 0; i < rects.size(); ++i) {
            paint.setColor(colors[i]);
            canvas->drawRect(rects[i], paint);
        }
        surface->flush();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rects.size()));
}
BENCHMARK(BM_SmallRects)->Unit(benchmark::kMillisecond);

void BM_StrokedCubics(benchmark::State& state) {
    const sk_sp<SkSurface> surface = frame();
    SkCanvas* canvas = surface->getCanvas();
    Scatter s;
    // Each path wanders through three cubics within about 150 px of its start.
    std::vector<SkPath> paths(500);
    std::uniform_real_distribution<float> step(-150, 150);
    for (SkPath& p : paths) {
        const SkPoint start = {s.x(), s.y()};
        const auto near = [&] { return start + SkVector{step(s.rng), step(s.rng)}; };
        p.moveTo(start);
        for (int i = 0; i < 3; ++i)
            p.cubicTo(near(), near(), near());
    }
    SkPaint paint;
    paint.setAntiAlias(true);
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(5);
    paint.setStrokeJoin(SkPaint::kRound_Join);
    paint.setColor(0xff2050a0);
    for (auto _ : state) {
        canvas->clear(SK_ColorWHITE);
        for (const SkPath& p : paths)
            canvas->drawPath(p, paint);
        surface->flush();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}
BENCHMARK(BM_StrokedCubics)->Unit(benchmark::kMillisecond);

// Zero-width strokes, aliased (0) and anti-aliased (1): the meander's cubics stepped into short lines,
// translucent so that every overlap composites again.
void BM_Hairlines(benchmark::State& state) {
    const sk_sp<SkSurface> surface = frame();
    SkCanvas* canvas = surface->getCanvas();
    const SkPath path = meanderPath();
    SkPaint paint;
    paint.setAntiAlias(state.range(0) != 0);
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setColor(0xc02050a0);
    for (auto _ : state) {
        canvas->clear(SK_ColorWHITE);
        for (int i = 0; i < 10; ++i) {
            canvas->drawPath(path, paint);
        }
        surface->flush();
    }
}
BENCHMARK(BM_Hairlines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FullFrameLinearGradient(benchmark::State& state) {
    const sk_sp<SkSurface> surface = frame();
    SkCanvas* canvas = surface->getCanvas();
    const SkPoint pts[2] = {{0, 0}, {kWidth, kHeight}};
    const SkColor colors[3] = {0xffff0000, 0xff00ff00, 0xff0000ff};
    SkPaint paint;
    paint.setShader(SkGradientShader::MakeLinear(pts, colors, nullptr, 3, SkTileMode::kClamp));
    for (auto _ : state) {
        canvas->drawPaint(paint);
        surface->flush();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FullFrameLinearGradient)->Unit(benchmark::kMillisecond);

sk_sp<SkImage> noiseImage(int size) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    std::mt19937 rng(99);
    for (uint32_t& p : pixels)
        p = rng() | 0xff000000u;
    const SkPixmap pixmap(SkImageInfo::MakeN32Premul(size, size), pixels.data(), size * sizeof(uint32_t));
    return SkImage::MakeRasterCopy(pixmap);
}

void BM_ScaledImages(benchmark::State& state) {
    const sk_sp<SkSurface> surface = frame();
    SkCanvas* canvas = surface->getCanvas();
    const sk_sp<SkImage> image = noiseImage(200);
    Scatter s;
    std::vector<SkRect> dsts(100);
    for (SkRect& r : dsts)
        r = SkRect::MakeXYWH(s.x() - 170, s.y() - 170, 200 * 1.7f, 200 * 1.7f);
    const SkSamplingOptions linear(SkFilterMode::kLinear);
    for (auto _ : state) {
        canvas->clear(SK_ColorWHITE);
        for (const SkRect& r : dsts)
            canvas->drawImageRect(image.get(), r, linear);
        surface->flush();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dsts.size()));
}
BENCHMARK(BM_ScaledImages)->Unit(benchmark::kMillisecond);

void BM_HalfAlphaLayer(benchmark::State& state) {
    const sk_sp<SkSurface> surface = frame();
    SkCanvas* canvas = surface->getCanvas();
    Scatter s;
    std::vector<SkRect> shapes(1000);
    std::vector<SkColor> colors(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        shapes[i] = SkRect::MakeXYWH(s.x(), s.y(), 60, 40);
        colors[i] = s.color(255);
    }
    SkPaint paint;
    paint.setAntiAlias(true);
    for (auto _ : state) {
        canvas->clear(SK_ColorWHITE);
        canvas->saveLayerAlpha(nullptr, 128);
        for (size_t i = 0; i < shapes.size(); ++i) {
            paint.setColor(colors[i]);
            if (i % 2)
                canvas->drawOval(shapes[i], paint);
            else
                canvas->drawRRect(SkRRect::MakeRectXY(shapes[i], 8, 8), paint);
        }
        canvas->restore();
        surface->flush();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shapes.size()));
}
BENCHMARK(BM_HalfAlphaLayer)->Unit(benchmark::kMillisecond);

} // namespace
