#pragma once

#include "core/geometry/Path.h"
#include "include/core/SkPathEffect.h"
#include "include/core/SkRefCnt.h"

// Keeping a fraction of each contour's own length, shifted along it and optionally reversed, as
// strokes drawing themselves on use it.
namespace orrery {

// Keeps start to end (clamped to [0, 1]) of every contour, shifted by offset, which wraps round.
// A start after the end keeps the piece across the contour's end; an empty range empties the path.
void trimPath(Path& path, double start, double end, double offset, bool reverse);

// Runs the effect on each contour by itself; with rejoin the two pieces an inverted trim leaves
// at a closed contour's start become one. A null effect changes nothing.
void applyTrim(Path& path, const sk_sp<SkPathEffect>& effect, bool rejoin);

void applyPathEffect(Path& path, const sk_sp<SkPathEffect>& effect);

// Moves the first contour behind the rest when the path ends where it starts, so the piece after
// the start continues into the piece before it.
void rejoinAtStart(Path& path);

} // namespace orrery
