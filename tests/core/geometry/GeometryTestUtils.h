#pragma once

#include "core/geometry/Path.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace orrery::test {

// Path points are stored as floats, so comparisons after a round trip need some slack.
inline void expectPoint(const num2<double>& actual, const num2<double>& expected, double tolerance = 1e-5) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void expectPoint(const num3<double>& actual, const num3<double>& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline std::vector<SkPath::Verb> verbs(const Path& p) {
    std::vector<SkPath::Verb> out;
    for (int i = 0; i < p.verbCount(); ++i) {
        out.push_back(p.verbAt(i));
    }
    return out;
}

inline std::vector<num2<double>> points(const Path& p) {
    std::vector<num2<double>> out;
    p.getPoints(out, static_cast<size_t>(p.pointCount()));
    return out;
}

// The same verbs, with each point within tolerance of its counterpart.
inline void expectSamePath(const Path& actual, const Path& expected, double tolerance = 0.0) {
    EXPECT_EQ(verbs(actual), verbs(expected));
    const std::vector<num2<double>> a = points(actual);
    const std::vector<num2<double>> b = points(expected);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        expectPoint(a[i], b[i], tolerance);
    }
}

// One contour through the points, closed on request.
inline Path polyline(std::vector<num2<double>> pts, bool closed) {
    Path p;
    p.addPolygon(pts);
    if (closed) {
        p.close();
    }
    return p;
}

// The axis-aligned square with its top-left corner at (x, y), as one closed rectangle contour.
inline Path square(double x, double y, double side) {
    Path path;
    path.addRect(x, y, x + side, y + side);
    return path;
}

} // namespace orrery::test
