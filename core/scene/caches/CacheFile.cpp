#include "core/scene/caches/CacheFile.h"

#include "core/nodes/CompNode.h"
#include "core/util/AtomicWrite.h"

#include <string_view>

namespace orrery {

bool writeCacheFile(const std::string& path, const uint8_t* data, size_t size) {
    return writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(data), size));
}

bool forEachPlaybackFrame(CompNode* comp, const std::function<bool(int frame)>& visit) {
    const int first = comp->getPlaybackStartFrame();
    const int last = comp->getPlaybackEndFrame();
    // Counted in 64 bits: a range that ends at the largest int must not wrap.
    for (int64_t frame = first; frame <= last; ++frame) {
        comp->setTime(static_cast<int>(frame));
        if (!visit(static_cast<int>(frame)))
            return false;
    }
    return true;
}

} // namespace orrery
