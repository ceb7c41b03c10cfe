#pragma once

#include "include/core/SkMatrix.h"

namespace orrery {

// The native record of the script class "Matrix": a 2D matrix.
struct JSMatrix {
    SkMatrix matrix;
};

} // namespace orrery
