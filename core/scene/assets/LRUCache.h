#pragma once

#include "core/values/ImageId.h"

#include "include/core/SkBitmap.h"

#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace orrery {
class VideoLoader;
} // namespace orrery

// Decoded pictures by ImageId, most recently used first, bounded by a byte limit (a picture counts
// width x height x 4 bytes). Decoding runs outside the lock, so workers fill the cache in parallel;
// every other operation holds the one mutex. Stored bitmaps are immutable: what Get hands out is a
// copy that shares their pixels and stays valid whatever the cache evicts later.
class LRUCache {
public:
    // A limit of 0 means none.
    explicit LRUCache(uint64_t limitBytes);

    // Decodes the picture (a video frame through the reader when the id is a video frame and a reader
    // is given, a file otherwise) and stores it, or refreshes a stale entry; a fresh entry only moves
    // to the front.
    void PutImage(const ImageId& id, orrery::VideoLoader* reader);
    // The picture, decoded first when it is missing or stale; none when it cannot be decoded.
    std::optional<SkBitmap> Get(const ImageId& id, orrery::VideoLoader* reader);
    // Stored, stale or not.
    bool Exists(const ImageId& id) const;
    // The stored picture, if any, is decoded again on its next use.
    void MarkInvalid(const ImageId& id);

    uint64_t Size() const;
    bool Full() const;
    double SizeMB() const;
    uint64_t Limit() const;
    // Never below 512 MiB; evicts down to the new limit.
    void setSize(uint64_t bytes);
    // Evicts every picture; the limit stays.
    void clear();

private:
    // Ids name the same picture when their paths and indexes are equal.
    struct Hash {
        size_t operator()(const ImageId& id) const;
    };
    struct Equal {
        bool operator()(const ImageId& a, const ImageId& b) const;
    };
    using Entries = std::list<std::pair<ImageId, SkBitmap>>;

    void evictLast();

    Entries entries;
    std::unordered_map<ImageId, Entries::iterator, Hash, Equal> lookup;
    uint64_t limitBytes;
    uint64_t usedBytes = 0;
    mutable std::mutex mutex;
};

// The one picture cache of the process, without a limit until the asset manager sets one.
extern LRUCache imageCache;
