#include "src/filters/FilterImage.h"

namespace skc {

FilterImage FilterImage::Make(const SkIRect& bounds) {
    FilterImage image;
    if (bounds.isEmpty() ||
        !image.bitmap.tryAllocPixels(SkImageInfo::MakeN32Premul(bounds.width(), bounds.height()))) {
        return {};
    }
    image.bitmap.eraseColor(SK_ColorTRANSPARENT);
    image.origin = {bounds.fLeft, bounds.fTop};
    return image;
}

FilterImage FilterImage::cropped(const SkIRect& bounds) const {
    SkIRect inside = this->bounds();
    if (!inside.intersect(bounds)) {
        return {};
    }
    if (inside == this->bounds()) {
        return *this;
    }
    FilterImage part;
    if (!bitmap.extractSubset(&part.bitmap, inside.makeOffset(-origin.fX, -origin.fY))) {
        return {};
    }
    part.origin = {inside.fLeft, inside.fTop};
    return part;
}

} // namespace skc
