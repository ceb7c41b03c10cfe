#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkRRect.h"
#include "include/core/SkShader.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkGradientShader.h"
#include "src/threads/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// Every allocation through operator new in this program is counted while gCounting is set. Every form
// is replaced, so that whatever any library allocates with new is released by the matching delete.
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* allocate(std::size_t size, std::size_t alignment) {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    size = size ? size : 1;
    if (alignment <= alignof(std::max_align_t)) {
        return std::malloc(size);
    }
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
    if (void* p = allocate(size, alignment)) {
        return p;
    }
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return allocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

// The usual kinds of draw, each in a few variations (anti-aliased or not, translated, translucent).
struct Scene {
    Scene() {
        fill.setAntiAlias(true);
        fill.setColor(0xc0306090);
        stroke = fill;
        stroke.setStyle(SkPaint::kStroke_Style);
        stroke.setStrokeWidth(9);
        stroke.setStrokeJoin(SkPaint::kRound_Join);
        curve.moveTo(0, 0);
        curve.cubicTo(40, -60, 110, 60, 150, 0);
        curve.quadTo(190, -50, 230, 20);
        const SkPoint ends[2] = {{0, 0}, {400, 300}};
        const SkColor stops[3] = {0xffff0000, 0xff00ff00, 0xff0000ff};
        gradient.setShader(SkGradientShader::MakeLinear(ends, stops, nullptr, 3, SkTileMode::kClamp));
    }

    void draw(SkCanvas& canvas) {
        canvas.clear(SK_ColorWHITE);
        canvas.drawPaint(gradient);
        for (int i = 0; i < 3; ++i) {
            fill.setAntiAlias(i != 1);
            canvas.drawCircle(40.5f + 60 * i, 50, 20 + i, fill);
            canvas.drawRect(SkRect::MakeXYWH(10.25f + 70 * i, 100.5f, 30, 20), fill);
            canvas.drawRRect(SkRRect::MakeRectXY(SkRect::MakeXYWH(10 + 70 * i, 140, 50, 30), 8, 8), fill);
            canvas.drawOval(SkRect::MakeXYWH(220, 20 + 40 * i, 60, 30), fill);
            canvas.save();
            canvas.translate(30, 200 + 30 * i);
            canvas.drawPath(curve, stroke);
            canvas.restore();
        }
    }

    SkPaint fill, stroke, gradient;
    SkPath curve;
};

TEST(DrawAllocationTest, DrawingAFrameAgainAllocatesNothing) {
    // Threads other than the caller keep caches of their own, which warm up as bands land on them.
    skc::ThreadPool& pool = skc::ThreadPool::shared();
    const int previous = pool.concurrency();
    pool.setConcurrency(1);
    const sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(400, 300);
    Scene scene;
    scene.draw(*surface->getCanvas());
    gAllocations = 0;
    gCounting = true;
    scene.draw(*surface->getCanvas());
    gCounting = false;
    pool.setConcurrency(previous);
    EXPECT_EQ(gAllocations.load(), 0);
}

} // namespace
