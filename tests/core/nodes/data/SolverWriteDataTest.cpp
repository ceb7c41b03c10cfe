#include "core/nodes/data/SolverWriteData.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(SolverWriteData, MoveTakesTheListsAndSelfMoveKeepsThem) {
    orrery::SolverWriteData source;
    source.indices = {1, 2};
    source.positions = {{1, 1}};
    source.rotations = {0.5};
    source.killIndices = {3};
    orrery::SolverWriteData target;
    target = std::move(source);
    EXPECT_EQ(target.indices.size(), 2u);
    EXPECT_EQ(target.killIndices.size(), 1u);
    EXPECT_TRUE(source.indices.empty());
    EXPECT_TRUE(source.positions.empty());
    EXPECT_TRUE(source.rotations.empty());
    EXPECT_TRUE(source.killIndices.empty());

    orrery::SolverWriteData& alias = target;
    target = std::move(alias);
    EXPECT_EQ(target.indices.size(), 2u);
    EXPECT_EQ(target.positions.size(), 1u);
}

} // namespace
