#pragma once

#include "include/core/SkPixmap.h"

#include <cstdint>
#include <vector>

namespace skc {

// Source rows as encoders want them: 8-bit RGBA unpremultiplied (alpha dropped to RGB when asked),
// or grey for grey pixels. Converts any pixmap the pipeline reads; premultiplied is kept premultiplied
// when asked (colours blended over black).
class EncoderRows {
public:
    enum class Layout { kRGBA, kRGB, kGray };

    EncoderRows(const SkPixmap& src, Layout layout, bool premultiplied = false);

    // Row y, converted; valid until the next call.
    const uint8_t* row(int y);
    int channels() const { return fLayout == Layout::kRGBA ? 4 : fLayout == Layout::kRGB ? 3 : 1; }

private:
    SkPixmap fSrc;
    Layout fLayout;
    bool fPremultiplied;
    std::vector<uint8_t> fRGBA;
    std::vector<uint8_t> fOut;
};

} // namespace skc
