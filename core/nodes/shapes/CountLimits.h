#pragma once

#include <cstdint>

class NodeBase;

namespace orrery {

// Bounds on what one evaluation may build, so that a mistyped or not-a-number count (which arrives as
// INT_MIN) cannot size a loop or a list beyond memory.
constexpr int kMaxContourPoints = 1'000'000;
constexpr int kMaxConnectionMeshes = 1'000'000;
constexpr int kMaxGridCells = 4'000'000;

// The count clamped to [low, high]; a count outside it logs one warning per node, naming the attribute.
int clampCount(const NodeBase& node, const char* attribute, int64_t count, int low, int high);

// The point count of the circle forms: 100 per density step of "divisions", within the contour limit.
int densityPoints(const NodeBase& node, int divisions);

// The value saturated to the int range, for counts and indexes computed in 64 bits.
int saturatedInt(int64_t value);

} // namespace orrery
