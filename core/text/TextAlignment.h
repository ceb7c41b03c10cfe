#pragma once

#include <cstdint>

namespace orrery {

// Horizontal alignment of a paragraph's lines.
enum class HAlign : int32_t {
    Left = 0,
    Centre = 1,
    Right = 2,
};

// Placement of a text document's block against its box; Baseline puts the first baseline at 0.
enum class VAlign : int32_t {
    Top = 0,
    Middle = 1,
    Bottom = 2,
    Baseline = 3,
};

} // namespace orrery
