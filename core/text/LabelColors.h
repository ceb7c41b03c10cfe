#pragma once

#include "core/values/Color.h"

#include <string>
#include <unordered_map>

namespace orrery {

// The engine's copy of the label-colour table, name to colour, so that node overlays can draw
// in their label's colour without the widget library. It starts empty; the widget library's
// visual design fills it from the theme file. Readers give opaque black for a name that is not
// in it.
class LabelColors {
public:
    // The one table, created empty on first use.
    static LabelColors* Default();

    std::unordered_map<std::string, Color> colors;
};

} // namespace orrery
