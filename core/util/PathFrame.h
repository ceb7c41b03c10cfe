#pragma once

#include "core/geometry/editable/EditablePath.h"
#include "core/util/KeyData.h"

#include <atomic>
#include <cstdint>

namespace orrery::editable {

// An editable path paired with its keyframe record; every default frame takes a
// fresh frame id.
class PathFrame {
public:
    PathFrame();

    // The frame's uid, kept in its keyframe record's key index.
    uint32_t getUid() const { return key.uid; }
    // Increments the process-wide frame counter and returns its new value.
    static uint32_t generateUid();

    // Key records first, then paths.
    bool operator==(const PathFrame& other) const;

    EditablePath path;
    KeyData key;

    static std::atomic<uint32_t> sCounter;
};

} // namespace orrery::editable
