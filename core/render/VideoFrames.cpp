#include "core/render/FFmpegError.h"
#include "core/render/VideoLoader.h"
#include "core/render/VideoStream.h"

#include <spdlog/spdlog.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <memory>

namespace orrery {

namespace {

constexpr AVRational kMicroseconds{1, 1000000};

struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using Packet = std::unique_ptr<AVPacket, PacketDeleter>;

bool isEndOrAgain(int code) {
    return code == AVERROR(EAGAIN) || code == AVERROR_EOF;
}

// Reads packets of the loader's stream and hands each to `take`, then a null packet at the end of
// the file; stops as soon as `take` answers false. True when the end was reached, which leaves the
// decoder drained: only a seek makes it decode again.
template <typename Take> bool readStream(VideoLoader& loader, AVPacket* packet, Take take) {
    while (av_read_frame(loader.formatContext, packet) >= 0) {
        const bool ours = packet->stream_index == loader.streamIndex;
        const bool more = !ours || take(packet);
        av_packet_unref(packet);
        if (!more) {
            return false;
        }
    }
    take(nullptr);
    return true;
}

// One seek attempt of seekVideoFrame: decodes from the seek point until a picture reaches the target.
bool seekAttempt(VideoLoader& loader, int64_t target, int flags) {
    if (avformat_seek_file(loader.formatContext, loader.streamIndex, INT64_MIN, target, INT64_MAX, flags) <
        0) {
        spdlog::error("error seeking frame");
        return false;
    }
    avcodec_flush_buffers(loader.codecContext);
    Packet packet(av_packet_alloc());
    if (!packet) {
        return false;
    }
    std::optional<bool> found;
    readStream(loader, packet.get(), [&](AVPacket* p) {
        if (avcodec_send_packet(loader.codecContext, p) < 0) {
            return true;
        }
        while (avcodec_receive_frame(loader.codecContext, loader.frame) >= 0) {
            if (loader.frame->best_effort_timestamp >= target) {
                found = loader.frame->best_effort_timestamp == target;
                return false;
            }
        }
        return true;
    });
    return found.value_or(false);
}

// One attempt of getVideoFrame: reads forward (after seeking unless told not to) to the picture at
// the target.
std::optional<SkBitmap> frameAttempt(VideoLoader& loader, int64_t target, int flags, bool seek,
                                     std::optional<long long>& fallbackPosition, bool& reachedEnd) {
    if (seek) {
        if (avformat_seek_file(loader.formatContext, loader.streamIndex, INT64_MIN, target, INT64_MAX,
                               flags) < 0) {
            spdlog::error("Video decoding: Error seeking frame");
            return std::nullopt;
        }
        avcodec_flush_buffers(loader.codecContext);
    }
    Packet packet(av_packet_alloc());
    if (!packet) {
        return std::nullopt;
    }
    std::optional<SkBitmap> result;
    bool failed = false;
    reachedEnd = readStream(loader, packet.get(), [&](AVPacket* p) {
        const int sent = avcodec_send_packet(loader.codecContext, p);
        if (sent < 0 && !(p == nullptr && sent == AVERROR_EOF)) {
            logFFmpegError(sent, spdlog::level::debug);
            failed = true;
            return false;
        }
        // Every picture ready is tested: at the end of the file a decoder that holds pictures back
        // (B-frames) hands out several for the one null packet.
        for (;;) {
            const int received = avcodec_receive_frame(loader.codecContext, loader.frame);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return true;
            }
            if (received < 0) {
                failed = true;
                return false;
            }
            const int64_t stamp = loader.frame->best_effort_timestamp;
            if (stamp == target) {
                result = video::toBitmap(loader.scaler, loader.frame);
                return false;
            }
            if (stamp > target && fallbackPosition) {
                avformat_seek_file(loader.formatContext, loader.streamIndex, INT64_MIN, *fallbackPosition,
                                   target, AVSEEK_FLAG_FRAME);
                fallbackPosition.reset();
            }
        }
    });
    return failed ? std::nullopt : result;
}

std::optional<SkBitmap> lastFrameOf(VideoLoader* loader) {
    if (!loader || !loader->loaded || !loader->formatContext || loader->streamIndex < 0) {
        spdlog::error("VideoLoader is not initialized or loader is null.");
        return std::nullopt;
    }
    const int64_t duration = loader->stream->duration;
    const int64_t position = duration <= 1000000 ? 0 : duration - 100000;
    if (av_seek_frame(loader->formatContext, loader->streamIndex, position, AVSEEK_FLAG_BACKWARD) < 0) {
        spdlog::error("Failed to seek near the end of the video.");
        return std::nullopt;
    }
    avcodec_flush_buffers(loader->codecContext);
    Packet packet(av_packet_alloc());
    if (!packet) {
        return std::nullopt;
    }
    bool any = false;
    AVFrame* last = av_frame_alloc();
    readStream(*loader, packet.get(), [&](AVPacket* p) {
        if (avcodec_send_packet(loader->codecContext, p) < 0) {
            return true;
        }
        while (avcodec_receive_frame(loader->codecContext, loader->frame) >= 0) {
            av_frame_unref(last);
            av_frame_move_ref(last, loader->frame);
            any = true;
        }
        return true;
    });
    std::optional<SkBitmap> result;
    if (any) {
        result = video::toBitmap(loader->scaler, last);
    }
    av_frame_free(&last);
    return result;
}

} // namespace

std::pair<double, std::vector<ImageId>> getVideoTimeStamps(const std::string& path, VideoLoader* loader) {
    if (!loader || !loader->loaded) {
        return {0.0, {}};
    }
    Packet packet(av_packet_alloc());
    if (!packet) {
        spdlog::error("Could not allocate AVPacket.");
        return {0.0, {}};
    }
    std::vector<ImageId> ids;
    if (loader->stream->duration > 99) {
        ids.reserve(static_cast<size_t>(loader->stream->duration / 100));
    }
    bool failed = false;
    auto record = [&](AVPacket* p) {
        int code = avcodec_send_packet(loader->codecContext, p);
        while (code >= 0) {
            code = avcodec_receive_frame(loader->codecContext, loader->frame);
            if (code >= 0) {
                const int64_t stamp = av_rescale_q(loader->frame->best_effort_timestamp,
                                                   loader->stream->time_base, kMicroseconds);
                ids.emplace_back(path, ids.size(), true, stamp);
            }
        }
        if (!isEndOrAgain(code)) {
            logFFmpegError(code, spdlog::level::debug);
            failed = true;
            return false;
        }
        return true;
    };
    readStream(*loader, packet.get(), [&](AVPacket* p) {
        return (p && loader->stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) || record(p);
    });
    if (failed) {
        return {0.0, {}};
    }
    if (!ids.empty()) {
        ids.back().lastFrame = true;
    }
    return {loader->frameRate, std::move(ids)};
}

bool seekVideoFrame(const std::string&, long long timeUs, VideoLoader* loader, std::optional<long long>) {
    // A loader whose decoder never opened has a stream but nothing to decode it with.
    if (!loader || loader->streamIndex < 0 || !loader->loaded) {
        return false;
    }
    const int64_t target = av_rescale_q(timeUs, kMicroseconds, loader->stream->time_base);
    return seekAttempt(*loader, target, AVSEEK_FLAG_ANY) ||
           seekAttempt(*loader, target, AVSEEK_FLAG_BACKWARD);
}

std::optional<SkBitmap> getVideoFrame(const std::string&, long long timeUs, VideoLoader* loader,
                                      std::optional<long long> fallbackPosition, bool lastFrame) {
    av_log_set_level(AV_LOG_ERROR);
    if (!loader || !loader->loaded) {
        return std::nullopt;
    }
    const AVRational base = loader->stream->time_base;
    const int64_t target = av_rescale_q(timeUs, kMicroseconds, base);
    const int64_t oneSecond = av_rescale_q(1000000, kMicroseconds, base);
    const bool seek = loader->lastPosition == 0 || target <= loader->lastPosition ||
                      target - loader->lastPosition >= oneSecond;
    if (lastFrame) {
        return lastFrameOf(loader);
    }
    bool reachedEnd = false;
    std::optional<SkBitmap> result =
        frameAttempt(*loader, target, AVSEEK_FLAG_BACKWARD, seek, fallbackPosition, reachedEnd);
    if (!result) {
        result = frameAttempt(*loader, target, AVSEEK_FLAG_FRAME, seek || reachedEnd, fallbackPosition,
                              reachedEnd);
    }
    // After the end of the file the next request must seek, however close it is.
    loader->lastPosition = reachedEnd ? 0 : target;
    return result;
}

} // namespace orrery
