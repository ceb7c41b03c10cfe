#pragma once

#include "core/geometry/Rect.h"
#include "core/values/Num.h"

#include <cstddef>

namespace orrery {

struct RowSettings;

// The scale that fits an item measured as measured into its laid-out rectangle, with the layout's
// aspect rule and the item's extra factor. An axis measured at zero size keeps its size (ratio 1)
// instead of scaling to infinity.
num2<double> fitScale(const Rect& laid, const Rect& measured, const RowSettings& settings, size_t item);

} // namespace orrery
