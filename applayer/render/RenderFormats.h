#pragma once

#include <string>

namespace orrery {

// The file extension of a format name: "apng" and "spriteSheet" give "png", "jpeg" "jpg", "prores"
// "mov", "lottie" "json"; any other name is its own extension.
std::string getExtensionForFormat(const std::string& format);

} // namespace orrery
