#include "core/nodes/VisibilityZones.h"

#include <gtest/gtest.h>

namespace {

using Zones = std::vector<orrery::VisibilityZone>;

TEST(VisibilityZones, SortAndMergeOverlaps) {
    const struct {
        const char* name;
        Zones zones;
        Zones sorted;
    } cases[] = {
        {"empty", {}, {}},
        {"overlaps merge", {{10, 20}, {0, 5}, {15, 30}}, {{0, 5}, {10, 30}}},
        {"touching zones stay apart", {{0, 10}, {10, 20}}, {{0, 10}, {10, 20}}},
        {"the greater end wins", {{0, 30}, {5, 10}}, {{0, 30}}},
        {"a single zone is kept even when reversed", {{20, 5}}, {{20, 5}}},
        {"chains merge", {{0, 4}, {3, 8}, {7, 12}, {20, 21}}, {{0, 12}, {20, 21}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Zones zones = c.zones;
        orrery::sortZones(zones);
        EXPECT_EQ(zones, c.sorted);
    }
}

} // namespace
