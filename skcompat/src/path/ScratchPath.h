#pragma once

#include "include/core/SkPath.h"

namespace skc {

// An empty path of the calling thread's own whose storage stays for the next one: for paths built,
// drawn and dropped within one call (an oval to fill, a stroke's outline). Scratch paths nest, so a
// draw that starts another draw on the same thread gets another path.
class ScratchPath {
public:
    ScratchPath();
    ~ScratchPath();
    ScratchPath(const ScratchPath&) = delete;
    ScratchPath& operator=(const ScratchPath&) = delete;

    SkPath& operator*() const { return *fPath; }
    SkPath* operator->() const { return fPath; }

private:
    SkPath* fPath;
};

} // namespace skc
