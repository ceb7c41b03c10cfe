#pragma once

#include "core/values/Color.h"

#include <vector>

namespace orrery {

// The key of the column that a column attribute names: its floor, kept within int so that no scene
// value can overflow the conversion (NaN names no column key either: it gives the smallest).
int chartColumnKey(double column);

// A value truncated toward zero and kept within int.
int truncatedInt(double value);

// count colours for chart pieces: golden-ratio hues from a magenta base.
std::vector<Color> chartPalette(int count);

} // namespace orrery
