// The video and OpenEXR reading that the picture cache and image assets declare in
// core/scene/assets/VideoReading.h, a layer below the readers.
#include "core/scene/assets/VideoReading.h"

#include "core/render/ExrLoader.h"
#include "core/render/VideoFile.h"
#include "core/render/VideoLoader.h"

namespace orrery::asset_video {

std::shared_ptr<VideoLoader> makeReader() {
    return std::make_shared<VideoLoader>();
}

int open(VideoLoader& reader, const std::string& path) {
    return reader.loadVideo(path);
}

std::optional<SkBitmap> frame(const ImageId& id, VideoLoader& reader) {
    return getVideoFrame(id.path, id.timestamp, &reader, id.timestamp, id.lastFrame);
}

std::optional<SkBitmap> firstPicture(const std::string& path) {
    auto [rate, pictures] = loadVideo(path, true);
    if (pictures.empty())
        return std::nullopt;
    return std::move(pictures.front());
}

std::optional<std::string> loadEXR(std::vector<float>& rgba, int& width, int& height,
                                   const std::string& path) {
    return loadAnyEXR(rgba, width, height, path);
}

} // namespace orrery::asset_video
