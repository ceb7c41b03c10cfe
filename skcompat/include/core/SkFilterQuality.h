#pragma once

// The older way of asking for image sampling, from fastest to best.
enum SkFilterQuality {
    kNone_SkFilterQuality,   // nearest pixel
    kLow_SkFilterQuality,    // bilinear
    kMedium_SkFilterQuality, // bilinear between mipmap levels
    kHigh_SkFilterQuality,   // bicubic
    kLast_SkFilterQuality = kHigh_SkFilterQuality,
};
