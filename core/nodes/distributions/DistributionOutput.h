#pragma once

#include <cstdint>

class Attribute;
class InputManager;
class PointData;
class Var;

namespace distributions {

// The set inside an output value, or null when the value holds something else (left alone then).
PointData* pointsOf(Var& out);

// Makes room for count points and then clears the four lists. A count no list can hold, or memory that
// cannot be had, logs one error line and returns false with the set unchanged, so a scene asking for
// billions of points keeps its last good output instead of aborting the evaluation.
bool preparePoints(PointData& points, uint64_t count);

// The id that "out" has in the "distribution" definition, which every distribution's "out" shares.
int distributionOutId();

// When the attribute receiving a connection has the id (or is a child of a list of that id), the
// connected shape's transform and mesh mark the distribution's output dirty.
void watchConnectedShape(Attribute* attribute, const char* id);

// Pulls the point set of the distribution connected to the input into points; false with points
// untouched when nothing is connected.
bool pullDistribution(const InputManager& manager, Attribute* input, PointData& points);

} // namespace distributions
