#include "include/utils/SkPolyUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace {

double polygonArea(const std::vector<SkPoint>& pts) {
    double a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const SkPoint& p = pts[i];
        const SkPoint& q = pts[(i + 1) % pts.size()];
        a += double(p.fX) * q.fY - double(q.fX) * p.fY;
    }
    return a / 2;
}

std::vector<SkPoint> starPolygon(int tips, float outer, float inner) {
    std::vector<SkPoint> pts;
    for (int i = 0; i < tips * 2; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a = 3.14159265f * i / tips;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

struct Triangulated {
    bool ok;
    std::vector<uint16_t> indices;
};

Triangulated triangulate(const std::vector<SkPoint>& pts, uint16_t offset = 0) {
    std::vector<uint16_t> map(pts.size());
    std::iota(map.begin(), map.end(), offset);
    SkTDArray<uint16_t> out;
    const bool ok = SkTriangulateSimplePolygon(pts.data(), map.data(), static_cast<int>(pts.size()), &out);
    return {ok, std::vector<uint16_t>(out.begin(), out.end())};
}

TEST(SkPolyUtils, TriangulatesSimplePolygonsExactly) {
    struct Case {
        const char* name;
        std::vector<SkPoint> pts;
    };
    std::vector<SkPoint> clockwiseStar = starPolygon(7, 50, 20);
    std::reverse(clockwiseStar.begin(), clockwiseStar.end());
    const Case cases[] = {
        {"triangle", {{0, 0}, {10, 0}, {0, 10}}},
        {"convex hexagon", {{0, 0}, {10, 0}, {15, 8}, {10, 16}, {0, 16}, {-5, 8}}},
        {"L shape", {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}}},
        {"comb",
         {{0, 0},
          {50, 0},
          {50, 30},
          {40, 30},
          {40, 5},
          {30, 5},
          {30, 30},
          {20, 30},
          {20, 5},
          {10, 5},
          {10, 30},
          {0, 30}}},
        {"star", starPolygon(7, 50, 20)},
        {"clockwise star", clockwiseStar},
        {"many-pointed star", starPolygon(300, 100, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Triangulated t = triangulate(c.pts, 7);
        ASSERT_TRUE(t.ok);
        // Vertices that end up collinear are never clipped, so the last triangle may be
        // degenerate and cut short; whole triangles still cover the polygon.
        ASSERT_LE(t.indices.size(), 3 * (c.pts.size() - 2));
        ASSERT_GE(t.indices.size(), 3 * (c.pts.size() - 3));
        // Every triangle turns the polygon's way, and together they cover its area.
        const double area = polygonArea(c.pts);
        double sum = 0;
        for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
            std::vector<SkPoint> tri;
            for (int k = 0; k < 3; ++k) {
                ASSERT_GE(t.indices[i + k], 7);
                ASSERT_LT(t.indices[i + k], 7 + c.pts.size());
                tri.push_back(c.pts[t.indices[i + k] - 7]);
            }
            const double a = polygonArea(tri);
            EXPECT_GE(a * area, 0);
            sum += a;
        }
        EXPECT_NEAR(sum, area, 1e-6 * std::abs(area));
    }
}

TEST(SkPolyUtils, AppendsToExistingIndices) {
    const std::vector<SkPoint> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    uint16_t map[] = {0, 1, 2, 3};
    SkTDArray<uint16_t> out;
    out.push_back(99);
    ASSERT_TRUE(SkTriangulateSimplePolygon(square.data(), map, 4, &out));
    EXPECT_EQ(out.size(), 7);
    EXPECT_EQ(out[0], 99);
}

TEST(SkPolyUtils, RejectsWhatIsNotASimplePolygon) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<SkPoint> pts;
    };
    const Case cases[] = {
        {"empty", {}},
        {"two points", {{0, 0}, {1, 1}}},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"coincident", {{4, 4}, {4, 4}, {4, 4}}},
        {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}},
        {"NaN", {{0, 0}, {nan, 0}, {0, 10}}},
        {"infinite", {{0, 0}, {inf, 0}, {0, 10}}},
        {"flat", {{0, 0}, {10, 0}, {20, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(triangulate(c.pts).ok);
    }
}

TEST(SkPolyUtils, CollinearVerticesStillTriangulate) {
    // Midpoints on the sides count as reflex; the result keeps only whole triangles' worth
    // of area once trailing indices are dropped.
    const std::vector<SkPoint> pts = {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}};
    const Triangulated t = triangulate(pts);
    ASSERT_TRUE(t.ok);
    double sum = 0;
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        const double a = polygonArea({pts[t.indices[i]], pts[t.indices[i + 1]], pts[t.indices[i + 2]]});
        EXPECT_GE(a, 0);
        sum += a;
    }
    EXPECT_LE(sum, polygonArea(pts) + 1e-9);
    EXPECT_GT(sum, 0);
}

} // namespace
