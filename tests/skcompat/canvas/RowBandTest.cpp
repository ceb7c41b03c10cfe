#include "include/core/SkBitmap.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkShader.h"
#include "include/core/SkSurface.h"
#include "src/threads/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Large enough that every draw below is split into row bands when threads are allowed.
constexpr int kSize = 600;

std::vector<uint8_t> render(int threads) {
    skc::ThreadPool& pool = skc::ThreadPool::shared();
    int previous = pool.concurrency();
    pool.setConcurrency(threads);

    SkBitmap texture;
    EXPECT_TRUE(texture.tryAllocPixels(SkImageInfo::MakeN32Premul(4, 4)));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            *texture.getAddr32(x, y) = SkPreMultiplyARGB(200, x * 60, y * 60, 255 - x * 30);
        }
    }
    sk_sp<SkImage> image = texture.asImage();

    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(kSize, kSize);
    SkCanvas* canvas = surface->getCanvas();
    canvas->clear(SK_ColorWHITE);
    SkPaint shaded;
    shaded.setShader(image->makeShader(SkTileMode::kRepeat, SkTileMode::kMirror,
                                       SkSamplingOptions(SkFilterMode::kLinear), SkMatrix::Scale(37, 23)));
    canvas->save();
    canvas->rotate(20, kSize / 2, kSize / 2);
    canvas->drawPaint(shaded);
    canvas->restore();

    SkPaint layerPaint;
    layerPaint.setAlphaf(0.6f);
    canvas->saveLayer(nullptr, &layerPaint);
    canvas->clipPath(SkPath::Circle(300, 300, 280), true);
    SkPaint circle;
    circle.setAntiAlias(true);
    circle.setColor(SkColorSetARGB(180, 20, 200, 90));
    circle.setBlendMode(SkBlendMode::kMultiply);
    canvas->drawPath(SkPath::Circle(280, 320, 250), circle);
    canvas->drawImageRect(image, SkRect::MakeLTRB(50, 50, 550, 500),
                          SkSamplingOptions(SkCubicResampler::Mitchell()));
    canvas->restore();

    std::vector<uint8_t> pixels(static_cast<size_t>(kSize) * kSize * 4);
    SkPixmap pixmap;
    EXPECT_TRUE(surface->peekPixels(&pixmap));
    std::memcpy(pixels.data(), pixmap.addr(), pixels.size());
    pool.setConcurrency(previous);
    return pixels;
}

TEST(RowBands, SplitDrawsMatchSingleThreadedDrawsExactly) {
    std::vector<uint8_t> single = render(1);
    std::vector<uint8_t> banded = render(8);
    ASSERT_EQ(single.size(), banded.size());
    EXPECT_TRUE(single == banded);
}

TEST(RowBands, PoolRunsEveryTaskOnceFromSeveralCallers) {
    skc::ThreadPool pool(3);
    std::vector<std::atomic<int>> hits(200);
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c) {
        callers.emplace_back([&] { pool.run(200, [&](int i) { hits[i].fetch_add(1); }); });
    }
    for (std::thread& caller : callers) {
        caller.join();
    }
    for (const auto& hit : hits) {
        EXPECT_EQ(hit.load(), 4);
    }
}

} // namespace
