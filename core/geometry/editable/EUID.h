#pragma once

#include <cstdint>

namespace orrery::editable {

// Names one point of an editable path by its contour uid and its point uid.
struct EUID {
    uint32_t contour = 0;
    uint32_t point = 0;

    // The packed form that travels as one number: contour uid low, point uid high.
    uint64_t value() const { return (static_cast<uint64_t>(point) << 32) | contour; }
    static EUID fromValue(uint64_t packed) {
        return {static_cast<uint32_t>(packed & 0xffffffffu), static_cast<uint32_t>(packed >> 32)};
    }

    bool operator==(const EUID&) const = default;
};

} // namespace orrery::editable
