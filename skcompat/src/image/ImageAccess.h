#pragma once

#include "include/core/SkImage.h"

namespace skc {

class MipChain;

// What the image shader reads from an image besides its public API.
class ImageAccess {
public:
    static const SkPixmap& pixmap(const SkImage& image) { return image.fPixmap; }
    static const MipChain& mips(const SkImage& image) { return *image.fMips; }
};

} // namespace skc
