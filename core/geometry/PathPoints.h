#pragma once

#include "core/values/Num.h"
#include "include/core/SkPath.h"
#include "include/core/SkPoint.h"

#include <array>

namespace orrery {

// A stored single-precision path point in the double precision the geometry works in.
inline num2<double> widen(const SkPoint& p) {
    return num2<double>{p.fX, p.fY};
}

// The four point slots a path iterator fills, widened.
inline std::array<num2<double>, 4> widen(const SkPoint (&pts)[4]) {
    return {widen(pts[0]), widen(pts[1]), widen(pts[2]), widen(pts[3])};
}

// How many stored points a verb adds; a verb's first new point sits at the sum over the verbs
// before it.
inline int pointsAdded(SkPath::Verb verb) {
    switch (verb) {
    case SkPath::kMove_Verb:
    case SkPath::kLine_Verb:
        return 1;
    case SkPath::kQuad_Verb:
    case SkPath::kConic_Verb:
        return 2;
    case SkPath::kCubic_Verb:
        return 3;
    default:
        return 0;
    }
}

// How many of the four slots a path iterator fills for a verb: a segment's points follow its start
// point.
inline int iteratorPoints(SkPath::Verb verb) {
    const int added = pointsAdded(verb);
    return verb == SkPath::kMove_Verb || added == 0 ? added : added + 1;
}

} // namespace orrery
