#include "core/util/PathFrame.h"

namespace orrery::editable {

std::atomic<uint32_t> PathFrame::sCounter{0};

PathFrame::PathFrame() : key(true) {
    key.uid = generateUid();
}

uint32_t PathFrame::generateUid() {
    return ++sCounter;
}

bool PathFrame::operator==(const PathFrame& other) const {
    return key == other.key && path == other.path;
}

} // namespace orrery::editable
