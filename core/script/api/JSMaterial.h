#pragma once

#include <string>

namespace orrery {

// The native record of the script class "Material": how one path of a script mesh is filled and stroked.
// The colours are free text, read as colours only when the mesh becomes a drawable.
struct JSMaterial {
    std::string strokeColor = "#7a7a7a";
    std::string fillColor = "#191919";
    bool fill = true;
    bool stroke = false;
    double strokeWidth = 0.0;
    double trimStart = 0.0;
    double trimEnd = 1.0;
    bool trim = false;
    bool trimReversed = false;
    double trimTravel = 0.0;
};

} // namespace orrery
