#include "core/values/ImageId.h"

#include <utility>

ImageId::ImageId(std::string path_, std::optional<uint64_t> index_, bool isVideo_, int64_t timestamp_)
    : path(std::move(path_)), index(index_), isVideo(isVideo_), timestamp(timestamp_) {
    key = isVideo && index ? path + std::to_string(*index) : path;
}
