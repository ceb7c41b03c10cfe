#pragma once

#include "include/core/SkPath.h"

#include <cstdint>

namespace skc {

// How many points a verb adds to a path's point list.
int PointsInVerb(uint8_t verb);

// How many points an iterator hands out for a verb: a segment's points follow its start point.
int PointsInIter(SkPath::Verb verb);

} // namespace skc
