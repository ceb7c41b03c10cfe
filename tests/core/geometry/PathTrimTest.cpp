#include "core/geometry/PathTrim.h"

#include "tests/core/geometry/GeometryTestUtils.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::square;

TEST(PathTrim, ShiftedTrimJoinsThePiecesOfEveryClosedContourAcrossItsStart) {
    orrery::Path path = square(0, 0, 100);
    path.append(square(200, 0, 100));
    orrery::trimPath(path, 0.25, 0.75, 0.5, false);
    std::vector<orrery::Path> pieces;
    orrery::visitContours(path, [&pieces](orrery::Path&& c) { pieces.push_back(std::move(c)); });
    ASSERT_EQ(pieces.size(), 2u);
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        const double x = 200.0 * static_cast<double>(i);
        orrery::test::expectPoint(pieces[i].pointAt(0), {x, 100}, 1e-3);
        orrery::test::expectPoint(pieces[i].pointAt(pieces[i].pointCount() - 1), {x + 100, 0}, 1e-3);
    }
}

TEST(PathTrim, NullEffectLeavesThePathAlone) {
    const orrery::Path original = square(0, 0, 10);
    orrery::Path path = original;
    orrery::applyTrim(path, nullptr, true);
    orrery::test::expectSamePath(path, original);
    orrery::applyPathEffect(path, nullptr);
    orrery::test::expectSamePath(path, original);
}

TEST(PathTrim, RejoiningNeedsTwoPiecesThatMeetAtTheStart) {
    const orrery::Path single = orrery::test::polyline({{0, 0}, {10, 0}, {0, 0}}, false);
    orrery::Path path = single;
    orrery::rejoinAtStart(path);
    orrery::test::expectSamePath(path, single);

    orrery::Path apart = orrery::test::polyline({{0, 0}, {10, 0}}, false);
    apart.append(orrery::test::polyline({{20, 0}, {30, 0}}, false));
    path = apart;
    orrery::rejoinAtStart(path);
    orrery::test::expectSamePath(path, apart);

    orrery::Path pieces = orrery::test::polyline({{0, 0}, {10, 0}}, false);
    pieces.append(orrery::test::polyline({{0, 10}, {0, 0}}, false));
    orrery::rejoinAtStart(pieces);
    orrery::test::expectSamePath(pieces, orrery::test::polyline({{0, 10}, {0, 0}, {10, 0}}, false));
}

} // namespace
