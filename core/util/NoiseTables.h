#pragma once

#include <array>

// Constant tables shared by every NoiseGenerator.
namespace orrery::noise {

struct CellOffset2 {
    double x;
    double y;
};

struct CellOffset3 {
    double x;
    double y;
    double z;
};

// The odd multiples of 1/255 from -1 to 1, each once, in a fixed scrambled order.
extern const std::array<double, 256> kValueTable;
// Unit vectors in irregular directions: cellular feature points and the perturbation field.
extern const std::array<CellOffset2, 256> kCellOffsets2;
extern const std::array<CellOffset3, 256> kCellOffsets3;

} // namespace orrery::noise
