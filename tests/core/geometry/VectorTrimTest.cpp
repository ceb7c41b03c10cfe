#include "core/geometry/VectorTrim.h"
#include "core/geometry/Path.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

orrery::Path line(double length) {
    orrery::Path path;
    path.moveTo({0, 0});
    path.lineTo({length, 0});
    return path;
}

// Perimeter 400, walked from (0, 0) along the top edge first.
orrery::Path square() {
    orrery::Path path;
    path.moveTo({0, 0});
    path.lineTo({100, 0});
    path.lineTo({100, 100});
    path.lineTo({0, 100});
    path.close();
    return path;
}

struct Piece {
    num2<double> first;
    num2<double> last;
};

std::vector<Piece> pieces(const orrery::Path& path) {
    std::vector<Piece> out;
    orrery::visitContours(path, [&](orrery::Path&& contour) {
        out.push_back({contour.pointAt(0), contour.pointAt(contour.pointCount() - 1)});
    });
    return out;
}

void expectPieces(const orrery::Path& path, const std::vector<Piece>& expected) {
    const std::vector<Piece> actual = pieces(path);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].first.x, expected[i].first.x, 1e-3);
        EXPECT_NEAR(actual[i].first.y, expected[i].first.y, 1e-3);
        EXPECT_NEAR(actual[i].last.x, expected[i].last.x, 1e-3);
        EXPECT_NEAR(actual[i].last.y, expected[i].last.y, 1e-3);
    }
}

TEST(VectorTrim, KeepsTheRangeOfEachContour) {
    const struct {
        const char* name;
        VectorTrim trim;
        std::vector<Piece> expected;
    } cases[] = {
        {"whole", {false, 0.0, 1.0, 0.3}, {{{0, 0}, {100, 0}}}},
        {"whole after clamping", {false, -0.5, 1.5, 0.3}, {{{0, 0}, {100, 0}}}},
        {"middle", {false, 0.25, 0.75, 0.0}, {{{25, 0}, {75, 0}}}},
        {"shifted", {false, 0.25, 0.5, 0.25}, {{{50, 0}, {75, 0}}}},
        {"shifted by a negative travel", {false, 0.25, 0.5, -0.75}, {{{50, 0}, {75, 0}}}},
        {"reversed", {true, 0.2, 0.5, 0.0}, {{{50, 0}, {80, 0}}}},
        // skia hands the tail over before the head.
        {"start after end wraps round the end",
         {false, 0.75, 0.25, 0.0},
         {{{75, 0}, {100, 0}}, {{0, 0}, {25, 0}}}},
        {"empty range", {false, 0.3, 0.3, 0.0}, {}},
        {"empty after the shift", {false, 0.0, 0.5, 0.5}, {{{50, 0}, {100, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orrery::Path path = line(100);
        c.trim.apply(path);
        expectPieces(path, c.expected);
    }
}

TEST(VectorTrim, ShiftingAClosedContourJoinsThePiecesAcrossItsStart) {
    orrery::Path path = square();
    const VectorTrim trim{false, 0.25, 0.75, 0.5};
    trim.apply(path);
    expectPieces(path, {{{0, 100}, {100, 0}}});
    const orrery::Rect bounds = path.boundingRect();
    EXPECT_NEAR(bounds.size.x, 100, 1e-3);
    EXPECT_NEAR(bounds.size.y, 100, 1e-3);
}

TEST(VectorTrim, EveryContourIsTrimmedByItsOwnLength) {
    orrery::Path path = line(100);
    orrery::Path shortLine;
    shortLine.moveTo({0, 10});
    shortLine.lineTo({10, 10});
    path.append(shortLine);
    const VectorTrim trim{false, 0.0, 0.5, 0.0};
    trim.apply(path);
    expectPieces(path, {{{0, 0}, {50, 0}}, {{0, 10}, {5, 10}}});
}

TEST(VectorTrim, AnEmptyPathStaysEmpty) {
    orrery::Path path;
    const VectorTrim trim{false, 0.25, 0.5, 0.0};
    trim.apply(path);
    EXPECT_TRUE(path.empty());
}

} // namespace
