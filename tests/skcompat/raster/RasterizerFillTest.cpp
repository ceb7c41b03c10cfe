#include "tests/skcompat/raster/CoverageGrid.h"

#include "include/core/SkPath.h"
#include "src/raster/Rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using orrery::test::CoverageGrid;

CoverageGrid fill(const SkPath& path, int size, bool antiAlias, SkIRect clip = SkIRect::MakeEmpty()) {
    CoverageGrid grid(size, size);
    skc::fillPath(path, clip.isEmpty() ? SkIRect::MakeWH(size, size) : clip, antiAlias, grid);
    return grid;
}

CoverageGrid fillRect(const SkRect& rect, int size, bool antiAlias, SkIRect clip = SkIRect::MakeEmpty()) {
    CoverageGrid grid(size, size);
    skc::fillRect(rect, clip.isEmpty() ? SkIRect::MakeWH(size, size) : clip, antiAlias, grid);
    return grid;
}

SkPath withFill(SkPath path, SkPathFillType fill) {
    path.setFillType(fill);
    return path;
}

TEST(RasterizerFill, IntegerRectCoversExactlyItsPixels) {
    const SkRect rect = SkRect::MakeLTRB(3, 2, 13, 12);
    for (bool antiAlias : {true, false}) {
        SCOPED_TRACE(antiAlias ? "anti-aliased" : "aliased");
        for (const CoverageGrid& grid :
             {fill(SkPath::Rect(rect), 16, antiAlias), fillRect(rect, 16, antiAlias)}) {
            EXPECT_EQ(grid.count(255), 100);
            EXPECT_EQ(grid.count(0), 16 * 16 - 100);
            EXPECT_EQ(grid.at(3, 2), 255);
            EXPECT_EQ(grid.at(12, 11), 255);
            EXPECT_EQ(grid.at(13, 11), 0);
            EXPECT_EQ(grid.at(12, 12), 0);
        }
    }
}

TEST(RasterizerFill, FractionalEdgesCoverTheirArea) {
    struct Case {
        const char* name;
        SkRect rect;
        int x, y;
        int expected;
    };
    const Case cases[] = {
        {"left edge at half", SkRect::MakeLTRB(2.5f, 2, 8, 8), 2, 4, 128},
        {"right edge at half", SkRect::MakeLTRB(2, 2, 8.5f, 8), 8, 4, 128},
        {"top edge at half", SkRect::MakeLTRB(2, 2.5f, 8, 8), 4, 2, 128},
        {"bottom edge at half", SkRect::MakeLTRB(2, 2, 8, 8.5f), 4, 8, 128},
        {"quarter corner", SkRect::MakeLTRB(2.5f, 2.5f, 8, 8), 2, 2, 64},
        {"three quarters of a column", SkRect::MakeLTRB(2.25f, 2, 8, 8), 2, 4, 191},
        {"thin sliver inside one pixel", SkRect::MakeLTRB(4.25f, 4.25f, 4.75f, 4.75f), 4, 4, 64},
        {"interior next to a fractional edge", SkRect::MakeLTRB(2.5f, 2.5f, 8, 8), 3, 3, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const CoverageGrid& grid : {fill(SkPath::Rect(c.rect), 12, true), fillRect(c.rect, 12, true)}) {
            EXPECT_NEAR(grid.at(c.x, c.y), c.expected, 1);
        }
    }
}

// Aliased only: anti-aliased path fills snap rows to quarter pixels and rectangles do not, as in skia.
TEST(RasterizerFill, AliasedRectFastPathMatchesPathFill) {
    const SkRect rects[] = {
        SkRect::MakeLTRB(1.3f, 2.7f, 9.1f, 3.2f),    SkRect::MakeLTRB(0.5f, 0.5f, 11.5f, 11.5f),
        SkRect::MakeLTRB(4.1f, 4.2f, 4.3f, 9.9f),    SkRect::MakeLTRB(-3.3f, -1.7f, 5.4f, 20.6f),
        SkRect::MakeLTRB(9.49f, 1.51f, 2.51f, 7.5f), // unsorted
        SkRect::MakeLTRB(6.2f, 6.2f, 6.2f, 9),       // empty
    };
    const SkIRect clips[] = {SkIRect::MakeWH(12, 12), SkIRect::MakeLTRB(2, 3, 7, 10)};
    for (const SkRect& rect : rects) {
        for (const SkIRect& clip : clips) {
            SCOPED_TRACE(testing::Message() << rect.fLeft << "," << rect.fTop << "," << rect.fRight << ","
                                            << rect.fBottom << " clip " << clip.fLeft);
            EXPECT_EQ(fillRect(rect, 12, false, clip).cells(),
                      fill(SkPath::Rect(rect.makeSorted()), 12, false, clip).cells());
        }
    }
}

TEST(RasterizerFill, AliasedSamplesPixelCentres) {
    // Centres at x + 0.5: an edge exactly on a centre leaves that pixel to the shape on its right side.
    const CoverageGrid grid =
        fill(SkPath::Polygon({{1.5f, 0}, {6.5f, 0}, {6.5f, 4}, {1.5f, 4}}, true), 8, false);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(grid.at(x, 1), x >= 2 && x <= 6 ? 255 : 0) << x;
    }
    // A triangle: row 3's centre line y = 3.5 crosses the slanted side at x = 3.5.
    const CoverageGrid triangle = fill(SkPath::Polygon({{0, 0}, {7, 7}, {0, 7}}, true), 8, false);
    EXPECT_EQ(triangle.at(2, 3), 255);
    EXPECT_EQ(triangle.at(3, 3), 255);
    EXPECT_EQ(triangle.at(4, 3), 0);
}

TEST(RasterizerFill, FillRulesOnOverlapsAndSelfIntersections) {
    SkPath sameWay;
    sameWay.addRect(SkRect::MakeLTRB(1, 1, 9, 9)).addRect(SkRect::MakeLTRB(5, 5, 13, 13));
    SkPath opposite;
    opposite.addRect(SkRect::MakeLTRB(1, 1, 9, 9))
        .addRect(SkRect::MakeLTRB(5, 5, 13, 13), SkPathDirection::kCCW);
    // A pentagram: its centre is wound twice.
    const SkPath star = SkPath::Polygon({{8, 1}, {12, 14}, {1, 6}, {15, 6}, {4, 14}}, true);
    struct Case {
        const char* name;
        SkPath path;
        SkPathFillType fill;
        int x, y;
        int expected;
    };
    const Case cases[] = {
        {"same direction, winding", sameWay, SkPathFillType::kWinding, 6, 6, 255},
        {"same direction, even-odd", sameWay, SkPathFillType::kEvenOdd, 6, 6, 0},
        {"opposite directions, winding", opposite, SkPathFillType::kWinding, 6, 6, 0},
        {"opposite directions, winding, outside overlap", opposite, SkPathFillType::kWinding, 2, 2, 255},
        {"star centre, winding", star, SkPathFillType::kWinding, 8, 8, 255},
        {"star centre, even-odd", star, SkPathFillType::kEvenOdd, 8, 8, 0},
        {"star arm, even-odd", star, SkPathFillType::kEvenOdd, 7, 5, 255},
        {"same direction, inverse winding", sameWay, SkPathFillType::kInverseWinding, 6, 6, 0},
        {"same direction, inverse even-odd", sameWay, SkPathFillType::kInverseEvenOdd, 6, 6, 255},
        {"inverse outside the path", sameWay, SkPathFillType::kInverseWinding, 14, 1, 255},
        {"inverse inside one square", sameWay, SkPathFillType::kInverseEvenOdd, 2, 2, 0},
    };
    for (const Case& c : cases) {
        for (bool antiAlias : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (antiAlias ? " aa" : " aliased"));
            EXPECT_EQ(fill(withFill(c.path, c.fill), 16, antiAlias).at(c.x, c.y), c.expected);
        }
    }
}

// Aliased only: skia's anti-aliased inverse fill walks the outside with its own rounding, so it is not the
// exact complement of the plain fill; ShapeDrawTest compares it with the reference.
TEST(RasterizerFill, InverseFillIsTheComplementWithinTheClip) {
    const SkPath shapes[] = {
        SkPath::Circle(7.3f, 6.8f, 4.6f),
        SkPath::Polygon({{8, 1}, {12, 14}, {1, 6}, {15, 6}, {4, 14}}, true),
        SkPath(),
    };
    const SkIRect clip = SkIRect::MakeLTRB(1, 2, 14, 15);
    for (const SkPath& shape : shapes) {
        for (SkPathFillType plain : {SkPathFillType::kWinding, SkPathFillType::kEvenOdd}) {
            SCOPED_TRACE(testing::Message() << shape.countPoints() << " points, fill " << int(plain));
            const CoverageGrid inside = fill(withFill(shape, plain), 16, false, clip);
            const SkPathFillType inverseFill = SkPathFillType(int(plain) | 2);
            const CoverageGrid outside = fill(withFill(shape, inverseFill), 16, false, clip);
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const int expected = clip.contains(x, y) ? 255 - inside.at(x, y) : 0;
                    EXPECT_EQ(outside.at(x, y), expected) << x << "," << y;
                }
            }
        }
    }
}

// Anti-aliased curves are chopped where the clip cuts them before they are stepped, as skia does, which
// moves their steps a little; RasterizerReference compares a clipped curve with the reference.
TEST(RasterizerFill, ClippingMatchesTheUnclippedFillInsideTheClip) {
    // The shape pokes out of the clip on every side; edges left of the clip must keep their winding.
    SkPath shapes[3];
    shapes[0] = SkPath::Circle(8.2f, 7.9f, 7.7f);
    shapes[1] = SkPath::Polygon({{-30, 3.3f}, {14.6f, -20}, {30, 15.2f}, {2.2f, 30}}, true);
    shapes[2].moveTo(-40, 1.5f).cubicTo(60, -30, 50, 40, -50, 14.5f).close();
    const SkIRect clips[] = {SkIRect::MakeLTRB(3, 2, 12, 13), SkIRect::MakeLTRB(0, 5, 7, 6),
                             SkIRect::MakeLTRB(9, 0, 16, 16)};
    for (const SkPath& shape : shapes) {
        for (const SkIRect& clip : clips) {
            for (bool antiAlias : {true, false}) {
                SCOPED_TRACE(testing::Message() << shape.countPoints() << " points, clip " << clip.fLeft
                                                << "," << clip.fTop << (antiAlias ? " aa" : " aliased"));
                if (antiAlias && shape.getSegmentMasks() != SkPath::kLine_SegmentMask) {
                    continue;
                }
                const CoverageGrid full = fill(shape, 16, antiAlias);
                const CoverageGrid clipped = fill(shape, 16, antiAlias, clip);
                for (int y = 0; y < 16; ++y) {
                    for (int x = 0; x < 16; ++x) {
                        EXPECT_NEAR(clipped.at(x, y), clip.contains(x, y) ? full.at(x, y) : 0, 1)
                            << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(RasterizerFill, EdgesEntirelyLeftOfTheClipKeepTheWinding) {
    // Both vertical sides of the rect lie left of the clip; only its right side and winding reach it.
    const SkPath band = SkPath::Rect(SkRect::MakeLTRB(-50, 2, 6.5f, 9));
    const SkPath leftOnly = SkPath::Rect(SkRect::MakeLTRB(-50, 2, -10, 9));
    for (bool antiAlias : {true, false}) {
        SCOPED_TRACE(antiAlias ? "aa" : "aliased");
        const CoverageGrid grid = fill(band, 12, antiAlias, SkIRect::MakeLTRB(3, 0, 12, 12));
        EXPECT_EQ(grid.at(3, 5), 255);
        EXPECT_EQ(grid.at(5, 5), 255);
        EXPECT_NEAR(grid.at(6, 5), antiAlias ? 128 : 255, 1);
        EXPECT_EQ(grid.at(7, 5), 0);
        EXPECT_EQ(grid.at(4, 1), 0);
        EXPECT_EQ(fill(leftOnly, 12, antiAlias, SkIRect::MakeLTRB(3, 0, 12, 12)).total(), 0);
    }
}

TEST(RasterizerFill, HugeCoordinatesAreClippedWithoutOverflow) {
    for (float huge : {1e9f, 1e30f, 3e38f}) {
        for (bool antiAlias : {true, false}) {
            SCOPED_TRACE(testing::Message() << huge << (antiAlias ? " aa" : " aliased"));
            const SkRect rect = SkRect::MakeLTRB(-huge, -huge, huge, 5.5f);
            for (const CoverageGrid& grid :
                 {fill(SkPath::Rect(rect), 8, antiAlias), fillRect(rect, 8, antiAlias)}) {
                EXPECT_EQ(grid.count(255), 8 * (antiAlias ? 5 : 6));
                if (antiAlias) {
                    EXPECT_NEAR(grid.at(3, 5), 128, 1);
                }
                EXPECT_EQ(grid.at(3, 6), 0);
            }
            // A huge slanted triangle: its visible part is the half-plane below the diagonal where the
            // coordinates leave enough precision to find it; it must never overflow or hang.
            const CoverageGrid wedge =
                fill(SkPath::Polygon({{-huge, -huge}, {huge, huge}, {-huge, huge}}, true), 8, antiAlias);
            if (huge < 1e10f) {
                EXPECT_EQ(wedge.at(1, 6), 255);
                EXPECT_EQ(wedge.at(6, 1), 0);
            }
        }
    }
}

TEST(RasterizerFill, EnormousConicWeightsDrawWithoutFault) {
    // The conic tends to the two lines through its control point.
    for (float weight : {1e20f, 1e30f, 3e38f}) {
        SkPath path;
        path.moveTo(1, 14).conicTo(8, 1, 15, 14, weight).close();
        for (bool antiAlias : {true, false}) {
            SCOPED_TRACE(testing::Message() << weight << (antiAlias ? " aa" : " aliased"));
            const CoverageGrid grid = fill(path, 16, antiAlias);
            EXPECT_LE(grid.total(), 255LL * 16 * 16 / 2);
            CoverageGrid lines(16, 16);
            skc::strokeHairline(path, SkIRect::MakeWH(16, 16), antiAlias, SkPaint::kButt_Cap, lines);
        }
    }
}

TEST(RasterizerFill, LargeCircleEdgeIsExact) {
    // Radius four million: the top of the circle lies at y = 4.5, exactly representable.
    for (bool antiAlias : {true, false}) {
        SCOPED_TRACE(antiAlias ? "aa" : "aliased");
        const CoverageGrid circle = fill(SkPath::Circle(4, 4000004.5f, 4000000), 8, antiAlias);
        EXPECT_EQ(circle.at(4, 3), 0);
        EXPECT_NEAR(circle.at(4, 4), antiAlias ? 128 : 0, 1);
        EXPECT_EQ(circle.at(4, 5), 255);
        EXPECT_EQ(circle.at(0, 7), 255);
    }
}

TEST(RasterizerFill, NonFiniteInputDrawsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {nan, inf, -inf}) {
        for (bool antiAlias : {true, false}) {
            SCOPED_TRACE(testing::Message() << bad << (antiAlias ? " aa" : " aliased"));
            SkPath path = SkPath::Polygon({{1, 1}, {7, 1}, {bad, 6}, {1, 7}}, true);
            EXPECT_EQ(fill(path, 8, antiAlias).total(), 0);
            EXPECT_EQ(fill(withFill(path, SkPathFillType::kInverseWinding), 8, antiAlias).total(), 0);
            EXPECT_EQ(fillRect(SkRect::MakeLTRB(1, 1, bad, 6), 8, antiAlias).total(), 0);
            SkPath curve;
            curve.moveTo(1, 1).cubicTo(bad, 3, 5, 7, 2, 6).close();
            EXPECT_EQ(fill(curve, 8, antiAlias).total(), 0);
        }
    }
}

TEST(RasterizerFill, ManyPointPolygonMatchesItsArea) {
    // 200,000 points around a circle: no limit on points, and the coverage adds up to the area.
    constexpr int kPoints = 200000;
    std::vector<SkPoint> points(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double a = 2 * M_PI * i / kPoints;
        points[static_cast<size_t>(i)] = {float(32 + 25 * std::cos(a)), float(32 + 25 * std::sin(a))};
    }
    const SkPath polygon = SkPath::Polygon(points.data(), kPoints, true);
    const CoverageGrid grid = fill(polygon, 64, true);
    EXPECT_NEAR(double(grid.total()) / 255, M_PI * 25 * 25, 1.5);
}

TEST(RasterizerFill, CurvesCoverTheirArea) {
    SkPath ellipse;
    ellipse.addOval(SkRect::MakeLTRB(3.3f, 5.1f, 60.2f, 41.7f));
    const double ellipseArea = M_PI * (60.2 - 3.3) / 2 * (41.7 - 5.1) / 2;
    SkPath quadLens;
    // Two quads bulging each way from the chord (4, 32)-(60, 32): each encloses 2/3 of its triangle.
    quadLens.moveTo(4, 32).quadTo(32, 4, 60, 32).quadTo(32, 60, 4, 32).close();
    const double lensArea = 2 * (2.0 / 3) * 56 * 14;
    for (const auto& [path, area] : {std::pair{ellipse, ellipseArea}, std::pair{quadLens, lensArea}}) {
        // Curves become polygons about as fine as skia's, which lie inside by up to a fraction of a pixel.
        EXPECT_NEAR(double(fill(path, 64, true).total()) / 255, area, area * 0.02);
    }
}

TEST(RasterizerFill, InteriorSpansAreOneRunPerRow) {
    CoverageGrid grid(256, 64);
    skc::fillPath(SkPath::Circle(128, 32, 30.5f), SkIRect::MakeWH(256, 64), true, grid);
    // Across the middle row: edge pixels on each side and one run between them.
    EXPECT_LE(grid.callsInRow(32), 3);
    EXPECT_GE(grid.longestRun(), 55);
}

} // namespace
