#pragma once

#include "include/core/SkFontArguments.h"
#include "include/core/SkFontParameters.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkTypeface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orrery {

using TypefaceAxis = SkFontParameters::Variation::Axis;
using AxisValue = SkFontArguments::VariationPosition::Coordinate;

// The variation axes (tag, minimum, default, maximum); empty for no typeface or a face without axes.
std::vector<TypefaceAxis> axesForTypeface(const SkTypeface* typeface);

// The typeface's position on its axes (tag, value).
std::vector<AxisValue> axisValuesForTypeface(const SkTypeface* typeface);

// The same face at the given axis values; axes left out keep the typeface's position.
sk_sp<SkTypeface> typefaceWithAxes(const sk_sp<SkTypeface>& typeface, const std::vector<AxisValue>& values);

// The four bytes of a tag as text, most significant first ("wght").
std::string fourByteTagName(uint32_t tag);

} // namespace orrery
