#pragma once

#include <cstdint>

namespace orrery::editable {

// Names one point of an editable path by its contour uid and its point uid.
struct EUID {
    uint32_t contour = 0;
    uint32_t point = 0;

    bool operator==(const EUID&) const = default;
};

} // namespace orrery::editable
