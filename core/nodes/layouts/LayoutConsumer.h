#pragma once

#include "core/geometry/Rect.h"
#include "core/values/Num.h"

#include <cstddef>
#include <vector>

class Attribute;
class InputManager;

namespace orrery {

struct RowSettings;

// Pulls the layout connected to the attribute and lays out the rectangles with it for an area of that
// size; returns the layout's bounds, zero when it gives none or nothing is connected (the rectangles
// then stay as measured).
Rect runLayout(const InputManager& manager, Attribute* layout, std::vector<Rect>& rects,
               RowSettings& settings, const num2<double>& size);

// The scale that fits an item measured as measured into its laid-out rectangle, with the layout's
// aspect rule and the item's extra factor. An axis measured at zero size keeps its size (ratio 1)
// instead of scaling to infinity.
num2<double> fitScale(const Rect& laid, const Rect& measured, const RowSettings& settings, size_t item);

} // namespace orrery
