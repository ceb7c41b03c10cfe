#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace orrery::test {

// Compares coverage with the reference's alpha answer ({"alpha": [...]}) pixel by pixel: passes when at
// most allowedMisses pixels differ by more than tolerance, and otherwise names the first misses.
::testing::AssertionResult coverageNear(const std::vector<uint8_t>& actual, const nlohmann::json& answer,
                                        int width, int tolerance, int allowedMisses = 0);

} // namespace orrery::test
