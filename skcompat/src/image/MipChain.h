#pragma once

#include "include/core/SkPixmap.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace skc {

// Successively halved copies of an image (level 1 is half the base, down to 1x1), in the image's own
// colour and alpha type, filtered as skia builds its mipmaps. Built once, on first use, from any thread.
class MipChain {
public:
    explicit MipChain(const SkPixmap& base) : fBase(base) {}

    // Levels after the base; index 0 is half size.
    const std::vector<SkPixmap>& levels() const;

private:
    void build() const;

    SkPixmap fBase;
    mutable std::once_flag fOnce;
    mutable std::vector<std::unique_ptr<uint8_t[]>> fStorage;
    mutable std::vector<SkPixmap> fLevels;
};

} // namespace skc
