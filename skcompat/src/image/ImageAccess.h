#pragma once

#include "include/core/SkImage.h"

namespace skc {

class MipChain;

// What the image shader reads from an image besides its public API.
class ImageAccess {
public:
    static const SkPixmap& pixmap(const SkImage& image) { return image.fPixmap; }
    static const MipChain& mips(const SkImage& image) { return *image.fMips; }
    // A copy of pixels standing for a GPU surface's snapshot.
    static sk_sp<SkImage> MakeTextureBackedCopy(const SkPixmap& pixels) {
        sk_sp<SkImage> image = SkImage::MakeRasterCopy(pixels);
        if (image) {
            image->fTextureBacked = true;
        }
        return image;
    }
};

} // namespace skc
