#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class CompNode;

namespace orrery {

// Writes a cache file whole: beside its place first, then renamed over it, so a failed write leaves the
// previous cache as it was. False when the file could not be written.
bool writeCacheFile(const std::string& path, const uint8_t* data, size_t size);

// Steps the composition through its playback range, first frame to last, calling visit with each frame
// after making it the current time; the composition stays at the last frame. visit returns false to
// stop. False when it stopped.
bool forEachPlaybackFrame(CompNode* comp, const std::function<bool(int frame)>& visit);

} // namespace orrery
