#pragma once

#include "include/core/SkBitmap.h"

#include <optional>
#include <string>

struct AVCodec;
struct AVFormatContext;
struct AVFrame;
struct AVStream;
struct SwsContext;

// What the footage readers share: opening a file at its best video stream, the codecs they decode
// and the conversion of decoded pictures to skia bitmaps.
namespace orrery::video {

struct OpenedFile {
    AVFormatContext* format = nullptr;
    int streamIndex = -1;
    const AVCodec* decoder = nullptr;
    double frameRate = 0.0;
};

// Opens the file and finds its best video stream (keeping it without a decoder when FFmpeg has
// none). Returns FFmpeg's code; file.format is open whenever it is not negative.
int openFile(const std::string& path, OpenedFile& file);

// The frame rate FFmpeg guesses, else the average, else the base rate of the stream.
double frameRate(AVFormatContext* format, AVStream* stream);

// H.263, H.264 and HEVC only when allowed; GIF, VP8, VP9, OpenEXR, APNG and PSD always.
bool admitted(int codecId, bool allowH26x);

// Converts a decoded picture into a premultiplied RGBA bitmap of its own size, remaking the scaler
// when the stream changed size or pixel format.
std::optional<SkBitmap> toBitmap(SwsContext*& scaler, const AVFrame* picture);

// Converts pixels of the given format and size to a premultiplied RGBA bitmap of the display size.
std::optional<SkBitmap> toBitmap(SwsContext* scaler, const uint8_t* pixels, int rowBytes, int height,
                                 int displayWidth, int displayHeight, bool alpha);

// Tells swscale the YUV matrix of the source; swscale assumes BT.601 otherwise.
void useColorMatrix(SwsContext* scaler, int colorSpace);

} // namespace orrery::video
