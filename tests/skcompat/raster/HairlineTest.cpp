#include "tests/skcompat/raster/CoverageGrid.h"
#include "tests/skcompat/raster/ReferenceCoverage.h"

#include "include/core/SkPath.h"
#include "src/raster/Rasterizer.h"
#include "tests/skcompat/support/PathJson.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using orrery::test::CoverageGrid;

CoverageGrid hairline(const SkPath& path, bool antiAlias, SkPaint::Cap cap = SkPaint::kButt_Cap,
                      int size = 12, SkIRect clip = SkIRect::MakeEmpty()) {
    CoverageGrid grid(size, size);
    skc::strokeHairline(path, clip.isEmpty() ? SkIRect::MakeWH(size, size) : clip, antiAlias, cap, grid);
    return grid;
}

SkPath line(float x0, float y0, float x1, float y1) {
    SkPath path;
    path.moveTo(x0, y0).lineTo(x1, y1);
    return path;
}

TEST(Hairline, AxisAlignedLinesCoverKnownPixels) {
    struct Case {
        const char* name;
        SkPath path;
        bool antiAlias;
        SkPaint::Cap cap;
        // Expected coverage along row/column `across`, pixels first..last, and the pixels just outside.
        bool vertical;
        int across, first, last;
        int inside, beforeFirst, afterLast;
    };
    const Case cases[] = {
        {"horizontal through centres", line(1, 2.5f, 6, 2.5f), true, SkPaint::kButt_Cap, false, 2, 1, 5, 255,
         0, 0},
        {"horizontal, reversed", line(6, 2.5f, 1, 2.5f), true, SkPaint::kButt_Cap, false, 2, 1, 5, 255, 0, 0},
        {"horizontal, square caps", line(1, 2.5f, 6, 2.5f), true, SkPaint::kSquare_Cap, false, 2, 1, 5, 255,
         127, 127},
        // π/8 past each end, truncated to 64ths of a pixel: 26/64 of the first pixel, 25/64 of the last.
        {"horizontal, round caps", line(1, 2.5f, 6, 2.5f), true, SkPaint::kRound_Cap, false, 2, 1, 5, 255,
         103, 99},
        {"vertical through centres", line(2.5f, 1, 2.5f, 6), true, SkPaint::kButt_Cap, true, 2, 1, 5, 255, 0,
         0},
        {"vertical, square caps", line(2.5f, 1, 2.5f, 6), true, SkPaint::kSquare_Cap, true, 2, 1, 5, 255, 127,
         127},
        {"aliased horizontal", line(1, 2.5f, 6, 2.5f), false, SkPaint::kButt_Cap, false, 2, 1, 5, 255, 0, 0},
        {"aliased on a pixel boundary", line(1, 3, 6, 3), false, SkPaint::kButt_Cap, false, 3, 1, 5, 255, 0,
         0},
        {"aliased vertical, square caps", line(2.5f, 1, 2.5f, 6), false, SkPaint::kSquare_Cap, true, 2, 1, 6,
         255, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CoverageGrid grid = hairline(c.path, c.antiAlias, c.cap);
        const auto at = [&](int along) {
            return c.vertical ? grid.at(c.across, along) : grid.at(along, c.across);
        };
        for (int i = c.first; i <= c.last; ++i) {
            EXPECT_EQ(at(i), c.inside) << i;
        }
        EXPECT_EQ(at(c.first - 1), c.beforeFirst);
        EXPECT_EQ(at(c.last + 1), c.afterLast);
        // Nothing beside the line.
        EXPECT_EQ(grid.total(), (c.last - c.first + 1) * c.inside + c.beforeFirst + c.afterLast);
    }
}

TEST(Hairline, AntiAliasedLinesShareCoverageBetweenTheTwoNearestPixels) {
    // At y = 3.25 the line lies a quarter of the way into row 3 from row 2's centre.
    const CoverageGrid quarter = hairline(line(1, 3.25f, 6, 3.25f), true);
    EXPECT_NEAR(quarter.at(3, 2), 64, 1);
    EXPECT_NEAR(quarter.at(3, 3), 191, 1);
    EXPECT_NEAR(quarter.at(3, 2) + quarter.at(3, 3), 255, 1);
    // Between two pixel centres: half each.
    const CoverageGrid half = hairline(line(1, 3, 6, 3), true);
    EXPECT_NEAR(half.at(3, 2), 128, 1);
    EXPECT_NEAR(half.at(3, 3), 128, 1);
    // Partial end pixels scale with the part of the pixel the line spans.
    const CoverageGrid ends = hairline(line(1.25f, 2.5f, 5.75f, 2.5f), true);
    EXPECT_NEAR(ends.at(1, 2), 191, 1);
    EXPECT_NEAR(ends.at(5, 2), 191, 1);
    // A steep diagonal: every row gets one line's worth of coverage.
    const CoverageGrid diagonal = hairline(line(2, 1, 5, 10), true);
    for (int y = 2; y < 9; ++y) {
        int row = 0;
        for (int x = 0; x < 12; ++x) {
            row += diagonal.at(x, y);
        }
        EXPECT_NEAR(row, 255, 2) << y;
    }
}

TEST(Hairline, ZeroLengthLinesDrawOnlyWithCaps) {
    const SkPath dot = line(3.5f, 3.5f, 3.5f, 3.5f);
    for (bool antiAlias : {true, false}) {
        SCOPED_TRACE(antiAlias ? "aa" : "aliased");
        EXPECT_EQ(hairline(dot, antiAlias, SkPaint::kButt_Cap).total(), 0);
        const CoverageGrid square = hairline(dot, antiAlias, SkPaint::kSquare_Cap);
        EXPECT_EQ(square.at(3, 3), 255);
        EXPECT_EQ(square.total(), 255);
    }
}

TEST(Hairline, ClippedHugeAndNonFiniteInput) {
    for (bool antiAlias : {true, false}) {
        SCOPED_TRACE(antiAlias ? "aa" : "aliased");
        // A line across the whole plane, cut to the clip.
        const CoverageGrid across = hairline(line(-1e30f, 4.5f, 1e30f, 4.5f), antiAlias, SkPaint::kButt_Cap,
                                             12, SkIRect::MakeLTRB(2, 0, 9, 12));
        EXPECT_EQ(across.count(255), 7);
        EXPECT_EQ(across.at(2, 4), 255);
        EXPECT_EQ(across.at(8, 4), 255);
        EXPECT_EQ(across.total(), 7 * 255);
        // A huge diagonal only touches what it crosses.
        EXPECT_GT(hairline(line(-1e9f, -1e9f, 1e9f, 1e9f), antiAlias).total(), 0);
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
            SkPath path = line(1, 1, 8, 8);
            path.lineTo(bad, 3);
            EXPECT_EQ(hairline(path, antiAlias, SkPaint::kRound_Cap).total(), 0);
        }
    }
}

struct HairCase {
    const char* name;
    const char* svg;
    const char* cap;
};

// Each is drawn aliased and anti-aliased, and must match skia's hairlines pixel for pixel: the same
// fixed-point stepping, curve subdivision, caps and clipping.
const HairCase kHairCases[] = {
    {"shallow line", "M2.3 3.7L29.6 11.2", "butt"},
    {"steep line", "M4.6 1.2L13.1 29.4", "butt"},
    {"starting on a pixel centre", "M3.5 3.5L10.2 30.7M28 5.5L3.7 9.1", "butt"},
    {"diagonal, square caps", "M3 3L27 27", "square"},
    {"polyline, round caps", "M3 28L10 4L18 25L29 6", "round"},
    {"polyline, square caps", "M3 28L10 4L18 25L29 6", "square"},
    {"closed triangle", "M4 4L28 9L9 27Z", "butt"},
    {"closed triangle, square caps", "M4 4L28 9L9 27Z", "square"},
    {"lone points, round caps", "M5.2 3.3ZM20.7 9.6L20.7 9.6M12.4 20L12.4 20Z", "round"},
    {"lone points, square caps", "M5.2 3.3ZM20.7 9.6L20.7 9.6M12.4 20L12.4 20Z", "square"},
    {"crossing the edges", "M-20 3.3L40 17.9M7.7 -9L22.1 45", "butt"},
    {"quad", "M2 28Q16 -10 30 28", "butt"},
    {"quad, round caps", "M4 6Q4 6 28 20", "round"},
    {"cubic", "M2 16C8 -4 24 36 30 16", "butt"},
    {"cubic bending past its ends", "M4 20C4 4 36 4 20 28", "square"},
    {"circle", "M16 4A12 12 0 1 1 15.99 4Z", "butt"},
};

TEST(HairlineReference, MatchesSkia) {
    constexpr int kSize = 32;
    nlohmann::json queries = nlohmann::json::array();
    for (const bool antiAlias : {false, true}) {
        for (const HairCase& c : kHairCases) {
            queries.push_back({{"op", "coverage.hairline"},
                               {"path", {{"svg", c.svg}}},
                               {"width", kSize},
                               {"height", kSize},
                               {"aa", antiAlias},
                               {"cap", c.cap}});
        }
    }
    const nlohmann::json answers = orrery::test::skref(queries);
    ASSERT_EQ(answers.size(), queries.size());
    for (size_t i = 0; i < queries.size(); ++i) {
        const HairCase& c = kHairCases[i % std::size(kHairCases)];
        const bool antiAlias = queries[i]["aa"];
        SCOPED_TRACE(std::string(c.name) + (antiAlias ? ", anti-aliased" : ", aliased"));
        const SkPaint::Cap cap = std::string_view(c.cap) == "round"    ? SkPaint::kRound_Cap
                                 : std::string_view(c.cap) == "square" ? SkPaint::kSquare_Cap
                                                                       : SkPaint::kButt_Cap;
        const CoverageGrid grid =
            hairline(orrery::test::pathFromDesc(queries[i]["path"]), antiAlias, cap, kSize);
        EXPECT_TRUE(orrery::test::coverageNear(grid.cells(), answers[i], kSize, 0));
    }
}

} // namespace
