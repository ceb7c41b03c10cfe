#pragma once

#include "include/core/SkFontArguments.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkTypeface.h"

#include <vector>

namespace skia {
namespace textlayout {

// A copy of SkFontArguments that owns its variation coordinates, so a text style can keep it.
class FontArguments {
public:
    explicit FontArguments(const SkFontArguments& arguments);

    bool operator==(const FontArguments& other) const;

    // The typeface at these arguments' position; the typeface itself when they move no axis.
    sk_sp<SkTypeface> CloneTypeface(const sk_sp<SkTypeface>& typeface) const;

private:
    int fCollectionIndex;
    std::vector<SkFontArguments::VariationPosition::Coordinate> fCoordinates;
};

} // namespace textlayout
} // namespace skia
