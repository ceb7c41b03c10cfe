#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orrery {

// Reads an OpenEXR file (the first part of a multi-part file) into float RGBA pixels, row by row
// from the top. Returns nothing on success, else the error text (empty when there is none).
std::optional<std::string> loadAnyEXR(std::vector<float>& rgba, int& width, int& height,
                                      const std::string& path);

} // namespace orrery
