#include "geometry/BasePath.h"

#include <atomic>

namespace {
std::atomic<uint32_t> entryCounter{0};
} // namespace

BasePath::Entry::Entry() : uid(generateUid()) {}

uint32_t BasePath::Entry::generateUid() {
    return ++entryCounter;
}
