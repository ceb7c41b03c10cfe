#include "modules/skparagraph/include/FontArguments.h"

namespace skia {
namespace textlayout {

FontArguments::FontArguments(const SkFontArguments& arguments)
    : fCollectionIndex(arguments.getCollectionIndex()) {
    const auto position = arguments.getVariationDesignPosition();
    if (position.coordinates && position.coordinateCount > 0) {
        fCoordinates.assign(position.coordinates, position.coordinates + position.coordinateCount);
    }
}

bool FontArguments::operator==(const FontArguments& other) const {
    if (fCollectionIndex != other.fCollectionIndex || fCoordinates.size() != other.fCoordinates.size()) {
        return false;
    }
    for (size_t i = 0; i < fCoordinates.size(); ++i) {
        if (fCoordinates[i].axis != other.fCoordinates[i].axis ||
            fCoordinates[i].value != other.fCoordinates[i].value) {
            return false;
        }
    }
    return true;
}

sk_sp<SkTypeface> FontArguments::CloneTypeface(const sk_sp<SkTypeface>& typeface) const {
    if (!typeface || fCoordinates.empty()) {
        return typeface;
    }
    SkFontArguments arguments;
    arguments.setCollectionIndex(fCollectionIndex);
    arguments.setVariationDesignPosition({fCoordinates.data(), static_cast<int>(fCoordinates.size())});
    return typeface->makeClone(arguments);
}

} // namespace textlayout
} // namespace skia
