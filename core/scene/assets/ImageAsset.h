#pragma once

#include "core/scene/assets/AssetData.h"
#include "core/values/ImageId.h"

#include "include/core/SkBitmap.h"

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace orrery {
class VideoLoader;
} // namespace orrery

// One picture of an image asset: decoded and held, or named and decoded through the picture cache
// when it is wanted.
struct FrameEntry {
    std::variant<SkBitmap, ImageId> image;
    int32_t frame = 0;
};

// The pictures of a still image, a numbered sequence or a video, by frame. The application's image
// file asset derives from it and fills the frames, poster, rate and reader. Asking for a frame of a
// sequence also decodes the next uncached frames ahead on the shared worker pool, one video reader
// per worker. Used by one thread at a time.
class ImageAsset : public AssetData {
public:
    enum ImageAssetType { Empty = 0, Single = 1, Sequence = 2 };
    enum ColorSpace { SRGB = 0, Linear = 1, Other = 2 };

    ImageAsset() = default;
    ImageAsset(ImageAsset&& other) noexcept = default;
    // Stops this asset's background decoding before it takes the other's pictures.
    ImageAsset& operator=(ImageAsset&& other) noexcept;
    // Waits for the background decoding this asset started.
    ~ImageAsset() override;

    // The picture of the frame counted from the first one (0 is the first entry's frame); none
    // outside the frames, in a gap of the numbering, or when the picture cannot be decoded (one
    // error line). What is returned shares the pixels and stays valid on its own.
    std::optional<SkBitmap> getImage(int32_t frame);
    uint64_t getImageCount() const { return frames.size(); }
    // The poster when there is one, else the first frame's picture; none without frames.
    std::optional<SkBitmap> getPosterImage() const;
    ImageAssetType getAssetType() const;
    ColorSpace getColorSpace() const;
    // The rate of a sequence or video; none for fewer than two frames.
    std::optional<double> getFPS() const;
    // Waits for every decoding started in the background and drops the worker readers.
    void shutdown();

protected:
    std::optional<SkBitmap> _getImage(const std::variant<SkBitmap, ImageId>& image) const;

    // How many frames that are neither cached nor being decoded are decoded ahead.
    int32_t lookAhead = 100;
    std::optional<SkBitmap> poster;
    // Ascending by frame, frame numbers distinct; not changed while decoding is pending.
    std::vector<FrameEntry> frames;
    // The decode job of each frame key, until it is collected.
    std::unordered_map<std::string, std::future<void>> pendingDecodes;
    double fps = 0;
    // The reader for frames decoded on the calling thread, opened on the video by the owner.
    std::shared_ptr<orrery::VideoLoader> videoLoader;
    // One reader per pool worker, at the worker's index.
    std::vector<std::shared_ptr<orrery::VideoLoader>> workerLoaders;

private:
    void decodeAhead(size_t found);
    // Waits for a job; what it raised is logged, and the frame is then decoded on demand.
    static void collect(std::future<void>& job);
};

// The folder part of a folder asset's data: the chosen entry and the entries, one per file.
struct AssetFolderBase {
    std::string currentKey;
    std::vector<std::string> keys;
};

// An image asset per file of a folder, of which one is chosen.
class ImageFolderAsset : public AssetData, public AssetFolderBase {
public:
    ImageAsset* getAsset();

protected:
    std::map<std::string, ImageAsset> assets;
};
