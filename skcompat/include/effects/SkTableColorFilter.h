#pragma once

#include "include/core/SkColorFilter.h"

#include <cstdint>

// Looks each channel of the unpremultiplied colour up in a table of 256 bytes.
class SK_API SkTableColorFilter {
public:
    // A null table leaves its channel unchanged.
    static sk_sp<SkColorFilter> MakeARGB(const uint8_t tableA[256], const uint8_t tableR[256],
                                         const uint8_t tableG[256], const uint8_t tableB[256]);
};
