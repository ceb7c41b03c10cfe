#pragma once

#include "include/core/SkPath.h"

#include <vector>

// The boolean operations; "reverse difference" is two minus one.
enum SkPathOp {
    kDifference_SkPathOp,
    kIntersect_SkPathOp,
    kUnion_SkPathOp,
    kXOR_SkPathOp,
    kReverseDifference_SkPathOp,
};

// Combines one and two (result may alias either). The result keeps curves and fills
// even-odd (inverse even-odd when the combined area is unbounded). Returns false with an
// empty result when the inputs cannot be combined (non-finite points).
SK_API bool Op(const SkPath& one, const SkPath& two, SkPathOp op, SkPath* result);

// The same area as path without self-overlap, filled even-odd.
SK_API bool Simplify(const SkPath& path, SkPath* result);

// The same area as path, filled with the winding rule; contours keep their geometry
// where only their direction needs to change.
SK_API bool AsWinding(const SkPath& path, SkPath* result);

// Combines many paths: each add applies its operation to everything added before it.
class SK_API SkOpBuilder {
public:
    void add(const SkPath& path, SkPathOp op);

    // Computes the combination and empties the builder. False (with an empty result)
    // when an operation fails.
    bool resolve(SkPath* result);

private:
    std::vector<SkPath> fPaths;
    std::vector<SkPathOp> fOps;
};
