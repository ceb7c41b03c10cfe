#include "tests/skcompat/raster/CoverageGrid.h"
#include "tests/skcompat/raster/ReferenceCoverage.h"

#include "include/core/SkPath.h"
#include "src/raster/Rasterizer.h"
#include "tests/skcompat/support/PathJson.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::CoverageGrid;

struct FillCase {
    const char* name;
    const char* svg;
    const char* fill;
    bool antiAlias;
    int tolerance;    // per pixel
    double areaShare; // of the total coverage
    int misses;       // pixels allowed beyond the tolerance
    int size = 48;    // of the surface, which clips the shape where smaller than it
};

// Anti-aliased fills reproduce skia's analytic anti-aliasing (its fixed point, quarter-pixel rows, the
// strips of rows where edges start or end, its area approximations), so they match within 1. Aliased
// fills sample pixel centres as skia does; along curves a centre within a hair of the edge may fall the
// other way.
const FillCase kFillCases[] = {
    {"fractional rect", "M3.3 2.6L27.8 2.6L27.8 20.4L3.3 20.4Z", "winding", true, 1, 0.005, 0},
    {"slanted edges across whole rows", "M10 4L30 4L38 44L18 44Z", "winding", true, 1, 0.005, 0},
    {"overlapping rects even-odd",
     "M4 4L20 4L20 20L4 20ZM12.5 12.5L28.5 12.5L28.5 28.5L12.5 28.5ZM8 8L16 8L16 16L8 16Z", "evenodd", true,
     1, 0.005, 0},
    {"triangle", "M2 3L41 9L9 40Z", "winding", true, 1, 0.005, 0},
    {"star even-odd", "M24 1L38 45L2 18L46 18L10 45Z", "evenodd", true, 1, 0.005, 0},
    {"star winding", "M24 1L38 45L2 18L46 18L10 45Z", "winding", true, 1, 0.005, 0},
    {"cut by the clip", "M-10 -7L45 3L38 41L-5 36Z", "winding", true, 1, 0.005, 0, 32},
    {"thin sliver", "M2 2L46 5L46 5.6Z", "winding", true, 1, 0.25, 0},
    {"circle", "M24 4.5A19.5 19.5 0 1 1 23.99 4.5Z", "winding", true, 1, 0.005, 0},
    {"circle cut by the clip", "M24 4.5A19.5 19.5 0 1 1 23.99 4.5Z", "winding", true, 1, 0.005, 0, 30},
    {"cubic blob", "M4 24C4 -2 44 2 44 24C44 46 10 50 4 24Z", "winding", true, 1, 0.01, 0},
    {"quad lens", "M3 24Q24 -6 45 24Q24 54 3 24Z", "winding", true, 1, 0.015, 0},
    {"zigzag meeting its own vertices", "M3 3L37 10L3 20L37 30L3 37Z", "winding", true, 1, 0.005, 0},
    {"curves crossing each other", "M4 24C4 -2 44 2 44 24C44 46 10 50 4 24L24 24Z", "winding", true, 1, 0.01,
     0},
    {"aliased triangle", "M2 3L41 9L9 40Z", "winding", false, 0, 0, 0},
    {"aliased circle", "M24 4.5A19.5 19.5 0 1 1 23.99 4.5Z", "winding", false, 0, 0, 4},
    {"aliased cubic blob", "M4 24C4 -2 44 2 44 24C44 46 10 50 4 24Z", "winding", false, 0, 0, 2},
    {"aliased quad lens", "M3 24Q24 -6 45 24Q24 54 3 24Z", "winding", false, 0, 0, 0},
    {"aliased star even-odd", "M24 1L38 45L2 18L46 18L10 45Z", "evenodd", false, 0, 0, 0},
    {"aliased half-pixel rect", "M2.5 3.5L20.5 3.5L20.5 9.5L2.5 9.5Z", "winding", false, 0, 0, 0},
};

TEST(RasterizerReference, FillsMatchSkia) {
    nlohmann::json queries = nlohmann::json::array();
    for (const FillCase& c : kFillCases) {
        const int size = c.size;
        queries.push_back({{"op", "coverage.fill"},
                           {"path", {{"svg", c.svg}, {"fill", c.fill}}},
                           {"width", size},
                           {"height", size},
                           {"aa", c.antiAlias}});
    }
    const nlohmann::json answers = orrery::test::skref(queries);
    ASSERT_EQ(answers.size(), std::size(kFillCases));
    for (size_t i = 0; i < std::size(kFillCases); ++i) {
        const FillCase& c = kFillCases[i];
        SCOPED_TRACE(c.name);
        const int size = c.size;
        CoverageGrid grid(size, size);
        // A rectangular path is drawn as a rectangle, as the canvas does.
        const SkPath path = orrery::test::pathFromDesc(queries[i]["path"]);
        SkRect rect;
        if (path.isRect(&rect)) {
            skc::fillRect(rect, SkIRect::MakeWH(size, size), c.antiAlias, grid);
        } else {
            skc::fillPath(path, SkIRect::MakeWH(size, size), c.antiAlias, grid);
        }
        EXPECT_TRUE(orrery::test::coverageNear(grid.cells(), answers[i], size, c.tolerance, c.misses));
        // Whatever the per-pixel differences, the covered area agrees.
        long long expectedTotal = 0;
        for (const auto& a : answers[i]["alpha"]) {
            expectedTotal += a.get<int>();
        }
        EXPECT_NEAR(double(grid.total()), double(expectedTotal),
                    c.areaShare * double(expectedTotal) + 255.0 * (1 + c.misses));
    }
}

} // namespace
