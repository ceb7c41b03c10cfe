#pragma once

#include "core/geometry/Rect.h"

#include <gtest/gtest.h>

#include <vector>

namespace orrery::test {

inline Rect rectAt(double x, double y, double w, double h) {
    return Rect({x, y}, {w, h});
}

// Each rectangle's corner and size within the tolerance of the expected one.
inline void expectRectsNear(const std::vector<Rect>& actual, const std::vector<Rect>& expected,
                            double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].position.x, expected[i].position.x, tolerance);
        EXPECT_NEAR(actual[i].position.y, expected[i].position.y, tolerance);
        EXPECT_NEAR(actual[i].size.x, expected[i].size.x, tolerance);
        EXPECT_NEAR(actual[i].size.y, expected[i].size.y, tolerance);
    }
}

} // namespace orrery::test
