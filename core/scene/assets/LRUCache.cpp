#include "core/scene/assets/LRUCache.h"

#include "core/scene/assets/ImageFileReader.h"
#include "core/scene/assets/VideoReading.h"

#include <spdlog/spdlog.h>

#include <functional>
#include <limits>

LRUCache imageCache(0);

namespace {

constexpr uint64_t kMinimumLimit = uint64_t(1) << 29;

uint64_t byteCount(const SkBitmap& bitmap) {
    return uint64_t(bitmap.width()) * uint64_t(bitmap.height()) * 4;
}

std::optional<SkBitmap> decode(const ImageId& id, orrery::VideoLoader* reader) {
    if (id.isVideo && reader && id.index) {
        auto frame = orrery::asset_video::frame(id, *reader);
        if (!frame)
            spdlog::debug("Error decoding: {} at: {}", id.path, id.timestamp);
        return frame;
    }
    SkBitmap bitmap;
    if (!readImageFile(id.path, bitmap))
        return std::nullopt;
    return bitmap;
}

} // namespace

size_t LRUCache::Hash::operator()(const ImageId& id) const {
    const size_t path = std::hash<std::string>()(id.path);
    return id.index ? path ^ std::hash<uint64_t>()(*id.index) : path;
}

bool LRUCache::Equal::operator()(const ImageId& a, const ImageId& b) const {
    return a.path == b.path && a.index == b.index;
}

LRUCache::LRUCache(uint64_t limit) : limitBytes(limit == 0 ? std::numeric_limits<uint64_t>::max() : limit) {}

void LRUCache::evictLast() {
    usedBytes -= byteCount(entries.back().second);
    lookup.erase(entries.back().first);
    entries.pop_back();
}

void LRUCache::PutImage(const ImageId& id, orrery::VideoLoader* reader) {
    std::optional<SkBitmap> decoded = decode(id, reader);
    if (!decoded)
        return;
    SkBitmap& bitmap = *decoded;
    bitmap.setImmutable();

    std::lock_guard lock(mutex);
    const auto found = lookup.find(id);
    if (found == lookup.end()) {
        // One eviction per insertion, judged before the new picture counts: the cache may stay above
        // its limit for a while, and a picture larger than the limit is still kept.
        if (usedBytes > limitBytes && !entries.empty())
            evictLast();
        usedBytes += byteCount(bitmap);
        entries.emplace_front(id, std::move(bitmap));
        lookup.emplace(id, entries.begin());
        return;
    }
    const Entries::iterator entry = found->second;
    if (entry->first.stale) {
        usedBytes = usedBytes - byteCount(entry->second) + byteCount(bitmap);
        entry->second = std::move(bitmap);
        entry->first.stale = false;
    }
    entries.splice(entries.begin(), entries, entry);
}

std::optional<SkBitmap> LRUCache::Get(const ImageId& id, orrery::VideoLoader* reader) {
    bool stale = false;
    {
        std::lock_guard lock(mutex);
        const auto found = lookup.find(id);
        if (found != lookup.end()) {
            stale = found->second->first.stale;
            if (!stale) {
                entries.splice(entries.begin(), entries, found->second);
                return found->second->second;
            }
        }
    }
    PutImage(id, reader);
    std::lock_guard lock(mutex);
    const auto found = lookup.find(id);
    if (found == lookup.end())
        return std::nullopt;
    // A stale picture that cannot be decoded again is handed out as it was.
    return found->second->second;
}

bool LRUCache::Exists(const ImageId& id) const {
    std::lock_guard lock(mutex);
    return lookup.count(id) != 0;
}

void LRUCache::MarkInvalid(const ImageId& id) {
    std::lock_guard lock(mutex);
    const auto found = lookup.find(id);
    if (found != lookup.end())
        found->second->first.stale = true;
}

uint64_t LRUCache::Size() const {
    std::lock_guard lock(mutex);
    return entries.size();
}

bool LRUCache::Full() const {
    std::lock_guard lock(mutex);
    return limitBytes < usedBytes;
}

double LRUCache::SizeMB() const {
    std::lock_guard lock(mutex);
    return double(usedBytes) / 1048576.0;
}

uint64_t LRUCache::Limit() const {
    std::lock_guard lock(mutex);
    return limitBytes;
}

void LRUCache::setSize(uint64_t bytes) {
    std::lock_guard lock(mutex);
    limitBytes = bytes <= kMinimumLimit ? kMinimumLimit : bytes;
    while (usedBytes > limitBytes && !entries.empty())
        evictLast();
}

void LRUCache::clear() {
    std::lock_guard lock(mutex);
    entries.clear();
    lookup.clear();
    usedBytes = 0;
}
