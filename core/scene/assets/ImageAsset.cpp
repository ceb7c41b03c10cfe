#include "core/scene/assets/ImageAsset.h"

#include "core/scene/assets/LRUCache.h"
#include "core/scene/assets/VideoReading.h"
#include "core/util/Dispatcher.h"

#include "include/core/SkColorSpace.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

namespace {

using Readers = std::vector<std::shared_ptr<orrery::VideoLoader>>;

// Runs on a pool worker with its own copy of the id and the reader at the worker's index, so no two
// workers share a decoder; it touches nothing else of the asset.
void decodeJob(const ImageId& id, const Readers& readers, int worker) {
    if (!id.index || !id.isVideo) {
        imageCache.PutImage(id, nullptr);
        return;
    }
    if (worker < 0 || size_t(worker) >= readers.size() || !readers[size_t(worker)]) {
        spdlog::debug("Thread loading error. Unable to import Asset.");
        return;
    }
    orrery::VideoLoader& reader = *readers[size_t(worker)];
    // A reader that did not open the file caches nothing; the frame is decoded when it is wanted.
    if (orrery::asset_video::open(reader, id.path) < 0)
        return;
    imageCache.PutImage(id, &reader);
}

} // namespace

ImageAsset& ImageAsset::operator=(ImageAsset&& other) noexcept {
    if (this != &other) {
        shutdown();
        lookAhead = other.lookAhead;
        poster = std::move(other.poster);
        frames = std::move(other.frames);
        pendingDecodes = std::move(other.pendingDecodes);
        fps = other.fps;
        videoLoader = std::move(other.videoLoader);
        workerLoaders = std::move(other.workerLoaders);
    }
    return *this;
}

ImageAsset::~ImageAsset() {
    shutdown();
}

void ImageAsset::collect(std::future<void>& job) {
    try {
        job.get();
    } catch (const std::exception& error) {
        spdlog::error("Image decoding failed: {}", error.what());
    }
}

void ImageAsset::shutdown() {
    for (auto& [key, job] : pendingDecodes) {
        if (job.valid())
            collect(job);
    }
    pendingDecodes.clear();
    workerLoaders.clear();
}

std::optional<SkBitmap> ImageAsset::getImage(int32_t frame) {
    if (frames.empty())
        return std::nullopt;
    const int64_t target = int64_t(frame) + frames.front().frame;
    const auto found =
        std::lower_bound(frames.begin(), frames.end(), target,
                         [](const FrameEntry& entry, int64_t wanted) { return entry.frame < wanted; });
    if (found == frames.end() || found->frame != target)
        return std::nullopt;

    // Without workers nothing is submitted: a job that no worker runs would be waited for for ever.
    const int workers = orrery::dispatcher.size();
    if (workerLoaders.empty() && workers > 0) {
        for (int i = 0; i < workers; ++i)
            workerLoaders.push_back(orrery::asset_video::makeReader());
    }
    if (getAssetType() == Sequence && workers > 0)
        decodeAhead(size_t(found - frames.begin()));

    if (const ImageId* id = std::get_if<ImageId>(&found->image)) {
        const auto pending = pendingDecodes.find(id->key);
        if (pending != pendingDecodes.end() && pending->second.valid())
            collect(pending->second);
    }
    return _getImage(found->image);
}

void ImageAsset::decodeAhead(size_t found) {
    const size_t start = found + 1;
    size_t end = std::min(frames.size(), found + size_t(std::max(lookAhead, 0)) + 1);
    for (size_t i = start; i < end; ++i) {
        if (std::holds_alternative<SkBitmap>(frames[i].image))
            continue;
        ImageId id;
        try {
            id = std::get<ImageId>(frames[i].image);
        } catch (const std::bad_variant_access& error) {
            spdlog::debug(error.what());
            continue;
        }
        const auto pending = pendingDecodes.find(id.key);
        if (pending != pendingDecodes.end() && pending->second.valid())
            continue;
        // Frames already in the cache do not use up the window.
        if (imageCache.Exists(id) && !id.stale) {
            end = std::min(frames.size(), end + 1);
            continue;
        }
        pendingDecodes[id.key] = orrery::dispatcher.push(
            [id, readers = workerLoaders](int worker) { decodeJob(id, readers, worker); });
    }
}

std::optional<SkBitmap> ImageAsset::_getImage(const std::variant<SkBitmap, ImageId>& image) const {
    struct Picture {
        const ImageAsset& asset;
        std::optional<SkBitmap> operator()(const SkBitmap& bitmap) const { return bitmap; }
        std::optional<SkBitmap> operator()(const ImageId& id) const {
            std::optional<SkBitmap> decoded = imageCache.Get(id, asset.videoLoader.get());
            if (!decoded)
                spdlog::error("{} [Failed]", id.key);
            return decoded;
        }
    };
    try {
        return std::visit(Picture{*this}, image);
    } catch (const std::bad_variant_access& error) {
        spdlog::error(error.what());
        return std::nullopt;
    }
}

std::optional<SkBitmap> ImageAsset::getPosterImage() const {
    if (frames.empty())
        return std::nullopt;
    if (poster)
        return poster;
    return _getImage(frames.front().image);
}

ImageAsset::ImageAssetType ImageAsset::getAssetType() const {
    if (frames.empty())
        return Empty;
    return frames.size() == 1 ? Single : Sequence;
}

ImageAsset::ColorSpace ImageAsset::getColorSpace() const {
    const std::optional<SkBitmap> picture = getPosterImage();
    const SkColorSpace* space = picture ? picture->colorSpace() : nullptr;
    if (!space)
        return Other;
    if (space->gammaCloseToSRGB())
        return SRGB;
    return space->gammaIsLinear() ? Linear : Other;
}

std::optional<double> ImageAsset::getFPS() const {
    if (frames.size() < 2)
        return std::nullopt;
    return fps;
}

ImageAsset* ImageFolderAsset::getAsset() {
    if (currentKey.empty() || assets.empty())
        return nullptr;
    const auto found = assets.find(currentKey);
    return found == assets.end() ? nullptr : &found->second;
}
