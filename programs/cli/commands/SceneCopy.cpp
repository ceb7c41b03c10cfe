#include "programs/cli/commands/SceneCopy.h"

#include "applayer/render/BackgroundRender.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace commands {

void removeSceneCopy(const std::string& scenePath) {
    std::string reason;
    const std::string copies = orrery::sceneCopiesFolder(reason);
    std::error_code error;
    const fs::path scene = fs::absolute(fs::path(scenePath), error).lexically_normal();
    if (copies.empty() || error)
        return;
    const fs::path folder = scene.parent_path();
    if (!fs::equivalent(folder.parent_path(), fs::path(copies), error) || error)
        return;
    fs::remove(scene, error);
    fs::remove(folder / "render.log", error);
    // Fails, and is meant to, while rendered files or anything else are left in the folder.
    fs::remove(folder, error);
}

} // namespace commands
