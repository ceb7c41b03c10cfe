#pragma once

#include <string>

namespace orrery {

// Writes the built-in palettes into the palette folder, never over a file that is there: all ten
// into a new folder, only the first ("orrery") into an existing one. Each file appears whole or not
// at all; a file that cannot be written gets one debug line.
void saveDefaultPalettes(std::string const& folder);

} // namespace orrery
