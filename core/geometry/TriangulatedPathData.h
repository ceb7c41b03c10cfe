#pragma once

#include "core/geometry/PathMeasure.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPoint.h"
#include "include/private/base/SkTDArray.h"
#include "core/values/Num.h"

#include <cstdint>
#include <vector>

// An outline cut into triangles, as particles and shapes draw it.
class TriangulatedPathData {
public:
    struct Triangle {
        int32_t contour = 0;
        num2<double> a{};
        num2<double> b{};
        num2<double> c{};
    };

    // Only the triangles' corners count, within 0.001.
    bool operator==(const TriangulatedPathData& other) const;

    int32_t contourCount = 0;
    std::vector<Triangle> triangles;
    SkMatrix matrix;
    double scaleX = 1.0;
    double scaleY = 1.0;
    std::vector<orrery::PathMeasure> pathMeasures;
    std::vector<SkPoint> points;
    SkTDArray<uint16_t> indices;
    std::vector<num2<double>> texturePoints;
};
