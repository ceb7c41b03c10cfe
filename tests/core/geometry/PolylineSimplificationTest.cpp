#include "core/geometry/PolylineSimplification.h"

#include <gtest/gtest.h>

namespace {

TEST(PolylineSimplificationTest, KeepsPointsFartherThanEpsilonFromTheirChord) {
    const std::vector<num2<double>> zigzag{{0, 0}, {1, 0.1}, {2, 0}, {3, 5}, {4, 0}};
    const std::vector<num2<double>> collinear{{0, 0}, {1, 1}, {2, 2}, {3, 3.5}, {4, 4}};
    struct Case {
        const char* name;
        const std::vector<num2<double>>& points;
        double epsilon;
        std::vector<size_t> kept;
    };
    const Case cases[] = {
        {"epsilon 1", zigzag, 1.0, {0, 2, 3, 4}},
        {"epsilon 3", zigzag, 3.0, {0, 3, 4}},
        {"negative epsilon acts as its absolute value", zigzag, -3.0, {0, 3, 4}},
        {"epsilon 0 keeps every point off its chord", zigzag, 0.0, {0, 1, 2, 3, 4}},
        {"epsilon 0 drops collinear points", collinear, 0.0, {0, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [points, kept] = orrery::douglasPeuckerAlgorithm(c.points, c.epsilon);
        EXPECT_EQ(kept, c.kept);
        ASSERT_EQ(points.size(), c.points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].x, c.points[i].x);
            EXPECT_EQ(points[i].y, c.points[i].y);
        }
    }
}

TEST(PolylineSimplificationTest, ShortInput) {
    EXPECT_TRUE(orrery::douglasPeuckerAlgorithm({}, 1.0).second.empty());
    EXPECT_EQ(orrery::douglasPeuckerAlgorithm({{1, 1}}, 1.0).second, std::vector<size_t>{0});
    EXPECT_EQ(orrery::douglasPeuckerAlgorithm({{1, 1}, {1, 1}}, 1.0).second, (std::vector<size_t>{0, 1}));
    // A closed polyline (first and last point equal) measures distances to that point.
    EXPECT_EQ(orrery::douglasPeuckerAlgorithm({{0, 0}, {5, 0}, {5, 5}, {0, 0}}, 1.0).second,
              (std::vector<size_t>{0, 1, 2, 3}));
}

} // namespace
