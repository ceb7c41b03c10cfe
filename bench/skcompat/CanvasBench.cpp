#include "bench/skcompat/BenchScene.h"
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

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Times whole frames of Scene after one untimed frame: cleared to white, then Scene::draw.
// tools/skref/bench/frames.js draws the same frames through skia (scripts/bench prints the ratios).
template <typename Scene> void runFrames(benchmark::State& state) {
    const BenchThreads threads(state);
    const sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(kFrameWidth, kFrameHeight);
    SkCanvas* canvas = surface->getCanvas();
    Scene scene;
    const auto frame = [&] {
        canvas->clear(SK_ColorWHITE);
        scene.draw(*canvas);
        surface->flush();
    };
    // Untimed, as on the skia side: a fresh surface's first touch of each page is not drawing.
    frame();
    for (auto _ : state) {
        frame();
    }
}

struct Circles {
    Circles(int count, uint32_t seed, U8CPU alpha) {
        BenchRandom r(seed);
        for (int i = 0; i < count; ++i) {
            const SkPoint centre = {r.coordinate(kFrameWidth), r.coordinate(kFrameHeight)};
            centres.push_back(centre);
            colors.push_back(r.color(alpha));
        }
        paint.setAntiAlias(true);
    }
    void draw(SkCanvas& canvas, float radius) {
        for (size_t i = 0; i < centres.size(); ++i) {
            paint.setColor(colors[i]);
            canvas.drawCircle(centres[i], radius, paint);
        }
    }
    std::vector<SkPoint> centres;
    std::vector<SkColor> colors;
    SkPaint paint;
};

// 300 anti-aliased circles of radius 120 at 70% alpha.
struct LargeTranslucentCircles : Circles {
    LargeTranslucentCircles() : Circles(300, 1, 179) {}
    void draw(SkCanvas& canvas) { Circles::draw(canvas, 120); }
};

struct SmallCircles : Circles {
    SmallCircles() : Circles(2000, 1, 200) {}
    void draw(SkCanvas& canvas) { Circles::draw(canvas, 20); }
};

struct SmallRects {
    SmallRects() {
        BenchRandom r(2);
        for (int i = 0; i < 10000; ++i) {
            const float x = r.coordinate(kFrameWidth), y = r.coordinate(kFrameHeight);
            rects.push_back(SkRect::MakeXYWH(x, y, 12, 9));
            colors.push_back(r.color(255));
        }
        paint.setAntiAlias(true);
    }
    void draw(SkCanvas& canvas) {
        for (size_t i = 0; i < rects.size(); ++i) {
            paint.setColor(colors[i]);
            canvas.drawRect(rects[i], paint);
        }
    }
    std::vector<SkRect> rects;
    std::vector<SkColor> colors;
    SkPaint paint;
};

// 500 paths of three cubics, each wandering within 150 px of its start, stroked 5 wide.
struct StrokedCubics {
    StrokedCubics() {
        BenchRandom r(3);
        for (int i = 0; i < 500; ++i) {
            const float x = r.coordinate(kFrameWidth), y = r.coordinate(kFrameHeight);
            const auto near = [&] {
                const float nx = x + r.coordinate(300) - 150;
                return SkPoint{nx, y + r.coordinate(300) - 150};
            };
            SkPath& p = paths.emplace_back();
            p.moveTo(x, y);
            for (int j = 0; j < 3; ++j) {
                const SkPoint a = near(), b = near(), c = near();
                p.cubicTo(a, b, c);
            }
        }
        paint.setAntiAlias(true);
        paint.setStyle(SkPaint::kStroke_Style);
        paint.setStrokeWidth(5);
        paint.setStrokeJoin(SkPaint::kRound_Join);
        paint.setColor(0xff2050a0);
    }
    void draw(SkCanvas& canvas) {
        for (const SkPath& p : paths)
            canvas.drawPath(p, paint);
    }
    std::vector<SkPath> paths;
    SkPaint paint;
};

// One cubic-and-quad curve stroked 12 wide with round joins at 100 places.
struct RoundJoinStrokes {
    RoundJoinStrokes() {
        curve.moveTo(0, 0);
        curve.cubicTo(80, -120, 220, 120, 300, 0);
        curve.quadTo(380, -100, 460, 40);
        BenchRandom r(4);
        for (int i = 0; i < 100; ++i) {
            const float x = r.coordinate(kFrameWidth) - 230, y = r.coordinate(kFrameHeight);
            places.push_back({x, y});
            colors.push_back(r.color(255));
        }
        paint.setAntiAlias(true);
        paint.setStyle(SkPaint::kStroke_Style);
        paint.setStrokeWidth(12);
        paint.setStrokeJoin(SkPaint::kRound_Join);
    }
    void draw(SkCanvas& canvas) {
        for (size_t i = 0; i < places.size(); ++i) {
            canvas.save();
            canvas.translate(places[i].fX, places[i].fY);
            paint.setColor(colors[i]);
            canvas.drawPath(curve, paint);
            canvas.restore();
        }
    }
    SkPath curve;
    std::vector<SkPoint> places;
    std::vector<SkColor> colors;
    SkPaint paint;
};

// Five full-frame three-stop linear gradients.
struct FullFrameLinearGradients {
    FullFrameLinearGradients() {
        const SkPoint pts[2] = {{0, 0}, {kFrameWidth, kFrameHeight}};
        const SkColor stops[3] = {0xffff0000, 0xff00ff00, 0xff0000ff};
        paint.setShader(SkGradientShader::MakeLinear(pts, stops, nullptr, 3, SkTileMode::kClamp));
    }
    void draw(SkCanvas& canvas) {
        for (int i = 0; i < 5; ++i)
            canvas.drawPaint(paint);
    }
    SkPaint paint;
};

// A 200x200 noise image drawn 100 times scaled 1.7x with linear sampling.
struct ScaledImages {
    ScaledImages() {
        BenchRandom r(5);
        constexpr int kSize = 200;
        std::vector<uint32_t> pixels(kSize * kSize);
        for (uint32_t& p : pixels) {
            const uint32_t v = r.next();
            p = SkPreMultiplyARGB(255, v & 255, (v >> 8) & 255, (v >> 16) & 255);
        }
        const SkPixmap pixmap(SkImageInfo::MakeN32Premul(kSize, kSize), pixels.data(), kSize * 4);
        image = SkImage::MakeRasterCopy(pixmap);
        for (int i = 0; i < 100; ++i) {
            const float x = r.coordinate(kFrameWidth) - 170, y = r.coordinate(kFrameHeight) - 170;
            dsts.push_back(SkRect::MakeXYWH(x, y, kSize * 1.7f, kSize * 1.7f));
        }
    }
    void draw(SkCanvas& canvas) {
        const SkSamplingOptions linear(SkFilterMode::kLinear);
        for (const SkRect& r : dsts)
            canvas.drawImageRect(image.get(), r, linear);
    }
    sk_sp<SkImage> image;
    std::vector<SkRect> dsts;
};

// A layer at half alpha over 1,000 rounded rectangles and ovals.
struct HalfAlphaLayer {
    HalfAlphaLayer() {
        BenchRandom r(6);
        for (int i = 0; i < 1000; ++i) {
            const float x = r.coordinate(kFrameWidth), y = r.coordinate(kFrameHeight);
            shapes.push_back(SkRect::MakeXYWH(x, y, 60, 40));
            colors.push_back(r.color(255));
        }
        paint.setAntiAlias(true);
    }
    void draw(SkCanvas& canvas) {
        canvas.saveLayerAlpha(nullptr, 128);
        for (size_t i = 0; i < shapes.size(); ++i) {
            paint.setColor(colors[i]);
            if (i % 2)
                canvas.drawOval(shapes[i], paint);
            else
                canvas.drawRRect(SkRRect::MakeRectXY(shapes[i], 8, 8), paint);
        }
        canvas.restore();
    }
    std::vector<SkRect> shapes;
    std::vector<SkColor> colors;
    SkPaint paint;
};

// A 10,000-point star whose every edge runs nearly through the centre, crossing almost every other.
struct CrossingStar {
    CrossingStar() {
        constexpr int kPoints = 10000;
        for (int i = 0; i < kPoints; ++i) {
            const double angle = 2 * M_PI * ((i * 4999) % kPoints) / kPoints;
            const SkPoint p = {float(960 + 500 * std::cos(angle)), float(540 + 500 * std::sin(angle))};
            i == 0 ? star.moveTo(p) : star.lineTo(p);
        }
        star.close();
        paint.setAntiAlias(true);
        paint.setColor(0xff2050a0);
    }
    void draw(SkCanvas& canvas) { canvas.drawPath(star, paint); }
    SkPath star;
    SkPaint paint;
};

// A slightly noisy wave of ten million points across the frame, stroked 3 wide with miter joins.
struct LongStroke {
    LongStroke() {
        constexpr int kPoints = 10000000;
        BenchRandom r(7);
        for (int i = 0; i < kPoints; ++i) {
            const double x = double(i) * kFrameWidth / kPoints;
            const double y = 540 + 300 * std::sin(i * 2e-6) + double(r.next() % 64) / 32 - 1;
            i == 0 ? path.moveTo(float(x), float(y)) : path.lineTo(float(x), float(y));
        }
        paint.setAntiAlias(true);
        paint.setStyle(SkPaint::kStroke_Style);
        paint.setStrokeWidth(3);
        paint.setColor(0xff2050a0);
    }
    void draw(SkCanvas& canvas) { canvas.drawPath(path, paint); }
    SkPath path;
    SkPaint paint;
};

void BM_LargeTranslucentCircles(benchmark::State& state) {
    runFrames<LargeTranslucentCircles>(state);
}
void BM_AACircles(benchmark::State& state) {
    runFrames<SmallCircles>(state);
}
void BM_SmallRects(benchmark::State& state) {
    runFrames<SmallRects>(state);
}
void BM_StrokedCubics(benchmark::State& state) {
    runFrames<StrokedCubics>(state);
}
void BM_RoundJoinStrokes(benchmark::State& state) {
    runFrames<RoundJoinStrokes>(state);
}
void BM_FullFrameLinearGradients(benchmark::State& state) {
    runFrames<FullFrameLinearGradients>(state);
}
void BM_ScaledImages(benchmark::State& state) {
    runFrames<ScaledImages>(state);
}
void BM_HalfAlphaLayer(benchmark::State& state) {
    runFrames<HalfAlphaLayer>(state);
}
void BM_CrossingStar(benchmark::State& state) {
    runFrames<CrossingStar>(state);
}
void BM_LongStroke(benchmark::State& state) {
    runFrames<LongStroke>(state);
}

#define FRAME_BENCHMARK(name) BENCHMARK(name)->ArgName("pool")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
FRAME_BENCHMARK(BM_LargeTranslucentCircles);
FRAME_BENCHMARK(BM_AACircles);
FRAME_BENCHMARK(BM_SmallRects);
FRAME_BENCHMARK(BM_StrokedCubics);
FRAME_BENCHMARK(BM_RoundJoinStrokes);
FRAME_BENCHMARK(BM_FullFrameLinearGradients);
FRAME_BENCHMARK(BM_ScaledImages);
FRAME_BENCHMARK(BM_HalfAlphaLayer);
FRAME_BENCHMARK(BM_CrossingStar);
FRAME_BENCHMARK(BM_LongStroke);

// Zero-width strokes, aliased (0) and anti-aliased (1): the meander's cubics stepped into short lines,
// translucent so that every overlap composites again.
void BM_Hairlines(benchmark::State& state) {
    const sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(kFrameWidth, kFrameHeight);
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

} // namespace
