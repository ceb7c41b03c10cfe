#pragma once

#include "core/values/ImageId.h"

#include "include/core/SkBitmap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVStream;
struct SwsContext;

namespace orrery {

// An open video file for random access to its frames; one per worker thread.
class VideoLoader {
public:
    VideoLoader() = default;
    ~VideoLoader();
    VideoLoader(const VideoLoader&) = delete;
    VideoLoader& operator=(const VideoLoader&) = delete;

    // Opens the file (nothing when it is already open). 0 once loaded; a negative code when the
    // loader ends up not loaded.
    int loadVideo(const std::string& path);

    AVFrame* frame = nullptr;
    AVCodecContext* codecContext = nullptr;
    SwsContext* scaler = nullptr;
    AVFormatContext* formatContext = nullptr;
    AVStream* stream = nullptr;
    // Stream time base.
    int64_t lastPosition = 0;
    int streamIndex = -1;
    double frameRate = 0.0;
    bool loaded = false;
    std::string path;

private:
    void close();
};

// Every time below is in microseconds.

// The frame rate and one id per decodable frame, read from the loader's current position on.
std::pair<double, std::vector<ImageId>> getVideoTimeStamps(const std::string& path, VideoLoader* loader);

// Whether a frame starts exactly at the time; the loader's frame then holds it.
bool seekVideoFrame(const std::string& path, long long timeUs, VideoLoader* loader,
                    std::optional<long long> position);

// The frame that starts exactly at the time, or the file's last frame.
std::optional<SkBitmap> getVideoFrame(const std::string& path, long long timeUs, VideoLoader* loader,
                                      std::optional<long long> fallbackPosition, bool lastFrame);

} // namespace orrery
