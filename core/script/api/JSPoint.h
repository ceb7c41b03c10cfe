#pragma once

namespace orrery {

// The native record of the script class "Point".
struct JSPoint {
    double x = 0.0;
    double y = 0.0;
};

} // namespace orrery
