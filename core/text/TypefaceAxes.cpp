#include "core/text/TypefaceAxes.h"

#include "include/core/SkFontStyle.h"
#include "include/core/SkString.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orrery {

namespace {

// An axis value this close to the default is the default.
constexpr double kAxisTolerance = 1.0 / 4096.0;

// The axis count the typeface reports; skia's calls answer -1 when they cannot tell.
size_t axisCount(const SkTypeface& typeface) {
    return static_cast<size_t>(std::max(0, typeface.getVariationDesignParameters(nullptr, 0)));
}

std::string printed(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
}

// family:weight:width:slant
std::string familyAndStyleKey(const SkTypeface& typeface) {
    SkString family;
    typeface.getFamilyName(&family);
    const SkFontStyle style = typeface.fontStyle();
    return std::string(family.c_str()) + ":" + std::to_string(style.weight()) + ":" +
           std::to_string(style.width()) + ":" + std::to_string(static_cast<int>(style.slant()));
}

} // namespace

std::vector<TypefaceAxis> axesForTypeface(const SkTypeface* typeface) {
    if (!typeface) {
        return {};
    }
    std::vector<TypefaceAxis> axes(axisCount(*typeface));
    if (!axes.empty()) {
        typeface->getVariationDesignParameters(axes.data(), static_cast<int>(axes.size()));
    }
    return axes;
}

std::vector<AxisValue> axisValuesForTypeface(const SkTypeface* typeface) {
    if (!typeface) {
        return {};
    }
    std::vector<AxisValue> values(axisCount(*typeface));
    if (!values.empty()) {
        typeface->getVariationDesignPosition(values.data(), static_cast<int>(values.size()));
    }
    return values;
}

sk_sp<SkTypeface> typefaceWithAxes(const sk_sp<SkTypeface>& typeface, const std::vector<AxisValue>& values) {
    if (!typeface) {
        return typeface;
    }
    SkFontArguments arguments;
    arguments.setVariationDesignPosition({values.data(), static_cast<int>(values.size())});
    sk_sp<SkTypeface> varied = typeface->makeClone(arguments);
    return varied ? varied : typeface;
}

sk_sp<SkTypeface> typefaceWithAxes(const sk_sp<SkTypeface>& typeface, const std::vector<double>& values) {
    if (values.empty()) {
        return typeface;
    }
    std::vector<AxisValue> coordinates = axisValuesForTypeface(typeface.get());
    if (coordinates.empty()) {
        return typeface;
    }
    const size_t count = std::min(values.size(), coordinates.size());
    for (size_t i = 0; i < count; ++i) {
        coordinates[i].value = static_cast<float>(values[i]);
    }
    return typefaceWithAxes(typeface, coordinates);
}

bool fontHasVariation(std::vector<AxisValue>& coordinates, const SkFont& font) {
    const std::vector<TypefaceAxis> axes = axesForTypeface(font.getTypeface());
    if (axes.empty()) {
        return false;
    }
    coordinates = axisValuesForTypeface(font.getTypeface());
    const size_t count = std::min(axes.size(), coordinates.size());
    for (size_t i = 0; i < count; ++i) {
        if (std::fabs(static_cast<double>(axes[i].def) - coordinates[i].value) > kAxisTolerance) {
            return true;
        }
    }
    return false;
}

std::string fourByteTagName(uint32_t tag) {
    return {static_cast<char>(tag >> 24 & 0xFF), static_cast<char>(tag >> 16 & 0xFF),
            static_cast<char>(tag >> 8 & 0xFF), static_cast<char>(tag & 0xFF)};
}

std::string AxisValuesToKey(const SkFont& font, const std::vector<AxisValue>& coordinates) {
    const SkTypeface* typeface = font.getTypeface();
    if (!typeface) {
        return {};
    }
    std::string key = familyAndStyleKey(*typeface) + ":" + printed(font.getSize()) + ":" +
                      std::to_string(typeface->uniqueID());
    for (const AxisValue& coordinate : coordinates) {
        key += "|" + std::to_string(coordinate.axis) + "-" + printed(coordinate.value);
    }
    return key;
}

std::string TypefaceAndAxesToKey(const sk_sp<SkTypeface>& typeface, const std::vector<double>& values) {
    if (!typeface) {
        return {};
    }
    std::string key = familyAndStyleKey(*typeface);
    for (double value : values) {
        key += ":" + printed(value);
    }
    return key;
}

std::vector<SkGlyphID> textToGlyphs(const SkFont& font, std::string_view text) {
    std::vector<SkGlyphID> glyphs(text.size());
    const int count = font.textToGlyphs(text.data(), text.size(), SkTextEncoding::kUTF8, glyphs.data(),
                                        static_cast<int>(glyphs.size()));
    if (count < 0) {
        return {};
    }
    glyphs.resize(std::min(glyphs.size(), static_cast<size_t>(count)));
    return glyphs;
}

std::vector<float> glyphsToXPos(const SkFont& font, const std::vector<SkGlyphID>& glyphs) {
    std::vector<float> positions(glyphs.size());
    if (!glyphs.empty()) {
        font.getXPos(glyphs.data(), static_cast<int>(glyphs.size()), positions.data(), 0);
    }
    return positions;
}

} // namespace orrery
