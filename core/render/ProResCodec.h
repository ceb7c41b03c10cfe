#pragma once

#include <cstdint>

// The engine's ProRes codec: one compressed frame per call, for the movie writer and the footage
// reader. Profiles and pixel formats are four-character codes in big-endian character order.
namespace ProResCodec {

struct Encoder;
struct Decoder;

struct EncodeSettings {
    uint32_t profile;
    int32_t reserved;
    bool alpha;
};

// '2vuy' (8-bit 4:2:2 Cb Y Cr Y) or 'y416' (16-bit 4:4:4:4 A Y Cb Cr, little-endian).
struct PixelBuffer {
    uint8_t* data;
    int rowBytes;
    uint32_t pixelFormat;
    int width;
    int height;
};

constexpr uint32_t fourCC(char a, char b, char c, char d) {
    return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) |
           uint32_t(uint8_t(d));
}

constexpr int kParamError = -50;
constexpr int kBadPropertySize = -2184;
constexpr int kUnknownProperty = -2195;

// threads of 0 or less choose the codec's default; more than 64 count as 64.
Encoder* createEncoder(int threads, int option);
// 'fcol', 'fxfr', 'fmat': colour primaries, transfer function and matrix written into each frame
// (2, unspecified, until set); 'fasp' and 'ffps' take values below 4 and below 9.
int setEncoderProperty(Encoder* encoder, uint32_t key, int size, const void* value);
// The largest compressed frame of the profile at this size.
int maxFrameSize(uint32_t profile, bool alpha, int width, int height, int* maxBytes, int* secondSize);
int encodeFrame(Encoder* encoder, const EncodeSettings* settings, const PixelBuffer* source, uint8_t* out,
                int capacity, int* outSize, bool* flag);
void destroyEncoder(Encoder* encoder);

Decoder* createDecoder(int threads, int option);
// Negative for a frame that cannot be decoded.
int decodeFrame(Decoder* decoder, const uint8_t* data, int size, const PixelBuffer* destination,
                int fieldMode, int flags);
void destroyDecoder(Decoder* decoder);

int bytesPerRow(int width, uint32_t pixelFormat, int mode);

} // namespace ProResCodec
