#include "core/values/ImageId.h"

ImageId::ImageId(std::string path_, std::optional<uint64_t> frameIndex_, bool video_, int64_t timeStamp_)
    : path(std::move(path_)), frameIndex(frameIndex_), video(video_), timeStamp(timeStamp_) {
    cacheKey = video && frameIndex ? path + std::to_string(*frameIndex) : path;
}
