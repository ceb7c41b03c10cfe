#pragma once

#include <string>

namespace commands {

// After a background render: a scene copy that lies in a folder of its own directly inside the user's
// folder of scene copies goes with its "render.log", then that folder when nothing else is left in it.
// Rendered files and anything outside that folder stay.
void removeSceneCopy(const std::string& scenePath);

} // namespace commands
