#pragma once

#include "core/geometry/LegacyEditablePath.h"
#include "core/util/KeyData.h"

#include <atomic>
#include <cstdint>

// A legacy editable path paired with its keyframe record; every default frame
// takes a fresh frame id.
class LegacyPathFrame {
public:
    LegacyPathFrame();

    // The key records are compared, but legacy paths never compare equal, so
    // frames never do either.
    bool operator==(const LegacyPathFrame& other) const { return key == other.key && path == other.path; }

    LegacyEditablePath path;
    KeyData key;

    static std::atomic<uint32_t> lpfCounter;
};
