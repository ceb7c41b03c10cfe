#pragma once

#include "core/geometry/Path.h"

#include <string>

namespace orrery {

// The outline of a UTF-8 text in the built-in typeface, standing on the baseline with y up.
Path MakePathFromText(const std::string& text, double size);

} // namespace orrery
