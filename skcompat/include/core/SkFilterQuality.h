#pragma once

// The older way of asking for image sampling, from fastest to best. Any int converts to it (scene data
// may hold any), and the values outside the enum sample the nearest pixel.
enum SkFilterQuality : int {
    kNone_SkFilterQuality,   // nearest pixel
    kLow_SkFilterQuality,    // bilinear
    kMedium_SkFilterQuality, // bilinear between mipmap levels
    kHigh_SkFilterQuality,   // bicubic
    kLast_SkFilterQuality = kHigh_SkFilterQuality,
};
