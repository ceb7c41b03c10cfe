#pragma once

class SkPixmap;
class SkWStream;

namespace SkJpegEncoder {

enum class AlphaOption {
    // Colours are written as they are, ignoring alpha.
    kIgnore,
    // Colours are first blended over black.
    kBlendOnBlack,
};

enum class Downsample {
    k420,
    k422,
    k444,
};

struct Options {
    // 0 to 100.
    int fQuality = 100;
    Downsample fDownsample = Downsample::k420;
    AlphaOption fAlphaOption = AlphaOption::kIgnore;
};

// Writes src as a baseline JPEG (grey pixels as a grey JPEG). False for pixels it cannot encode or a
// stream that fails.
bool Encode(SkWStream* dst, const SkPixmap& src, const Options& options);

} // namespace SkJpegEncoder
