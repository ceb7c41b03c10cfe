#pragma once

#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/render/painting/PaintInfo.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkColor.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkSurface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

namespace orrery::test {

constexpr int kImageSize = 48;

inline sk_sp<SkSurface> makeImage(int width = kImageSize, int height = kImageSize) {
    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(width, height);
    surface->getCanvas()->clear(SK_ColorTRANSPARENT);
    return surface;
}

// A record as icon renders fill it: the defaults, drawing onto the canvas.
inline ShapeRendering::PaintInfo paintInfoFor(SkCanvas* canvas) {
    ShapeRendering::PaintInfo info;
    info.canvas = canvas;
    return info;
}

// The same picture drawn twice: once through the code under test, once with plain canvas calls.
inline sk_sp<SkSurface> drawn(const std::function<void(SkCanvas*)>& draw, int width = kImageSize,
                              int height = kImageSize) {
    sk_sp<SkSurface> surface = makeImage(width, height);
    draw(surface->getCanvas());
    return surface;
}

// The premultiplied channels of a pixel, alpha first.
inline SkColor premulAt(SkSurface& surface, int x, int y) {
    SkPixmap pixels;
    EXPECT_TRUE(surface.peekPixels(&pixels));
    const uint32_t pm = *pixels.addr32(x, y);
    // N32 here is BGRA in memory: blue in the lowest byte, alpha in the highest.
    return SkColorSetARGB(pm >> 24 & 0xff, pm >> 16 & 0xff, pm >> 8 & 0xff, pm & 0xff);
}

inline int channelDistance(SkColor a, SkColor b) {
    int worst = 0;
    for (int shift : {24, 16, 8, 0})
        worst = std::max(worst, std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)));
    return worst;
}

// Within 2/255 per premultiplied channel, 3/255 where the reference has an anti-aliased edge (partial
// alpha or a neighbour of another colour).
inline void expectSameImage(SkSurface& actual, SkSurface& expected) {
    ASSERT_EQ(actual.width(), expected.width());
    ASSERT_EQ(actual.height(), expected.height());
    int failures = 0;
    std::ostringstream report;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const SkColor want = premulAt(expected, x, y);
            bool edge = SkColorGetA(want) != 0 && SkColorGetA(want) != 255;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < expected.width() && ny < expected.height())
                    edge = edge || premulAt(expected, nx, ny) != want;
            }
            const SkColor got = premulAt(actual, x, y);
            if (channelDistance(got, want) > (edge ? 3 : 2) && failures++ < 5)
                report << " (" << x << ", " << y << "): " << std::hex << got << " against " << want
                       << std::dec;
        }
    }
    EXPECT_EQ(failures, 0) << "pixels differ:" << report.str();
}

inline void expectPremul(SkSurface& surface, int x, int y, SkColor expected, int tolerance = 2) {
    EXPECT_LE(channelDistance(premulAt(surface, x, y), expected), tolerance)
        << std::hex << premulAt(surface, x, y) << " against " << expected << " at " << std::dec << x << ", "
        << y;
}

inline orrery::Path rectPath(double x, double y, double w, double h) {
    orrery::Path path;
    path.addScreenRect(x, y, w, h);
    return path;
}

inline SkRect skRect(double x, double y, double w, double h) {
    return SkRect::MakeXYWH(float(x), float(y), float(w), float(h));
}

} // namespace orrery::test
