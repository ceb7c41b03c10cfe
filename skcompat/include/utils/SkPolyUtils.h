#pragma once

#include "include/core/SkPoint.h"
#include "include/private/base/SkTDArray.h"

#include <cstdint>

// Triangulates a simple polygon by ear clipping, appending three indices per triangle to
// triangleIndices (each index is indexMap[vertex]). Returns false for fewer than three
// points, non-finite or degenerate input, or when no ear can be found (a polygon that is
// not simple); the triangles found until then stay appended.
bool SkTriangulateSimplePolygon(const SkPoint* polygonVerts, uint16_t* indexMap, int polygonSize,
                                SkTDArray<uint16_t>* triangleIndices);
