#pragma once

#include "include/core/SkFont.h"
#include "include/core/SkFontArguments.h"
#include "include/core/SkFontParameters.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkTypeface.h"
#include "include/core/SkTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orrery {

using TypefaceAxis = SkFontParameters::Variation::Axis;
using AxisValue = SkFontArguments::VariationPosition::Coordinate;

// The variation axes (tag, minimum, default, maximum); empty for no typeface or a face without axes.
std::vector<TypefaceAxis> axesForTypeface(const SkTypeface* typeface);

// The typeface's position on its axes (tag, value), one value per axis.
std::vector<AxisValue> axisValuesForTypeface(const SkTypeface* typeface);

// The same face at the given axis values; axes left out keep the typeface's position.
sk_sp<SkTypeface> typefaceWithAxes(const sk_sp<SkTypeface>& typeface, const std::vector<AxisValue>& values);

// The same face with its i-th axis at the i-th number; numbers past the last axis have no axis
// and are ignored. The typeface itself when there are no numbers or no axes.
sk_sp<SkTypeface> typefaceWithAxes(const sk_sp<SkTypeface>& typeface, const std::vector<double>& values);

// Whether the font sits more than 1/4096 away from its default on some axis; fills coordinates
// with its position when it has axes.
bool fontHasVariation(std::vector<AxisValue>& coordinates, const SkFont& font);

// The four bytes of a tag as text, most significant first ("wght").
std::string fourByteTagName(uint32_t tag);

// family:weight:width:slant:size:uniqueID followed by |tag-value per coordinate.
std::string AxisValuesToKey(const SkFont& font, const std::vector<AxisValue>& coordinates);

// family:weight:width:slant followed by :value per number; no size and no unique id.
std::string TypefaceAndAxesToKey(const sk_sp<SkTypeface>& typeface, const std::vector<double>& values);

// One glyph per code point; empty for text that does not convert.
std::vector<SkGlyphID> textToGlyphs(const SkFont& font, std::string_view text);

// Where each glyph starts when the glyphs are set in one line from 0.
std::vector<float> glyphsToXPos(const SkFont& font, const std::vector<SkGlyphID>& glyphs);

} // namespace orrery
