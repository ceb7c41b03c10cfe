#pragma once

#include "core/script/api/JSPoint.h"

#include <cmath>
#include <vector>

namespace orrery {

// The native record of the script class "PointCloud": positions with optional per-point sizes and
// directions; entry i of sizes and normals belongs to point i.
struct JSPointCloud {
    void append(const JSPoint& point) { points.push_back(point); }
    void appendPoint(const JSPoint& point) { points.push_back(point); }
    void appendSize(const JSPoint& size) { sizes.push_back(size); }
    void appendNormal(const JSPoint& normal) { normals.push_back(normal); }
    // The unit direction of the angle in degrees.
    void appendRotation(double degrees) {
        const double radians = degrees * 0.017453292519943295;
        normals.push_back({std::cos(radians), std::sin(radians)});
    }

    std::vector<JSPoint> points;
    std::vector<JSPoint> sizes;
    std::vector<JSPoint> normals;
};

} // namespace orrery
