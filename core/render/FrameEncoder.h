#pragma once

#include "core/render/FrameInput.h"
#include "core/values/Num.h"

#include <cstdint>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;
class SkPixmap;

namespace orrery {

// One animated file written through FFmpeg: opened on the first frame, each frame converted with
// swscale, encoded and muxed, finished by close(). Shared by the WebM, MP4, APNG and GIF writers.
struct FrameEncoder {
    FrameEncoder(std::string path, double fps, num2<int> size, std::string formatName, int codecId,
                 int64_t bitRate, int destinationFormat);
    ~FrameEncoder();
    FrameEncoder(const FrameEncoder&) = delete;
    FrameEncoder& operator=(const FrameEncoder&) = delete;

    void write(const SkPixmap& pixmap);
    // Drains the encoder and writes the trailer when everything so far succeeded; then frees all.
    void close();
    bool failed() const { return input.failed(); }

    AVFormatContext* formatContext = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* codecContext = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    bool loop = true;
    bool ok = false;
    bool initialised = false;
    std::string path;
    double frameRate;
    num2<int> size;
    int frameCount = 0;
    std::string formatName;
    int codecId;
    int64_t bitRate;
    int sourceFormat;
    int destinationFormat;
    FrameInput input;
    std::vector<uint8_t> padded;

private:
    void open();
    void encode(AVFrame* picture);
    // Logs the FFmpeg failure, marks the writer failed and closes without a trailer.
    void fail(int code);
    const uint8_t* padToEvenSize(const uint8_t* pixels, int& rowBytes);
};

} // namespace orrery
