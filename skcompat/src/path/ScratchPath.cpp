#include "src/path/ScratchPath.h"

#include <memory>
#include <vector>

namespace skc {

namespace {

struct ScratchPaths {
    std::vector<std::unique_ptr<SkPath>> paths;
    size_t inUse = 0;
};
thread_local ScratchPaths tScratchPaths;

// Paths that grew larger than this give their memory back when they are done.
constexpr int kKeptPoints = 1 << 16;

} // namespace

ScratchPath::ScratchPath() {
    ScratchPaths& scratch = tScratchPaths;
    if (scratch.inUse == scratch.paths.size()) {
        scratch.paths.push_back(std::make_unique<SkPath>());
    }
    fPath = scratch.paths[scratch.inUse++].get();
}

ScratchPath::~ScratchPath() {
    if (fPath->countPoints() > kKeptPoints) {
        fPath->reset();
    } else {
        fPath->rewind();
    }
    --tScratchPaths.inUse;
}

} // namespace skc
