#pragma once

#include "include/core/SkPath.h"
#include "include/core/SkPathTypes.h"

#include <vector>

class PolyMesh;

// Turning outer contours one way while whatever they hold keeps its turn relative to them, so
// holes stay holes. Contour order never changes, only directions.
namespace orrery {

// Normalises the geometry of the mesh and of every mesh below it. With setAsideOpen, open
// contours are never reversed.
void normalizePolyMesh(PolyMesh* mesh, SkPathDirection direction, bool setAsideOpen);

// The contours in their input order, some reversed.
std::vector<SkPath> normalizeContourDirections(std::vector<SkPath> contours, SkPathDirection direction,
                                               bool setAsideOpen);

} // namespace orrery
