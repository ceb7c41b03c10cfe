#pragma once

#include <string>

namespace orrery {

// A scene's project settings.
struct ProjectSettings {
    // The project's name, which the "<Project>" render-path token reads.
    std::string name;
};

} // namespace orrery
