#include "core/text/TypefaceAxes.h"

#include <algorithm>

namespace orrery {

// The axis count the typeface reports; skia's calls answer -1 when they cannot tell.
static size_t axisCount(const SkTypeface& typeface) {
    return static_cast<size_t>(std::max(0, typeface.getVariationDesignParameters(nullptr, 0)));
}

std::vector<TypefaceAxis> axesForTypeface(const SkTypeface* typeface) {
    if (!typeface)
        return {};
    std::vector<TypefaceAxis> axes(axisCount(*typeface));
    if (!axes.empty())
        typeface->getVariationDesignParameters(axes.data(), static_cast<int>(axes.size()));
    return axes;
}

std::vector<AxisValue> axisValuesForTypeface(const SkTypeface* typeface) {
    if (!typeface)
        return {};
    std::vector<AxisValue> values(axisCount(*typeface));
    if (!values.empty())
        typeface->getVariationDesignPosition(values.data(), static_cast<int>(values.size()));
    return values;
}

sk_sp<SkTypeface> typefaceWithAxes(const sk_sp<SkTypeface>& typeface, const std::vector<AxisValue>& values) {
    if (!typeface)
        return typeface;
    SkFontArguments arguments;
    arguments.setVariationDesignPosition({values.data(), static_cast<int>(values.size())});
    sk_sp<SkTypeface> varied = typeface->makeClone(arguments);
    return varied ? varied : typeface;
}

std::string fourByteTagName(uint32_t tag) {
    return {static_cast<char>(tag >> 24 & 0xFF), static_cast<char>(tag >> 16 & 0xFF),
            static_cast<char>(tag >> 8 & 0xFF), static_cast<char>(tag & 0xFF)};
}

} // namespace orrery
