#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace orrery::test {

// Compares coverage with the reference's alpha answer ({"alpha": [...]}) pixel by pixel: passes when no
// pixel differs by more than tolerance, and otherwise names the worst pixels.
::testing::AssertionResult coverageNear(const std::vector<uint8_t>& actual, const nlohmann::json& answer,
                                        int width, int tolerance);

} // namespace orrery::test
