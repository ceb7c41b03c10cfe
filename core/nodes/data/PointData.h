#pragma once

#include "core/geometry/Line2D.h"
#include "core/values/Num.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The indexed point set that a distribution outputs. Only positions defines the
// points; the other lists may be shorter, and entry i of a list applies to point i
// only when the list has one.
class PointData {
public:
    // Capacity for count positions, rotation lines and sizes.
    void reserve(size_t count);

    // Positions, rotation lines and sizes within 0.001; time offsets and the
    // settings take no part.
    bool operator==(const PointData& other) const;

    std::vector<num2<double>> positions;
    // The direction from the first to the second point gives the point's
    // rotation.
    std::vector<Line2D> rotationLines;
    std::vector<double> timeOffsets;
    std::vector<num2<double>> sizes;
    bool useRotations = false;
    // 0 no fit, 1 stretch to the cell, 2 uniform fit into the cell.
    int32_t fitMode = 0;
};

// The rotation of a point in degrees, from 0 up to 360: the angle of its rotation
// line's direction; an angle within one double epsilon of 360 counts as 0.
double rotationDegrees(const Line2D& line);
