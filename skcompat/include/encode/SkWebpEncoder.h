#pragma once

class SkPixmap;
class SkWStream;

namespace SkWebpEncoder {

enum class Compression {
    kLossy,
    kLossless,
};

struct Options {
    Compression fCompression = Compression::kLossy;
    // 0 to 100: image quality when lossy, compression effort when lossless.
    float fQuality = 100;
};

// Writes src as a WebP (unpremultiplied colours). False for pixels it cannot encode or a stream that
// fails.
bool Encode(SkWStream* dst, const SkPixmap& src, const Options& options);

} // namespace SkWebpEncoder
