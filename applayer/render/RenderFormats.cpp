#include "applayer/render/RenderFormats.h"

#include <array>
#include <utility>

namespace orrery {

std::string getExtensionForFormat(const std::string& format) {
    static const std::array<std::pair<const char*, const char*>, 5> extensions{{
        {"apng", "png"},
        {"jpeg", "jpg"},
        {"prores", "mov"},
        {"lottie", "json"},
        {"spriteSheet", "png"},
    }};
    for (const auto& [name, extension] : extensions) {
        if (format == name) {
            return extension;
        }
    }
    return format;
}

} // namespace orrery
